// What keeps the program resident: the tray icon and its menu, the
// system-wide keys, hiding the window to the tray and bringing it back, and
// a later start of the program handing over to this one.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

#include "app/global_keys.h"
#include "app/settings.h"

class QAction;
class QLineEdit;
class QWidget;

namespace oramiq {

class GlobalHotKeys;
class SettingsStore;

class Residency : public QObject {
    Q_OBJECT

public:
    // The tray icon with its menu's items, and the field a note is shown
    // under.
    struct Controls {
        QSystemTrayIcon* TrayIcon;
        QAction* HideRestore;
        QAction* CloseMenu;
        QLineEdit* Ref;
    };

    Residency(QWidget& window, const Controls& controls, SettingsStore& settings);
    ~Residency() override;

    // Puts the tray icon in the notification area and takes the system-wide
    // keys of the options.
    void BecomeResident();
    // Takes the system-wide keys through this backend from now on (tests
    // give one of their own).
    void UseHotKeys(std::unique_ptr<GlobalHotKeys> hotKeys);
    // Holds the system-wide keys given (0: none for that action); says for
    // each whether another program holds it.
    void ApplyGlobalKeys(const GlobalKeys& keys);

    // A window that hides with the main window when the tray icon is pressed.
    void SetCompanion(QWidget* companion) { companion_ = companion; }

    // Visible and not minimised.
    bool InSight() const;
    // Hides the window to the tray (minimises it where there is no tray).
    void HideToTray();
    // Shows the window in front.
    void BringForward();
    // Hides the window, or shows it in front when it is out of sight.
    void ToggleShown();
    void TrayIconPressed(QSystemTrayIcon::ActivationReason reason);
    // The window was minimised: where there is a tray, it goes there.
    void WindowMinimised();
    // Says something that needs no answer without a box over every window:
    // a tip under the reference field while the window is in sight, else
    // the tray icon's balloon.
    void ShowNote(const QString& text);

signals:
    void HelpKeyPressed();
    void PasteKeyPressed();
    void RefreshKeyPressed();
    void PrefsKeyPressed();
    // The tray menu's "Закрыть".
    void EndRequested();
    // A system-wide key that another program holds (or no longer holds).
    void GlobalKeyTaken(GlobalKey key, bool taken);

private:
    QWidget& window_;
    Controls c_;
    SettingsStore& settings_;
    QWidget* companion_ = nullptr;
    std::unique_ptr<GlobalHotKeys> hotKeys_;
    GlobalKeys heldKeys_{};  // the keys last applied
};

}  // namespace oramiq
