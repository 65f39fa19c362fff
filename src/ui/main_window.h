// The main window: the look-up row, the search row, the text pane with the
// hit list, the version bar, and the skinned header with its own chrome.
// Every rule of parsing, retrieval, search and quotation comes from the core;
// the handlers here wire the controls to it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "engine/lookup.h"
#include "engine/lookup_selection.h"
#include "engine/open_version.h"
#include "engine/passage_list.h"
#include "engine/version_contents.h"
#include "texts/book_table.h"
#include "texts/version_catalogue.h"
#include "ui/anchored_layout.h"

namespace oramiq {

class BitmapFill;
class GlobalHotKeys;
class HitList;
class ImageButton;
class MouseSignals;
class ParallelPane;
class PickList;
class RichTextPane;
class SpinEdit;
class TForm2;
struct ProgramWide;

class TForm1 : public QWidget {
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
    void ApplyGlobalKeys(const GlobalKeys& keys);

    // Takes the system-wide keys through this backend from now on (tests
    // give one of their own).
    void UseHotKeys(std::unique_ptr<GlobalHotKeys> hotKeys);

    // Puts the tray icon in the notification area and takes the global hot
    // keys.  The entry calls it once the settings dialog exists and the
    // settings are applied: a hot key or a click on the icon while a
    // start-up message is shown would reach a window not yet complete.
    void BecomeResident();

    // Runs one of the window's actions: an error that escapes it is shown in
    // the standard error box and ends that action alone.  Every control, menu
    // item and hot key reaches its handler through this.
    void Guard(const std::function<void()>& action);

    // ---- Handlers (public: the hot keys, start-up and tests call them) ----
    void RefChange();
    void FindBtnMouseUp();
    void HelpImgClick();
    void PasteHotKeyKeyDown();
    // Looks up a reference given from outside (the command line) as if typed.
    void LookUpGiven(const QString& reference);
    // A later start of the program: the window comes forward and looks up
    // the reference that start was given, if any.
    void ShowRequested(const QString& reference);
    void HelpHotKeyKeyDown() { HelpImgClick(); }
    void RefreshHotKeyKeyDown();
    void PrefsHotKeyKeyDown() { ConfigImgClick(); }
    void SearchBtnClick();
    void FoundListClick();
    void ScriptMouseUp(Qt::MouseButton button);
    void ScriptClick(int item);
    void VersionLabelClick();
    void ConfigImgClick();
    void HeaderDblClick();
    void OnTopPressedClick();
    void HideRestoreClick();
    void CloseImgClick();
    void CloseMenuClick();
    void TrayIconClick(QSystemTrayIcon::ActivationReason reason);

    // Applies the display font to the controls that follow it (start-up form
    // includes the header, the captions and the version label).
    void ApplyDisplayFont(const QString& name, int size, bool startup);

    // Shows the logo document, if there is one (start-up).
    void LoadLogo();

    // Writes the window's placement; false when the file could not be written.
    bool SaveWindowPlacement();

    bool StayOnTop() const;

    // Visible and not minimised.
    bool InSight() const;
    // Hides the window to the tray (minimises it where there is no tray).
    void HideToTray();
    void SetStayOnTop(bool onTop);

    // ---- State, named as the program's documents name it ----
    std::string CurrentRef;                    // Windows-1251
    std::filesystem::path CurrentVersionFile;  // the full path of the version in use
    std::vector<VersionEntry> VersionList;
    bool CopyEnabled = false;
    bool RolledUp = false;
    bool HeaderDragging = false;
    bool GripDragging = false;
    int DragOriginX = 0, DragOriginY = 0;
    int SavedHeight = 0, GripWidth = 0;
    int SavedScriptHeight = 0, SavedFoundListHeight = 0;
    QPoint VersionMenuPos;

    // ---- Controls ----
    BitmapFill* LMDFill1;
    BitmapFill* LMDFill2;
    ImageButton* RollUpImg;
    ImageButton* OnTopPressed;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Head;
    QWidget* ResizeGrip;
    ImageButton* CloseImg;
    ImageButton* Image1;
    ImageButton* SearchBtn;
    ImageButton* VersionLeft;
    ImageButton* ConfigImg;
    ImageButton* HelpImg;
    ImageButton* VersionRight;
    ImageButton* VersionCenter;
    QLabel* VersionLabel;
    ImageButton* MinImg;
    RichTextPane* Script;
    SpinEdit* Chapter;
    SpinEdit* Verse1;
    SpinEdit* Verse2;
    HitList* FoundList;
    QLabel* FoundCount;  // the number of hits, at the right end of SearchStr
    QLineEdit* SearchStr;
    PickList* Book;
    QLineEdit* Ref;
    QMenu* BibleVersionPopUp;
    ParallelPane* Parallel() const { return parallel_; }
    QSystemTrayIcon* TrayIcon;
    QMenu* TrayMenu;
    QAction* HideRestore;
    QAction* N4;
    QAction* CloseMenu;

signals:
    // The user asked to end the program (close image or tray menu).
    void EndRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <typename... Args>
    auto Guarded(void (TForm1::*handler)(Args...)) {
        return [this, handler](Args... args) { Guard([&] { (this->*handler)(args...); }); };
    }

    void CreateControls();
    void CreateResidency();
    void ScanVersions(bool startup);
    void RefillBookList();
    void SetRefText(const std::string& windows1251);
    // The version in use, opened; read afresh when its file changed.  Throws
    // IoError.
    std::shared_ptr<const OpenVersion> CurrentVersion();
    // Several passages, or one across chapters, found by the citation reader:
    // the pane, the look-up row, the reference and the titles.
    void ShowPassages(const LookupAnswer& answer);
    void ShowPassageTitle(const std::string& title);
    // Parallel reading: the passages of the answer beside the versions
    // chosen to read with them, when any are; and a change of that choice.
    void ShowInParallel(const LookupAnswer& answer);
    void ParallelChoiceChanged();
    // The list reference of the citations in the text; empty when it has none.
    std::string CitationsIn(const QString& text);
    void ShowDocument(const std::filesystem::path& file);
    void SetVersionLabel(const std::string& title);
    void LiveControlMouseMove(QWidget* control);
    void HeaderMouseDown(QPoint pos);
    void HeaderMouseMove(QPoint pos);
    void HeaderMouseUp();
    void ResizeGripMouseDown();
    void ResizeGripMouseMove(QPoint pos);
    void ResizeGripMouseUp();
    void ReadLookupRow();
    void ShowLookupRow();
    void RunSearch(const QString& phrase);
    // A passage as the look-up row and the titles show it.
    struct PassageOnShow {
        int Book, Chapter, Verse1, Verse2;
        std::string Ref;    // Windows-1251
        std::string Title;  // the passage title, Windows-1251
    };
    void ShowPassageAgain(const BookTable& previousBooks, const PassageOnShow& shown);
    // The passages on show carried into the numbering of the version now in
    // use; false when the mapping has nothing to carry them by.
    // The left version is the keeper's where it is still held; else its file
    // is read.
    bool ShowPassageMapped(const BookTable& previousBooks, const std::filesystem::path& previousFile,
                           const std::string& reference, const std::string& title);
    void ShowHits(const std::vector<std::string>& entries, bool notFound);
    void ClearHits();
    void PlaceFoundCount();
    // Widens the hit list, at the cost of the text pane, until the longest
    // reference of the version in use shows whole.
    void FitFoundList();
    void FitHead();
    void ApplyMinimumSize(bool rolledUp);

    ProgramWide& program_;
    VersionKeeper version_;      // the version in use, kept while its file is unchanged
    LookupSelection selection_;  // what Book, Chapter, Verse1 and Verse2 show
    TForm2* dialog_ = nullptr;
    AnchoredLayout layout_;
    std::vector<MouseSignals*> mouseSignals_;
    QWidget* liveControls_[8] = {};
    bool versionLabelMenuOn_ = true;
    std::unique_ptr<GlobalHotKeys> hotKeys_;
    bool listKeyPressed_ = false;
    int refSelectionStart_ = -1;
    int refSelectionLength_ = 0;
    QString refTextAtFocusOut_;
    QString searchedPhrase_;                  // the phrase of the hits listed
    std::vector<std::string> shownHeadings_;  // the heading lines the pane shows, for the quotation
    // The passage kept on show by reference alone, because the version in
    // use lacks its book, with the books it was read with.
    struct UnshownPassage {
        BookTable Books;
        PassageOnShow Shown;
    };
    std::optional<UnshownPassage> unshown_;
    ParallelPane* parallel_;
};

}  // namespace oramiq
