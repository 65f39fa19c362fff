#include "ui/main_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>

#include "platform/global_hot_keys.h"
#include "platform/named_mutex.h"
#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/spin_edit.h"
#include "ui/guarded_action.h"
#include "ui/hit_list.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
#include "ui/settings_store.h"
#include "ui/skin/skin.h"

namespace oramiq {

QWidget* TForm1::Skinned(QWidget* window) {
    window->setWindowTitle("Oramiq");
    window->setFont(QFont("MS Sans Serif", 8));
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setWindowIcon(QIcon(TrayIconImage()));
    return window;
}

TForm1::TForm1(ProgramWide& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      MainWindowControls(Skinned(this)),
      program_(program),
      version_([&program](const std::filesystem::path& file) {
          return NumberingNamedFor(program.Settings.Options(), file);
      }),
      chrome_(*this, *this, program),
      residency_(*this, *this, program.Settings),
      search_(*this, *this, program, version_, chrome_),
      lookup_(*this, *this, program, version_, search_) {
    connect(&chrome_, &WindowChrome::EndRequested, this, &TForm1::EndRequested);
    connect(&residency_, &Residency::EndRequested, this, &TForm1::EndRequested);
    connect(MinImg, &ImageButton::clicked, this, [this] { Guard([this] { HideRestoreClick(); }); });
    connect(ConfigImg, &ImageButton::clicked, this, [this] { Guard([this] { ConfigImgClick(); }); });
    connect(&residency_, &Residency::HelpKeyPressed, this, &TForm1::HelpHotKeyKeyDown);
    connect(&residency_, &Residency::PasteKeyPressed, this, &TForm1::PasteHotKeyKeyDown);
    connect(&residency_, &Residency::RefreshKeyPressed, this, &TForm1::RefreshHotKeyKeyDown);
    connect(&residency_, &Residency::PrefsKeyPressed, this, &TForm1::PrefsHotKeyKeyDown);
    connect(&lookup_, &LookupView::WindowWanted, &residency_, &Residency::BringForward);
    connect(&lookup_, &LookupView::Note, &residency_, &Residency::ShowNote);
    connect(&lookup_, &LookupView::Note, this, &TForm1::NoteShown);

    // Live controls: the pointer moving over one of these gives it the focus.
    liveControls_[0] = Book;
    liveControls_[1] = Chapter;
    liveControls_[2] = Verse1;
    liveControls_[3] = Verse2;
    liveControls_[4] = Ref;
    liveControls_[5] = SearchStr;
    liveControls_[6] = Script;
    liveControls_[7] = FoundList;
    for (QWidget* c : liveControls_) {
        c->setMouseTracking(true);
        c->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(c)) {
            area->viewport()->setMouseTracking(true);
            area->viewport()->installEventFilter(this);
        }
        for (QWidget* child : c->findChildren<QWidget*>()) {
            child->setMouseTracking(true);
            child->installEventFilter(this);
        }
    }
    // The options act through the store's signal: the window never asks the
    // settings dialog.
    FollowOptions(program_.Settings.Options());
    connect(&program_.Settings, &SettingsStore::Changed, this, &TForm1::FollowOptions);

    chrome_.ApplyMinimumSize(false);
    resize(kMinimumWidth, kMinimumHeight);
    qApp->installEventFilter(this);  // Esc reaches the window before its controls
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::SetSettingsDialog(TForm2* dialog) {
    dialog_ = dialog;
    residency_.SetCompanion(dialog);
    connect(&residency_, &Residency::GlobalKeyTaken, dialog, &TForm2::ShowGlobalKeyTaken);
}

void TForm1::UseHotKeys(std::unique_ptr<GlobalHotKeys> hotKeys) { residency_.UseHotKeys(std::move(hotKeys)); }

void TForm1::FollowOptions(const Options& options) { liveFocus_ = options.LiveControls; }

void TForm1::Guard(const std::function<void()>& action) { RunGuarded(this, action); }

bool TForm1::FormCreate() {
    CreateStartupMutex();
    HeaderDragging = false;
    RolledUp = false;
    CopyEnabled = false;
    GripDragging = false;
    lookup_.ScanVersions(true);
    return !VersionList.empty();
}

void TForm1::ShowRequested(const QString& reference) {
    residency_.BringForward();
    if (!reference.isEmpty()) LookUpGiven(reference);
}

// ---- Settings dialog, live controls ----

void TForm1::ConfigImgClick() {
    if (dialog_->isVisible()) {
        dialog_->hide();
        return;
    }
    if (dialog_->Versions->EntryCount() == 0)
        for (const VersionEntry& v : VersionList) dialog_->Versions->AddEntry(ToQt(v.Title));
    dialog_->SetStayOnTop(StayOnTop());
    dialog_->show();
    dialog_->raise();
}

void TForm1::LiveControlMouseMove(QWidget* control) {
    if (!liveFocus_ || !isActiveWindow()) return;
    if (!control->hasFocus()) control->setFocus(Qt::OtherFocusReason);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // The window sees Esc before the focused control does.
            auto* key = static_cast<QKeyEvent*>(event);
            auto* w = qobject_cast<QWidget*>(watched);
            if (key->key() == Qt::Key_Escape && w != nullptr && w->window() == this && InSight()) HideToTray();
            break;
        }
        case QEvent::MouseMove: {
            for (QWidget* c : liveControls_) {
                auto* w = qobject_cast<QWidget*>(watched);
                if (w != nullptr && (w == c || c->isAncestorOf(w))) {
                    LiveControlMouseMove(c);
                    break;
                }
            }
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout.Apply(size());
    FitHead();
    Script->viewport()->update();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A system close hides the window; the program goes on in the tray.
    event->ignore();
    HideToTray();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) residency_.WindowMinimised();
}

}  // namespace oramiq
