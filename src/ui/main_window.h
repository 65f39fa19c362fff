// The main window: the look-up row, the search row, the text pane with the
// hit list, the version bar, and the skinned header with its own chrome.
// The window composes its parts: the look-up view, the search list, the
// chrome and the residency in the tray; each wires its own controls to the
// core.  The handlers named after their controls forward to the parts.
#pragma once

#include <QPoint>
#include <QSystemTrayIcon>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "engine/version_in_use.h"
#include "texts/version_catalogue.h"
#include "ui/lookup_view.h"
#include "ui/main_window_controls.h"
#include "ui/residency.h"
#include "ui/search_list.h"
#include "ui/window_chrome.h"

namespace oramiq {

class GlobalHotKeys;
class TForm2;
struct ProgramWide;

class TForm1 : public QWidget, public MainWindowControls {
    Q_OBJECT

public:
    explicit TForm1(ProgramWide& program, QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's creation: its own state and the start-up scan.  False when
    // no version file was found (the message has been shown).
    bool FormCreate();

    // The settings dialog, created after the window.
    void SetSettingsDialog(TForm2* dialog);

    // Holds the system-wide keys given (0: none for that action) and shows
    // in the settings dialog which of them another program holds.
    void ApplyGlobalKeys(const GlobalKeys& keys) { residency_.ApplyGlobalKeys(keys); }

    // Takes the system-wide keys through this backend from now on (tests
    // give one of their own).
    void UseHotKeys(std::unique_ptr<GlobalHotKeys> hotKeys);

    // Puts the tray icon in the notification area and takes the global hot
    // keys.  The entry calls it once the settings dialog exists and the
    // settings are applied: a hot key or a click on the icon while a
    // start-up message is shown would reach a window not yet complete.
    void BecomeResident() { residency_.BecomeResident(); }

    // Runs one of the window's actions: an error that escapes it is shown in
    // the standard error box and ends that action alone.
    void Guard(const std::function<void()>& action);

    // ---- Handlers (public: the hot keys, start-up and tests call them) ----
    void RefChange() { lookup_.ReadReference(); }
    void FindBtnMouseUp() { lookup_.LookUp(); }
    void HelpImgClick() { lookup_.ShowHelp(); }
    void PasteHotKeyKeyDown() { lookup_.PasteAndLookUp(); }
    // Looks up a reference given from outside (the command line) as if typed.
    void LookUpGiven(const QString& reference) { lookup_.LookUpGiven(reference); }
    // A later start of the program: the window comes forward and looks up
    // the reference that start was given, if any.
    void ShowRequested(const QString& reference);
    void HelpHotKeyKeyDown() { HelpImgClick(); }
    void RefreshHotKeyKeyDown() { lookup_.RescanVersions(); }
    void PrefsHotKeyKeyDown() { ConfigImgClick(); }
    void SearchBtnClick() { search_.Search(); }
    void FoundListClick() { search_.ShowChosenHit(); }
    void ScriptMouseUp(Qt::MouseButton button) { lookup_.CopyQuotation(button); }
    void ScriptClick(int item) { lookup_.SwitchVersion(item); }
    void VersionLabelClick() { lookup_.OpenVersionMenu(); }
    // Shows the settings dialog, or hides it when it is open.
    void ConfigImgClick();
    void HeaderDblClick() { chrome_.ToggleRollUp(); }
    void OnTopPressedClick() { chrome_.ToggleStayOnTop(); }
    void HideRestoreClick() { residency_.ToggleShown(); }
    void CloseImgClick() { chrome_.SaveAndEnd(); }
    void CloseMenuClick() { emit EndRequested(); }
    void TrayIconClick(QSystemTrayIcon::ActivationReason reason) { residency_.TrayIconPressed(reason); }

    // Applies the display font to the controls that follow it (start-up form
    // includes the header, the captions and the version label).
    void ApplyDisplayFont(const QString& name, int size, bool startup) {
        lookup_.ApplyDisplayFont(name, size, startup);
    }

    // Shows the logo document, if there is one (start-up).
    void LoadLogo() { lookup_.LoadLogo(); }

    // Writes the window's placement; false when the file could not be written.
    bool SaveWindowPlacement() { return chrome_.SaveWindowPlacement(); }

    bool StayOnTop() const { return chrome_.StayOnTop(); }
    void SetStayOnTop(bool onTop) { chrome_.SetStayOnTop(onTop); }

    // Parallel reading: the versions read beside the version in use.
    ParallelPane* Parallel() const { return lookup_.Parallel(); }

    // Visible and not minimised.
    bool InSight() const { return residency_.InSight(); }
    // Hides the window to the tray (minimises it where there is no tray).
    void HideToTray() { residency_.HideToTray(); }

private:
    ProgramWide& program_;
    VersionInUse version_;
    WindowChrome chrome_;
    Residency residency_;
    SearchList search_;
    LookupView lookup_;

public:
    // ---- State, named as the program's documents name it; held by the parts ----
    std::string& CurrentRef = lookup_.CurrentRef;                       // Windows-1251
    const std::filesystem::path& CurrentVersionFile = version_.File();  // the full path of the version in use
    std::vector<VersionEntry>& VersionList = lookup_.VersionList;
    bool& CopyEnabled = lookup_.CopyEnabled;
    bool& RolledUp = chrome_.RolledUp;
    bool& HeaderDragging = chrome_.HeaderDragging;
    bool& GripDragging = chrome_.GripDragging;
    int& DragOriginX = chrome_.DragOriginX;
    int& DragOriginY = chrome_.DragOriginY;
    int& SavedHeight = chrome_.SavedHeight;
    int& GripWidth = chrome_.GripWidth;
    int& SavedScriptHeight = chrome_.SavedScriptHeight;
    int& SavedFoundListHeight = chrome_.SavedFoundListHeight;
    QPoint& VersionMenuPos = lookup_.VersionMenuPos;

signals:
    // The user asked to end the program (close image or tray menu).
    void EndRequested();
    // A word said quietly to the user (the tray's balloon, or a tip over
    // the window), such as a pasted text that cites nothing.
    void NoteShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The window's look before its controls are made on it.
    static QWidget* Skinned(QWidget* window);
    void FollowOptions(const Options& options);
    void LiveControlMouseMove(QWidget* control);

    TForm2* dialog_ = nullptr;
    QWidget* liveControls_[8] = {};
    bool liveFocus_ = false;
};

}  // namespace oramiq
