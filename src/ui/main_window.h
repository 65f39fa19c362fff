// The main window: the look-up row, the search row, the text pane with the
// hit list, the version bar, and the skinned header with its own chrome.
// The window composes its parts: the look-up view, the search list, the
// chrome and the residency in the tray; each wires its own controls to the
// core, and is given only the controls it draws.  The controls themselves
// are the window's own; whoever drives the window (start-up, the entry,
// tests) reaches the parts through the window's accessors and the controls
// by their object names.
#pragma once

#include <QWidget>
#include <functional>

#include "app/global_keys.h"
#include "app/on_show.h"
#include "engine/versions/version_in_use.h"
#include "texts/version_catalogue.h"
#include "ui/bookmarks_view.h"
#include "ui/history_view.h"
#include "ui/lookup_view.h"
#include "ui/main_window_controls.h"
#include "ui/residency.h"
#include "ui/search_list.h"
#include "ui/window_chrome.h"

namespace oramiq {

class SettingsDialog;
struct ProgramWide;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(ProgramWide& program, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's creation: its own state and the start-up scan.  False when
    // no version file was found (the message has been shown).
    bool FormCreate();

    // The settings dialog, created after the window.
    void SetSettingsDialog(SettingsDialog* dialog);

    // The parts the window is made of; each serves its own controls.
    LookupView& Lookup() { return lookup_; }
    const LookupView& Lookup() const { return lookup_; }
    SearchList& Search() { return search_; }
    WindowChrome& Chrome() { return chrome_; }
    const WindowChrome& Chrome() const { return chrome_; }
    Residency& Tray() { return residency_; }
    const Residency& Tray() const { return residency_; }
    const VersionInUse& Version() const { return version_; }
    // What the window shows, and the parts that follow it.
    const OnShow& Showing() const { return onShow_; }
    HistoryView& History() { return *history_; }
    BookmarksView& Bookmarks() { return *bookmarks_; }

    // Runs one of the window's actions: an error that escapes it is shown in
    // the standard error box and ends that action alone.
    void Guard(const std::function<void()>& action);

    // A later start of the program: the window comes forward and looks up
    // the reference that start was given, if any.
    void ShowRequested(const QString& reference);
    // Shows the settings dialog, or hides it when it is open (the settings
    // image and its system-wide key).
    void ToggleSettingsDialog();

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
    // The header and the captions fitted to their texts, and laid out again.
    void FitLabels();

    MainWindowControls controls_;
    ProgramWide& program_;
    VersionInUse version_;
    OnShow onShow_;
    WindowChrome chrome_;
    Residency residency_;
    SearchList search_;
    LookupView lookup_;
    HistoryView* history_;
    BookmarksView* bookmarks_;

    SettingsDialog* dialog_ = nullptr;
    QWidget* liveControls_[8] = {};
    bool liveFocus_ = false;
};

}  // namespace oramiq
