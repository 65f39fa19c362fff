// The look-up view: the look-up row (book, chapter, verses, reference field,
// Find button), the text pane with the passages, documents and quotations it
// shows, and the version bar with the switch between versions.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lookup_row.h"
#include "app/on_show.h"
#include "app/settings.h"
#include "engine/passages/lookup.h"
#include "engine/passages/quotation.h"
#include "engine/versions/open_version.h"
#include "engine/versions/passage_in_version.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"
#include "texts/version_catalogue.h"

class QLabel;
class QLineEdit;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace oramiq {

class ImageButton;
class ParallelPane;
class PickList;
class RichTextPane;
class SpinEdit;
class SearchList;
class SettingsStore;
struct ProgramWide;
class VersionInUse;

class LookupView : public QObject {
    Q_OBJECT

public:
    // The controls the view draws.
    struct Controls {
        PickList* Book;
        SpinEdit* Chapter;
        SpinEdit* Verse1;
        SpinEdit* Verse2;
        QLineEdit* Ref;
        ImageButton* FindBtn;
        ImageButton* HelpImg;
        RichTextPane* Script;
        QLabel* VersionLabel;
        QMenu* BibleVersionPopUp;
        // The titles of the passage on show.
        QLabel* Head;
        QSystemTrayIcon* TrayIcon;
        // What takes the display font besides: the phrase field, and at the
        // start the captions over the look-up row.
        QLineEdit* SearchStr;
        QLabel* BookCaption;
        QLabel* ChapterCaption;
        QLabel* VersesCaption;
        QLabel* RefCaption;
    };

    // Everything the view shows it tells `onShow`.
    LookupView(QWidget& window, const Controls& controls, ProgramWide& program, VersionInUse& version,
               SearchList& search, OnShow& onShow);

    // The version catalogue read from the text folders.  At start-up the
    // first version becomes current; a rescan keeps the version in use unless
    // the default version is to be taken.
    void ScanVersions(bool startup);
    // F5: the version files read again.
    void RescanVersions();
    // Makes the version of that menu item current, carrying the passage on
    // show and the search listed over to it.
    void SwitchVersion(int item);
    // The version label's menu (a left or a right click, Space or Enter on
    // it): the versions, the way back and the bookmarks.
    void OpenVersionMenu();

    // Every change of the reference field: the look-up row and the titles.
    void ReadReference();
    // Enter, the Find button, a hit, the paste key: the passage shown.
    void LookUp();
    // A hit of the search list, looked up.
    void LookUpHit(const std::string& hit);
    // Looks up a reference given from outside (the command line) as if typed.
    void LookUpGiven(const QString& reference);
    // The help document, the reference field and the titles left as they were.
    void ShowHelp();
    // A place shown before (a step of the history) shown again: in its
    // version when that is still installed, else in the version in use;
    // scrolled where it was.
    void ShowPlace(const ShownPlace& place);
    // The paste key: citations in the clipboard, or its text pasted into the
    // reference field, looked up.
    void PasteAndLookUp();
    // A right click on the pane: the text on show made a quotation and copied.
    void CopyQuotation(Qt::MouseButton button);

    // Applies the display font to the controls that follow it (start-up form
    // includes the header, the captions and the version label).
    void ApplyDisplayFont(const QString& name, int size, bool startup);
    // Applies the font the version in use names (else the settings' font),
    // as choosing the version from the menu does.
    void ApplyVersionFont();
    // Shows the logo document, if there is one (start-up).
    void LoadLogo();

    // The version in use, opened; read afresh when its file changed.  Throws
    // IoError.
    std::shared_ptr<const OpenVersion> CurrentVersion();
    // The numbering in force for a version: the one the settings name, else
    // the one its chapters tell.
    const NumberingSystem* NumberingInForce(const OpenVersion& version) const;

    // Parallel reading: the versions read beside the version in use.
    ParallelPane* Parallel() const { return parallel_; }

    // The reference text of the field as the last action left it
    // (Windows-1251), the installed versions, and whether a right click on
    // the pane copies what it shows.
    const std::string& CurrentReference() const { return CurrentRef; }
    const std::vector<VersionEntry>& Versions() const { return VersionList; }
    bool CanCopy() const { return CopyEnabled; }

signals:
    // The paste key wants the window shown in front (an option).
    void WindowWanted();
    // A word for the user that needs no answer (a pasted text that cites
    // nothing): said quietly, the window left as it is.
    void Note(const QString& text);
    // The version menu was made afresh (a scan): whoever adds items to it
    // adds them again.
    void VersionMenuRebuilt();
    // The header's title changed: the window fits the header to it.
    void HeadRetitled();
    // The header and the captions took the display font at the start: the
    // window fits them and lays itself out again.
    void CaptionsRefonted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A passage as the look-up row and the titles show it.
    struct ShownWithTitle {
        PassageOnShow Passage;
        std::string Title;  // the passage title, Windows-1251
    };

    void FollowOptions(const Options& options);
    // The steps of a scan of the versions: the files that could not be read
    // or are not Windows-1251, the version menu, and the version in use at
    // the start or after a rescan (the next one when its file is gone).
    void ReportScanProblems(const VersionScan& scan);
    void FillVersionMenu();
    void StartWithFirstVersion();
    void FollowRescan(const std::vector<VersionEntry>& before);
    void RefillBookList();
    void SetRefText(const std::string& windows1251);
    // Several passages, or one across chapters, found by the citation reader:
    // the pane, the look-up row, the reference and the titles.
    void ShowPassages(const LookupAnswer& answer);
    void ShowPassageTitle(const std::string& title);
    // Parallel reading: the passages of the answer beside the versions
    // chosen to read with them, when any are; and a change of that choice.
    void ShowInParallel(const LookupAnswer& answer);
    void ParallelChoiceChanged();
    // A switched-to version in use: the version bar, the book list, the hit
    // list's width, the display font, and an empty look-up row.
    void ShowVersionInUse(const OpenVersion& version);
    void ApplyFontOf(const OpenVersion& version);
    // The passage on show before a switch and what the engine makes of it
    // in the version now in use.
    void ShowSwitchAnswer(const SwitchAnswer& answer, const BookTable& previousBooks, const ShownWithTitle& shown,
                          const OpenVersion& version);
    // The list reference of the citations in the text; empty when it has none.
    std::string CitationsIn(const QString& text);
    // Whether a look-up of the text would show anything (engine's rule), in
    // the version in use.  Throws IoError.
    bool AsksForAPassage(const std::string& text);
    static QString NothingCitedNote(const QString& text);
    void ShowDocument(const DocumentPlace& document);
    void SetVersionLabel(const std::string& title);
    void ReadLookupRow();
    void ShowLookupRow();

    // What the pane shows now, told to the model (as cause_ says it came
    // to be shown).
    void Shown(ShownKind kind, const std::string& reference);
    // Shows a reserved word's document or the report without the reference
    // field: a look-up of the word alone.
    void ShowReserved(const char* word);
    // While the pane is rewritten its scroll moves are none of the user's.
    struct Redrawing {
        explicit Redrawing(LookupView& v) : view(v) { ++view.redrawing_; }
        ~Redrawing() { --view.redrawing_; }
        LookupView& view;
    };

    std::string CurrentRef;  // Windows-1251
    std::vector<VersionEntry> VersionList;
    bool CopyEnabled = false;
    QPoint VersionMenuPos;
    std::string rowTitle_;  // the title the look-up row gave the window
    OnShow& onShow_;
    ShowCause cause_ = ShowCause::Step;
    ShownKind passageKind_ = ShownKind::Passage;  // Hit while a hit is looked up
    int redrawing_ = 0;
    bool showingReserved_ = false;  // F1's help: the passage shown before stays the one a switch carries

    QWidget& window_;
    Controls c_;
    ProgramWide& program_;
    VersionInUse& version_;
    SearchList& search_;
    LookupRow selection_;  // what Book, Chapter, Verse1 and Verse2 show
    QuotationOptions copyOptions_;
    QuotationCopy quotationCopy_;  // knows the quotation on show
    bool writingQuotation_ = false;
    bool showOnPaste_ = false;
    int refSelectionStart_ = -1;
    int refSelectionLength_ = 0;
    QString refTextAtFocusOut_;
    std::vector<std::string> shownHeadings_;  // the heading lines the pane shows, for the quotation
    // The passage on show, with the books it was read with: kept as it was
    // shown (by a look-up, or by reference alone when a version switched to
    // lacks its book), never read back from the controls.  None while a
    // document typed as a reference or the report is on show.
    struct PassageWithBooks {
        BookTable Books;
        ShownWithTitle Shown;
    };
    std::optional<PassageWithBooks> shownPassage_;
    ParallelPane* parallel_;
};

}  // namespace oramiq
