#include "ui/residency.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "platform_qt/global_hot_keys.h"
#include "ui/components/app_title.h"
#include "ui/guarded_action.h"
#include "ui/settings_store.h"
#include "ui/shortcuts.h"

namespace oramiq {

Residency::Residency(QWidget& window, const Controls& controls, SettingsStore& settings)
    : QObject(&window), window_(window), c_(controls), settings_(settings) {
    QWidget* const w = &window_;
    connect(c_.HideRestore, &QAction::triggered, this, Guarded(w, this, &Residency::ToggleShown));
    connect(c_.CloseMenu, &QAction::triggered, this, [this] { emit EndRequested(); });
    connect(c_.TrayIcon, &QSystemTrayIcon::activated, this, Guarded(w, this, &Residency::TrayIconPressed));
    connect(&settings_, &SettingsStore::Changed, this, [this](const Options& options) {
        if (options.GlobalKeys() != heldKeys_) ApplyGlobalKeys(options.GlobalKeys());
    });
}

Residency::~Residency() = default;

void Residency::BecomeResident() {
    c_.TrayIcon->show();
    // F1 help, F2 paste and look up, F5 rescan, F8 settings, until the
    // settings say otherwise; a backend given before (tests) is kept.
    if (hotKeys_)
        ApplyGlobalKeys(settings_.Options().GlobalKeys());
    else
        UseHotKeys(GlobalHotKeys::Create());
}

void Residency::UseHotKeys(std::unique_ptr<GlobalHotKeys> hotKeys) {
    hotKeys_ = std::move(hotKeys);
    ApplyGlobalKeys(settings_.Options().GlobalKeys());
    connect(hotKeys_.get(), &GlobalHotKeys::Activated, this, [this](int id) {
        RunGuarded(&window_, [this, id] {
            switch (static_cast<GlobalKey>(id)) {
                case GlobalKey::Help: emit HelpKeyPressed(); break;
                case GlobalKey::Paste: emit PasteKeyPressed(); break;
                case GlobalKey::Refresh: emit RefreshKeyPressed(); break;
                case GlobalKey::Prefs: emit PrefsKeyPressed(); break;
            }
        });
    });
}

void Residency::ApplyGlobalKeys(const GlobalKeys& keys) {
    heldKeys_ = keys;
    // Before the program becomes resident there is nothing to take yet: the
    // keys are taken from the settings then.
    if (!hotKeys_) return;
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        const int id = static_cast<int>(i);
        const QtShortcut key = ToQtShortcut(keys[i]);
        bool taken = false;
        if (key.Key == 0) {
            hotKeys_->Unregister(id);
        } else {
            // Refused: another program holds it, and it never fires here.
            taken = !hotKeys_->Register(id, key.Key, key.Modifiers) && hotKeys_->Native();
        }
        emit GlobalKeyTaken(static_cast<GlobalKey>(i), taken);
    }
}

bool Residency::InSight() const { return window_.isVisible() && !window_.isMinimized(); }

void Residency::HideToTray() {
    // Without a tray on this desktop nothing would lead back to a hidden
    // window: it is minimised instead, and the taskbar shows the way back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        window_.hide();
    else
        window_.showMinimized();
}

void Residency::BringForward() {
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

void Residency::ToggleShown() {
    if (InSight())
        HideToTray();
    else
        BringForward();
}

void Residency::TrayIconPressed(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
        case QSystemTrayIcon::MiddleClick:
            if (window_.isVisible()) {
                window_.hide();
                if (companion_ != nullptr) companion_->hide();
            } else {
                window_.show();
            }
            break;
        case QSystemTrayIcon::DoubleClick:
            // Whatever the press before it did, a double click ends with the
            // window shown in front.
            BringForward();
            break;
        default: break;
    }
}

void Residency::WindowMinimised() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    QTimer::singleShot(0, &window_, [this] {
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.hide();
    });
}

void Residency::ShowNote(const QString& text) {
    if (InSight()) {
        QToolTip::showText(c_.Ref->mapToGlobal(QPoint(0, c_.Ref->height())), text, c_.Ref);
        return;
    }
    constexpr int kShownMs = 5000;
    if (QSystemTrayIcon::isSystemTrayAvailable() && c_.TrayIcon->isVisible())
        c_.TrayIcon->showMessage(ApplicationTitle(), text, QSystemTrayIcon::Information, kShownMs);
}

}  // namespace oramiq
