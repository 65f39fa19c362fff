/*
 * Turns what is typed, pasted or chosen into text in the pane. ReadReference parses the reference
 * field into selection_ and the titles; LookUp then asks the engine, fills the pane and ends in
 * Shown, which reports to onShow_ what is on show and why. A version switch, a chosen hit, a paste
 * and a step through the history lead into the same two methods. CurrentRef, selection_,
 * CopyEnabled and shownPassage_ are shared between them and must agree with the pane. Redrawing
 * guards surround the code's own rewriting, so that the scrolling it causes is not taken for the
 * user's.
 */
#include "ui/lookup_view.h"
#include "ui/failure_text.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "app/default_version.h"
#include "app/tray_tip.h"
#include "engine/numbering/passage_mapping.h"
#include "engine/passages/passage_list.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/references/citation_reader.h"
#include "engine/references/reference.h"
#include "engine/references/reference_reading.h"
#include "engine/versions/version_in_use.h"
#include "engine/versions/version_switch.h"
#include "platform/user_language.h"
#include "texts/starting_version.h"
#include "texts/successor_version.h"
#include "texts/text_errors.h"
#include "texts/version_header.h"
#include "texts/version_titles.h"
#include "ui/built_in_documents.h"
#include "ui/components/app_title.h"
#include "ui/components/image_button.h"
#include "ui/components/mouse_signals.h"
#include "ui/components/pick_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/spin_edit.h"
#include "ui/document_file.h"
#include "ui/guarded_action.h"
#include "ui/parallel_pane.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"
#include "ui/search_list.h"
#include "ui/settings_store.h"
#include "ui/system_report.h"

namespace oramiq {
namespace {

// The system shows at most this many characters of a tray icon's tip.
constexpr std::size_t kTrayTipLength = 63;

// A value set for as long as it is in scope, then set back.
template <class T>
class SetFor {
public:
    // The old value is saved as the new one goes in, and comes back on an early return or an
    // exception too. Guards on the same value undo themselves in reverse order; the value must
    // outlive its guard.
    SetFor(T& value, T now) : value_(value), before_(std::exchange(value, now)) {}
    ~SetFor() { value_ = before_; }
    // A copy would set the old value back a second time, perhaps over a later change.
    SetFor(const SetFor&) = delete;
    SetFor& operator=(const SetFor&) = delete;

private:
    T& value_;
    T before_;
};

// A menu caption shows "&" as itself.
QString MenuCaption(const QString& text) { return QString(text).replace('&', "&&"); }

// A version's caption in the version menu: its title, cut short with "…"
// where it is wider than some forty characters or half the screen, and the
// file's name after it when another version has the same title.
QString VersionCaption(const QMenu& menu, const VersionEntry& version, bool titleShared) {
    const QFontMetrics metrics(menu.font());
    // With an average character of 7 pixels the limit is 280; a screen 500 pixels wide lowers it
    // to 250.
    int width = metrics.averageCharWidth() * 40;
    if (const QScreen* screen = menu.screen()) width = std::min(width, screen->availableGeometry().width() / 2);
    // The title is cut before its ampersands are doubled, so the width is measured on the text the
    // menu displays and the cut cannot split a pair.
    QString caption = MenuCaption(metrics.elidedText(ToQt(version.Title), Qt::ElideRight, width));
    if (titleShared) caption += " (" + MenuCaption(PathToQt(version.FileName)) + ")";
    return caption;
}

}  // namespace

LookupView::LookupView(QWidget& window, const Controls& controls, ProgramWide& program, VersionInUse& version,
                       SearchList& search, OnShow& onShow)
    : QObject(&window),
      onShow_(onShow),
      window_(window),
      c_(controls),
      program_(program),
      version_(version),
      search_(search) {
    // The spin edits work on the numbers held in selection_. Code that changes such a number calls
    // refresh() afterwards, so that the field shows it.
    c_.Chapter->showModel(selection_.Chapter);
    c_.Verse1->showModel(selection_.Verse1Field());
    c_.Verse2->showModel(selection_.Verse2Field());
    parallel_ = new ParallelPane(
        program_.Settings, version_, [this] { RunGuarded(&window_, [this] { ParallelChoiceChanged(); }); }, this);

    QWidget* const w = &window_;
    connect(c_.FindBtn, &ImageButton::released, this,
            [this, w](Qt::MouseButton) { RunGuarded(w, [this] { LookUp(); }); });
    connect(c_.HelpImg, &ImageButton::clicked, this, Guarded(w, this, &LookupView::ShowHelp));
    // The signal also comes when code sets a different text, so changing the field reads the
    // reference at once unless its signals are blocked.
    connect(c_.Ref, &QLineEdit::textChanged, this, [this, w] { RunGuarded(w, [this] { ReadReference(); }); });
    connect(c_.Ref, &QLineEdit::returnPressed, this, Guarded(w, this, &LookupView::LookUp));
    for (SpinEdit* number : {c_.Chapter, c_.Verse1, c_.Verse2})
        connect(number, &SpinEdit::returnPressed, this, Guarded(w, this, &LookupView::LookUp));
    c_.Ref->installEventFilter(this);
    connect(c_.Script, &RichTextPane::mouseReleased, this, Guarded(w, this, &LookupView::CopyQuotation));
    // CopyQuotation sets the flag while it writes its own result. Another change of the pane tells
    // quotationCopy_ that the quotation it made is no longer there.
    connect(c_.Script, &QTextEdit::textChanged, this, [this] {
        if (!writingQuotation_) quotationCopy_.PaneRewritten();
    });
    // The user's scrolling is the place's own; the pane's, as it is
    // rewritten, is not.
    connect(c_.Script->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (redrawing_ == 0) onShow_.Scrolled(value);
    });
    // The second field is redrawn as well, lest it show a number that selection_ no longer holds.
    connect(c_.Verse1, &SpinEdit::valueChanged, this, [this] {
        selection_.FirstVerseChanged();
        c_.Verse2->refresh();
    });
    // Refilling the list fires this too: clearing it gives -1 and the first item added gives 0. A
    // BookIndex meant to last has to be set after the refill.
    connect(c_.Book, &QComboBox::currentIndexChanged, this, [this](int index) { selection_.BookIndex = index; });
    selection_.BookIndex = c_.Book->currentIndex();
    connect(&search_, &SearchList::HitChosen, this, &LookupView::LookUpHit);

    auto* label = new MouseSignals(c_.VersionLabel);
    connect(label, &MouseSignals::released, this, [this, w](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) RunGuarded(w, [this] { OpenVersionMenu(); });
    });
    c_.VersionLabel->installEventFilter(this);
    c_.VersionLabel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c_.VersionLabel, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        VersionMenuPos = c_.VersionLabel->mapToGlobal(p);
        RunGuarded(&window_, [this] { OpenVersionMenu(); });
    });

    // The options that act at once come through the store's signal.
    FollowOptions(program_.Settings.Options());
    // The signal brings later changes only; the options already in force are taken by the call
    // before it.
    connect(&program_.Settings, &SettingsStore::Changed, this, &LookupView::FollowOptions);
}

// The three options fill copyOptions_ by position, so their order here must match the order of its
// fields.
void LookupView::FollowOptions(const Options& options) {
    copyOptions_ = {options.NoNums, options.AddQuotes, options.AddReference};
    showOnPaste_ = options.ShowOnPaste;
}

// ---- Version catalogue ----

void LookupView::SetVersionLabel(const std::string& title) { c_.VersionLabel->setText(ToQt(title)); }

// A position in this list counts the books the version has and is not a book number;
// BookAtPosition turns one into the other.
void LookupView::RefillBookList() {
    c_.Book->clear();
    const BookTable& books = version_.Books();
    for (int n : books.Books()) c_.Book->addItem(ToQt(books.Entry(n).Name));
}

// Finds the installed versions and replaces VersionList, the menu and, where needed, the version
// in use. The order is fixed: both branches at the end set check marks by index, so the menu must
// be filled from the new list first.
void LookupView::ScanVersions(bool startup) {
    const Redrawing redrawing(*this);
    VersionScan scan = oramiq::ScanVersions(program_.TextDirectories);
    ReportScanProblems(scan);
    if (scan.Versions.empty()) {
        // At start-up there is nothing to show; a rescan that finds nothing
        // keeps the versions the program had.
        ShowMessage(&window_, QCoreApplication::translate("Messages", "Не найдено ни одного текста!"));
        return;
    }
    // The old list is kept because the choice of a successor for a vanished version needs it.
    const std::vector<VersionEntry> before = std::exchange(VersionList, std::move(scan.Versions));
    FillVersionMenu();
    if (startup)
        StartWithFirstVersion();
    else
        FollowRescan(before);
}

// Problems are gathered by kind, so ten unreadable files open one box with ten lines.
void LookupView::ReportScanProblems(const VersionScan& scan) {
    if (!scan.Unreadable.empty()) {
        QStringList lines;
        for (const IoError& e : scan.Unreadable) lines << FailureText(e);
        ShowError(&window_, lines.join('\n'));
    }
    if (!scan.Utf8Files.empty()) {
        QStringList lines;
        for (const std::filesystem::path& file : scan.Utf8Files) lines << Utf8VersionFileText(file);
        ShowMessage(&window_, lines.join('\n'));
    }
}

// Keeps the rule that action i of the menu is VersionList[i]. Other methods set check marks
// through that index, so nothing may be inserted before the versions.
void LookupView::FillVersionMenu() {
    c_.BibleVersionPopUp->clear();
    auto* group = new QActionGroup(c_.BibleVersionPopUp);
    group->setExclusive(false);
    // A title that several versions have is told apart by the file's name.
    const std::vector<bool> shared = TitlesShared(VersionList);
    c_.BibleVersionPopUp->setToolTipsVisible(true);
    for (size_t i = 0; i < VersionList.size(); ++i) {
        QAction* item =
            c_.BibleVersionPopUp->addAction(VersionCaption(*c_.BibleVersionPopUp, VersionList[i], shared[i]));
        item->setToolTip(ToQt(VersionList[i].Title));  // the whole title, however the caption is cut
        item->setCheckable(true);
        group->addAction(item);
        // The item keeps an index and not the entry. That is sound because the menu is rebuilt
        // whenever VersionList is replaced.
        connect(item, &QAction::triggered, this,
                [this, i] { RunGuarded(&window_, [this, i] { SwitchVersion(static_cast<int>(i)); }); });
    }
    // The parallel menu and whatever the signal's receivers add come after the versions, which
    // keeps the indexes of the versions right.
    parallel_->AddMenu(c_.BibleVersionPopUp, VersionList);
    emit VersionMenuRebuilt();
}

// VersionList must not be empty here.
void LookupView::StartWithFirstVersion() {
    const std::size_t first = StartingVersion(VersionList, UserLanguage());
    c_.BibleVersionPopUp->actions()[static_cast<int>(first)]->setChecked(true);
    version_.Choose(VersionList[first].Path());
    SetVersionLabel(VersionList[first].Title);
    try {
        // The file is opened at this point so that a failure is told before the book list is
        // filled from it; the list then stays empty.
        CurrentVersion();
    } catch (const IoError& e) {
        ShowError(&window_, FailureText(e));
        return;
    }
    RefillBookList();
    c_.Book->setCurrentIndex(c_.Book->count() > 0 ? 0 : -1);
    search_.FitFoundList();
}

// Settles which version is in use after a rescan. With the default text asked for, the program
// goes to it even when the version in use is still listed, or to the first version if no default
// is found; otherwise it moves only when the version in use is gone.
void LookupView::FollowRescan(const std::vector<VersionEntry>& before) {
    // The version in use gone (its file deleted or moved): the next one
    // takes over, and the user is told.
    const bool inUseListed = std::any_of(VersionList.begin(), VersionList.end(),
                                         [this](const VersionEntry& v) { return v.Path() == version_.File(); });
    // Title and file are noted now because SwitchVersion changes both, and the message below names
    // the old ones.
    const QString goneTitle = c_.VersionLabel->text();
    const std::filesystem::path goneFile = version_.File();
    const bool loadDefault = program_.Settings.Options().LoadDefaultText;
    if (loadDefault) {
        SwitchVersion(static_cast<int>(DefaultVersionIndex(VersionList, program_.Settings.Options()).value_or(0)));
    } else if (!inUseListed) {
        SwitchVersion(static_cast<int>(SuccessorVersion(before, goneFile, VersionList)));
    }
    if (!inUseListed) {
        QString said =
            QCoreApplication::translate("LookupView", "Текста «%1» больше нет: файл %2 удалён или перенесён.")
                .arg(goneTitle, PathToQt(goneFile.filename()));
        // SwitchVersion changes nothing when the new file cannot be read. The file in use is then
        // still the old one, and the message does not claim that another text was opened.
        if (version_.File() != goneFile)
            said += " " + QCoreApplication::translate("LookupView", "Открыт текст «%1».").arg(c_.VersionLabel->text());
        ShowMessage(&window_, said);
    }
    if (loadDefault || !inUseListed) return;
    // No version is chosen: the mark stays on the version in use.
    for (size_t i = 0; i < VersionList.size(); ++i)
        if (VersionList[i].Path() == version_.File())
            c_.BibleVersionPopUp->actions()[static_cast<int>(i)]->setChecked(true);
}

void LookupView::RescanVersions() {
    version_.Drop();  // a rescan reads the versions afresh
    ScanVersions(false);
}

std::shared_ptr<const OpenVersion> LookupView::CurrentVersion() { return version_.Open(); }

const NumberingSystem* LookupView::NumberingInForce(const OpenVersion& version) const {
    return version_.NumberingInForce(version);
}

// Opens the version, puts it in use, resets the row and then brings back the passage and the
// search. An index outside VersionList is ignored. Version_.Use must precede ShowVersionInUse,
// which fills the book list from the version in use.
void LookupView::SwitchVersion(int item) {
    if (item < 0 || item >= static_cast<int>(VersionList.size())) return;
    const Redrawing redrawing(*this);
    // Read everything first, so that a file that went away leaves the
    // version in use exactly as it was.
    std::shared_ptr<const OpenVersion> version;
    try {
        version = version_.Other(VersionList[static_cast<size_t>(item)].Path());
    } catch (const IoError& e) {
        ShowError(&window_, FailureText(e));
        return;
    }
    // The passage on show and the search listed, taken over into the new
    // version once it is in use.
    const PassageWithBooks shown = std::exchange(shownPassage_, std::nullopt).value_or(PassageWithBooks{});
    const QString searched = search_.PhraseListed();
    // Noted before Use, after which File() names the new version.
    const std::filesystem::path leftFile = version_.File();

    c_.Script->ClearText();
    const QList<QAction*> items = c_.BibleVersionPopUp->actions();
    // A click toggles a checkable item by itself, so choosing the version already in use would
    // unmark it; setting the marks afresh puts it right.
    for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i == item);
    version_.Use(version);
    ShowVersionInUse(*version);
    // Reported before the answer is shown, since the pane is empty now and may stay so. A look-up
    // that succeeds reports its passage afterwards.
    Shown(ShownKind::Nothing, {});
    try {
        ShowSwitchAnswer(version_.PassageAfterSwitch(shown.Shown.Passage, shown.Books, leftFile), shown.Books,
                         shown.Shown, *version);
    } catch (const IoError& e) {
        ShowError(&window_, FailureText(e));
    }
    // The hits listed were found in the version left behind and were cleared, so the same phrase
    // is searched for again.
    if (!searched.isEmpty()) search_.RunSearch(searched);
}

void LookupView::ShowVersionInUse(const OpenVersion& version) {
    SetVersionLabel(version.Title());
    c_.Book->clear();
    search_.ClearHits();
    RefillBookList();
    search_.FitFoundList();
    ApplyFontOf(version);
    CurrentRef.clear();
    SetRefText("");
    selection_.BookIndex = c_.Book->count() > 0 ? 0 : -1;
    selection_.Chapter.SetValue(1);
    selection_.SetVerse1(1);
    selection_.SetVerse2(1);
    ShowLookupRow();
    // SetRefText leaves a field that is already empty alone, and then no signal triggers a
    // reading. This call makes sure the row and the titles are reset.
    ReadReference();
}

// Brings the earlier passage into the new version. A mapped answer is looked up under its new
// reference, with a note if there is one; a carried answer is looked up, or its lack is told in
// the pane. Other answers leave the pane empty.
void LookupView::ShowSwitchAnswer(const SwitchAnswer& answer, const BookTable& previousBooks,
                                  const ShownWithTitle& shown, const OpenVersion& version) {
    const QString title = ToQt(version.Title());
    if (answer.What == SwitchAnswer::Kind::Mapped) {
        SetRefText(answer.Mapped.Reference);
        CurrentRef = answer.Mapped.Reference;
        ReadReference();
        LookUp();
        if (!answer.Mapped.Note.empty()) c_.Script->AddLine(MappingNoteText(answer.Mapped.Lack, title));
        return;
    }
    if (answer.What != SwitchAnswer::Kind::Carried) return;
    const CarriedPassage& carried = answer.Carried;
    if (carried.Book == 0) {
        // The reference and the titles stay as they were: the new version
        // has no book to read them with.
        const QSignalBlocker quiet(c_.Ref);
        // With signals blocked, setting the text does not run ReadReference, which would read it
        // with the new version's books and change the titles.
        c_.Ref->setText(ToQt(shown.Passage.Reference));
        CurrentRef = shown.Passage.Reference;
        selection_.BookIndex = -1;
        ShowLookupRow();
        ShowPassageTitle(shown.Title);
        // Stored together with the books it was read with, so a switch onward to a third version,
        // or back, can still carry the passage.
        shownPassage_ = PassageWithBooks{previousBooks, shown};
    } else {
        SetRefText(carried.Reference);
        ReadReference();
    }
    if (carried.Missing.empty()) {
        LookUp();
        return;
    }
    c_.Script->ClearText();
    c_.Script->AddLine(CarriedMissingText(carried, title));
    // The pane holds a message and no verses, so a right click must not make a quotation of it.
    CopyEnabled = false;
}

// A size of zero or below keeps the pane's size. The fields take only the family, so a large
// reading font does not enlarge the look-up row. The captions and the version bar follow at
// start-up alone and keep that font when versions change.
void LookupView::ApplyDisplayFont(const QString& name, int size, bool startup) {
    QFont scriptFont = c_.Script->font();
    scriptFont.setFamily(name);
    if (size > 0) scriptFont.setPointSize(size);
    c_.Script->setFont(scriptFont);
    c_.Script->SetDefaultFont(scriptFont);
    std::vector<QWidget*> named{c_.Book, c_.Chapter, c_.Verse1, c_.Verse2, c_.Ref, c_.SearchStr};
    if (startup)
        named.insert(named.end(),
                     {c_.Head, c_.BookCaption, c_.ChapterCaption, c_.VersesCaption, c_.RefCaption, c_.VersionLabel});
    for (QWidget* w : named) {
        QFont f = w->font();
        f.setFamily(name);
        w->setFont(f);
    }
    if (startup) {
        // The title and the captions take another width in the new font.
        emit CaptionsRefonted();
    }
}

void LookupView::ApplyVersionFont() {
    try {
        ApplyFontOf(*CurrentVersion());
    } catch (const IoError& e) {
        ShowError(&window_, FailureText(e));
    }
}

void LookupView::ApplyFontOf(const OpenVersion& version) {
    try {
        const DisplayFont font = version.Font(program_.DefaultFont);
        ApplyDisplayFont(ToQt(font.Name), font.Size, false);
    } catch (const std::runtime_error& e) {
        // A bad font line: the version is in use with the fonts it found.
        ShowError(&window_, FailureText(e));
    }
}

void LookupView::OpenVersionMenu() {
    // A menu of one version alone offers nothing to choose; with the way
    // back and the bookmarks after it, it opens with one version too.
    if (c_.BibleVersionPopUp->actions().size() == 1) return;
    // The position was set beforehand by the mouse move, the key press or the context menu request
    // that led here.
    c_.BibleVersionPopUp->popup(VersionMenuPos);
}

// ---- Reference field and look-up ----

void LookupView::SetRefText(const std::string& windows1251) {
    const QString text = ToQt(windows1251);
    // Setting the same text again would drop the selection and the undo history. It also means
    // that no signal comes for an unchanged text, so callers that need a reading ask for it
    // themselves.
    if (c_.Ref->text() != text) c_.Ref->setText(text);
}

// The numbers typed in the row are taken in first, then the reference is laid over them, and only
// then is the row redrawn. Redrawing earlier would lose what was typed but not yet read.
void LookupView::ReadReference() {
    ReadLookupRow();
    CurrentRef = FromQtReference(c_.Ref->text());
    const TypedReference typed = ParseReference(CurrentRef, version_.Books());
    selection_.Take(typed, version_.Books());
    ShowLookupRow();
    ShowPassageTitle(RowTitle(selection_, typed, version_.Books()));
}

void LookupView::ReadLookupRow() {
    // Reading a spin edit takes in what was typed: an empty field reads as
    // its minimum.
    for (SpinEdit* s : {c_.Chapter, c_.Verse1, c_.Verse2}) s->value();
}

void LookupView::ShowLookupRow() {
    c_.Book->setCurrentIndex(selection_.BookIndex);
    for (SpinEdit* s : {c_.Chapter, c_.Verse1, c_.Verse2}) s->refresh();
}

void LookupView::ShowDocument(const DocumentPlace& document) {
    c_.Script->ClearText();
    QString error;
    // A built-in document is known by its name and another one by its path; both end as a file
    // name for the pane.
    const QString file =
        document.BuiltIn ? BuiltInDocumentPath(document.Document.string()) : PathToQt(document.Document);
    if (!ShowDocumentFile(*c_.Script, file, &error)) ShowError(&window_, error);
}

void LookupView::LookUp() {
    const Redrawing redrawing(*this);
    // What belonged to the earlier text goes before the new answer is known. The headings go with
    // it, because CopyQuotation uses them together with the pane's text.
    CopyEnabled = true;
    c_.Script->ClearText();
    shownHeadings_.clear();
    c_.Script->SetDisplayFormat();

    ReadLookupRow();
    LookupAnswer answer;
    try {
        // The version is asked for only when the text needs it, and its
        // numbering in force with it.
        LookupRequest request{CurrentRef, selection_.Passage(version_.Books()), program_.ProgramDir};
        request.BuiltInDocument = HasBuiltInDocument;
        request.DocumentLanguage = program_.Translation.Language();
        // The callback completes the request while the look-up runs, so it holds the request by
        // reference. The inner function holds the version itself, which stays open until the
        // numbering has been asked for.
        answer = oramiq::LookUp(
            [this, &request] {
                std::shared_ptr<const OpenVersion> version = CurrentVersion();
                request.Numbering = [this, version] { return NumberingInForce(*version); };
                return version;
            },
            request);
    } catch (const IoError& e) {
        ShowError(&window_, FailureText(e));
        return;
    }
    switch (answer.What) {
        case LookupAnswer::Kind::SystemReport:
            c_.Script->ClearText();
            for (const QString& line : SystemReportLines()) c_.Script->AddLine(line);
            CopyEnabled = true;
            Shown(ShownKind::Report, {});
            return;
        case LookupAnswer::Kind::Document: {
            ShowDocument({answer.Document, answer.DocumentBuiltIn});
            CopyEnabled = false;
            // The answer says only that it is a document, so the word looked up decides its kind;
            // a word other than those for About and the logo counts as help.
            const ReservedWord word = ClassifyReservedWord(CurrentRef);
            Shown(word == ReservedWord::About  ? ShownKind::About
                  : word == ReservedWord::Logo ? ShownKind::Logo
                                               : ShownKind::Help,
                  {});
            return;
        }
        case LookupAnswer::Kind::Message:
            ShowMessage(&window_, MissingVerseText(answer.Passage));
            Shown(ShownKind::Nothing, {});  // the pane was emptied
            return;
        case LookupAnswer::Kind::Passages: ShowPassages(answer); return;
        case LookupAnswer::Kind::Passage: break;
    }
    // The answer may end at another verse than the one asked for. If 99 was typed and 31 comes
    // back, the row shows 31, and Shown, which reads the row, keeps 31 as well.
    if (answer.Selected.Verse2 != selection_.Verse2().Value()) {
        selection_.SetVerse2(answer.Selected.Verse2);
        c_.Verse2->refresh();
    }
    {
        // The inner braces end the batch before the selection is set and the parallel text is
        // added.
        const RichTextPane::LineBatch batch(*c_.Script);
        for (const std::string& line : answer.Passage.Lines) c_.Script->AddLine(ToQt(line));
    }
    c_.Script->SetSelection(0, 0);
    ShowInParallel(answer);
    CurrentRef = answer.Reference;
    SetRefText(CurrentRef);
    // With the reference selected, the next typing or pasting replaces it.
    c_.Ref->selectAll();
    // The kind is Hit while LookUpHit or ShowPlace has set it so, and otherwise an ordinary
    // passage.
    Shown(passageKind_, CurrentRef);
}

// Shows several passages under their headings. Unlike a single passage, the row and the title are
// taken from the answer.
void LookupView::ShowPassages(const LookupAnswer& answer) {
    {
        const RichTextPane::LineBatch batch(*c_.Script);
        for (const PaneLine& line : answer.Lines()) {
            if (line.Heading) {
                c_.Script->AddHeadingLine(ToQt(line.Text));
                // Headings are remembered as written, so that making a quotation can take account
                // of them.
                shownHeadings_.push_back(line.Text);
            } else {
                c_.Script->AddLine(ToQt(line.Text));
            }
        }
    }
    c_.Script->SetSelection(0, 0);
    ShowInParallel(answer);
    CurrentRef = answer.Reference;
    SetRefText(CurrentRef);
    // This comes after SetRefText, which may start a reading of its own and write to the row and
    // the titles; the answer's values have to be the last.
    selection_.Show(answer.Selected, version_.Books());
    ShowLookupRow();
    ShowPassageTitle(answer.Title);
    c_.Ref->selectAll();
    Shown(passageKind_, CurrentRef);
}

void LookupView::ShowInParallel(const LookupAnswer& answer) { parallel_->Show(*c_.Script, answer, VersionList); }

void LookupView::ParallelChoiceChanged() {
    // The passage on show, if it still is, is shown again with the new choice.
    const bool shown = CopyEnabled && parallel_->StillShown(*c_.Script, CurrentRef);
    program_.Settings.SaveShowingError(&window_);
    if (shown) LookUp();
}

// Puts the title in the window, its heading, the application and the tray tip. It is also kept in
// rowTitle_, which Shown stores with the passage, so the title has to be set before Shown is
// called.
void LookupView::ShowPassageTitle(const std::string& title) {
    rowTitle_ = title;
    const QString passageTitle = ToQt(title);
    const QString applicationTitle = ToQt(ComposeApplicationTitle(title));
    window_.setWindowTitle(passageTitle);
    c_.Head->setText(passageTitle);
    emit HeadRetitled();
    SetApplicationTitle(applicationTitle);
    c_.TrayIcon->setToolTip(ToQt(ComposeTrayTip(title, kTrayTipLength)));
}

void LookupView::ShowHelp() { ShowReserved("help"); }

void LookupView::ShowReserved(const char* word) {
    // The word alone is looked up: the reference field, the look-up row and
    // the titles stay as they are.
    const Redrawing redrawing(*this);
    // While this is set, Shown keeps shownPassage_: the reference field still names that passage,
    // and a version switch made from the help page can carry it over.
    const SetFor<bool> alone(showingReserved_, true);
    // CurrentRef is lent to the word for the request and put back on both ways out, so a later
    // look-up does not open the document again.
    const std::string kept = std::exchange(CurrentRef, word);
    LookupAnswer answer;
    try {
        LookupRequest request{CurrentRef, std::nullopt, program_.ProgramDir};
        request.BuiltInDocument = HasBuiltInDocument;
        request.DocumentLanguage = program_.Translation.Language();
        answer = oramiq::LookUp([this] { return CurrentVersion(); }, request);
    } catch (const IoError& e) {
        CurrentRef = kept;
        ShowError(&window_, FailureText(e));
        return;
    }
    // Read before the old reference returns, while CurrentRef still holds the word.
    const ReservedWord reserved = ClassifyReservedWord(CurrentRef);
    CurrentRef = kept;
    c_.Script->ClearText();
    shownHeadings_.clear();
    c_.Script->SetDisplayFormat();
    if (answer.What == LookupAnswer::Kind::SystemReport) {
        for (const QString& line : SystemReportLines()) c_.Script->AddLine(line);
        CopyEnabled = true;
        Shown(ShownKind::Report, {});
    } else if (answer.What == LookupAnswer::Kind::Document) {
        ShowDocument({answer.Document, answer.DocumentBuiltIn});
        CopyEnabled = false;
        Shown(reserved == ReservedWord::About  ? ShownKind::About
              : reserved == ReservedWord::Logo ? ShownKind::Logo
                                               : ShownKind::Help,
              {});
    } else {
        CopyEnabled = true;  // as a look-up that found nothing leaves it
    }
}

// Shows a step of the history again: first its version, then its content, then its scroll. What is
// shown on the way is reported with the cause Return, so the history does not record it, and the
// inner braces end that before the scrolling.
void LookupView::ShowPlace(const ShownPlace& place) {
    {
        const SetFor<ShowCause> returning(cause_, ShowCause::Return);
        const SetFor<ShownKind> kind(passageKind_, place.Kind == ShownKind::Hit ? ShownKind::Hit : ShownKind::Passage);
        // In the version it was read in, while that is installed; else the
        // reference is read in the version in use.
        if (version_.File().filename() != place.Version)
            for (std::size_t i = 0; i < VersionList.size(); ++i)
                if (VersionList[i].FileName == place.Version) {
                    // The switch may first show the earlier passage in this version; the step
                    // itself replaces it below.
                    SwitchVersion(static_cast<int>(i));
                    break;
                }
        switch (place.Kind) {
            case ShownKind::Passage:
            case ShownKind::Hit:
                if (c_.Ref->text() != ToQt(place.Reference)) c_.Ref->setText(ToQt(place.Reference));
                // Called even if the text was changed just above, since an unchanged field sends
                // no signal.
                ReadReference();
                LookUp();
                break;
            case ShownKind::Help: ShowReserved("help"); break;
            case ShownKind::About: ShowReserved("about"); break;
            case ShownKind::Logo: ShowReserved("logo"); break;
            case ShownKind::Report: ShowReserved("ver"); break;
            case ShownKind::Nothing: break;
        }
    }
    // Scrolled where it was, once the pane has laid its text out.
    const int scroll = place.Scroll;
    // The guard silences the scroll bar's own signal, so the place is told once, with the value
    // really reached.
    const auto scrollBack = [this, scroll] {
        const Redrawing redrawing(*this);
        c_.Script->verticalScrollBar()->setValue(scroll);
        onShow_.Scrolled(c_.Script->verticalScrollBar()->value());
    };
    scrollBack();
    // The scroll bar limits a value to its present range. If the step asks for 500 and the text
    // laid out so far allows 200, the value is 200 and one more attempt is made from the event
    // loop.
    if (c_.Script->verticalScrollBar()->value() != scroll) QTimer::singleShot(0, this, scrollBack);
}

// Records what the pane now holds and tells onShow_. For a passage, selection_ and rowTitle_ must
// already describe it. A document reached by an ordinary look-up drops the remembered passage,
// while the logo at the start, a reserved word shown alone and an emptied pane leave it.
void LookupView::Shown(ShownKind kind, const std::string& reference) {
    // A passage is kept as the look-up row names it once it is shown.
    if (kind == ShownKind::Passage || kind == ShownKind::Hit)
        shownPassage_ =
            PassageWithBooks{version_.Books(),
                             {{version_.Books().BookAtPosition(selection_.BookIndex), selection_.Chapter.Value(),
                               selection_.Verse1().Value(), selection_.Verse2().Value(), reference},
                              rowTitle_}};
    else if (kind != ShownKind::Nothing && cause_ != ShowCause::Start && !showingReserved_)
        shownPassage_.reset();
    ShownPlace place;
    place.Kind = kind;
    // Only the file's name is kept, and ShowPlace compares names too, so a step still finds its
    // version after the folder has moved.
    place.Version = version_.File().filename();
    if (kind == ShownKind::Passage || kind == ShownKind::Hit) place.Reference = reference;
    onShow_.Show(place, cause_);
}

// Tries the copied text first as prose with citations in it, then as a reference typed by hand. A
// text that is neither leaves the field and the pane alone and is answered with a note.
void LookupView::PasteAndLookUp() {
    if (showOnPaste_) emit WindowWanted();
    // Citations anywhere in the copied text replace the whole reference.
    const QString copied = QGuiApplication::clipboard()->text();
    std::string citations;
    try {
        citations = CitationsIn(copied);
    } catch (const IoError& e) {
        ShowError(&window_, FailureText(e));
        return;
    }
    if (!citations.empty()) {
        SetRefText(citations);
        // Set here as well, because a field that already holds these citations sends no signal.
        CurrentRef = citations;
        LookUp();
        return;
    }
    // An empty clipboard pastes nothing (the field's own paste would still
    // delete the selected reference).
    if (!copied.isEmpty()) {
        // The copied text is judged alone, as much of it as the field takes:
        // what the field already holds (a reference refused a moment ago)
        // must not make a text that cites nothing look like a reference.
        bool asks = false;
        try {
            asks = AsksForAPassage(FromQtReference(copied.left(c_.Ref->maxLength())));
        } catch (const IoError& e) {
            ShowError(&window_, FailureText(e));
            return;
        }
        if (!asks) {
            emit Note(NothingCitedNote(copied));
            return;
        }
        // The earlier selection is put back only if the text has not changed since the field lost
        // the focus; otherwise it would cover other characters. A start of -1 means nothing was
        // selected.
        if (!c_.Ref->hasFocus() && !c_.Ref->hasSelectedText() && refSelectionStart_ >= 0 &&
            c_.Ref->text() == refTextAtFocusOut_)
            c_.Ref->setSelection(refSelectionStart_, refSelectionLength_);
        {
            const QSignalBlocker quiet(c_.Ref);
            // Signals are blocked so that the paste is read once, by the call after it.
            c_.Ref->paste();
        }
        ReadReference();
    }
    // An empty clipboard comes here too, and then the reference already in the field is looked up.
    CurrentRef = FromQtReference(c_.Ref->text());
    LookUp();
}

// The text is judged before the field is touched, so a refused one leaves the reference and the
// passage as they were.
void LookupView::LookUpGiven(const QString& reference) {
    if (!AsksForAPassage(FromQtReference(reference))) {
        emit Note(NothingCitedNote(reference));
        return;
    }
    if (c_.Ref->text() != reference) c_.Ref->setText(reference);
    ReadReference();
    LookUp();
}

bool LookupView::AsksForAPassage(const std::string& text) {
    const std::shared_ptr<const OpenVersion> version = CurrentVersion();
    return oramiq::AsksForAPassage(*version, text, NumberingInForce(*version));
}

QString LookupView::NothingCitedNote(const QString& text) {
    // The text as one line, long ones shortened.
    constexpr qsizetype kShown = 40;
    QString shown = text.simplified();
    // A text of 40 characters stays whole; one of 41 becomes its first 39 and an ellipsis.
    if (shown.size() > kShown) shown = shown.left(kShown - 1) + QChar(0x2026);
    return QCoreApplication::translate("LookupView", "Ссылка на место Писания не найдена: «%1»").arg(shown);
}

// Reads at most 4 × 1,048,576 = 4,194,304 UTF-16 units. No citation gives an empty string, which
// tells PasteAndLookUp to try the text as a reference.
std::string LookupView::CitationsIn(const QString& text) {
    // However much was copied, only what the reader reads is converted.
    constexpr qsizetype kRead = qsizetype{4} << 20;
    const std::shared_ptr<const OpenVersion> version = CurrentVersion();
    return PastedReference(*version, FromQtReference(text.left(kRead)), NumberingInForce(*version))
        .value_or(std::string());
}

// ---- Quotation copy ----

void LookupView::CopyQuotation(Qt::MouseButton button) {
    if (button != Qt::RightButton || !CopyEnabled) return;
    const int length = c_.Script->SelectionLength();
    // Worked out before SelectAll, so that a right click with nothing selected counts as the whole
    // passage, just as a full selection does.
    const bool whole = length == 0 || length == c_.Script->TextLength();
    if (length == 0) c_.Script->SelectAll();
    // Taken before the pane is cleared, and without the text of a parallel version.
    const std::string selected = FromQtLossy(ParallelPane::CurrentVersionSelection(*c_.Script));
    const std::string text = quotationCopy_.Make(selected, whole, copyOptions_, CurrentRef, shownHeadings_);
    // The quotation in the pane is the one made: a later change of the pane
    // is another text.
    const Redrawing redrawing(*this);
    // Keeps the pane's textChanged signal from discarding the quotation just made. It is lowered
    // before the copying, so later changes count again.
    writingQuotation_ = true;
    c_.Script->ClearText();
    c_.Script->SetQuotationFormat();
    c_.Script->AddLine(ToQt(text));
    writingQuotation_ = false;
    c_.Script->SelectAll();
    c_.Script->CopySelection();
    // The selection is closed again, so another right click finds nothing selected and works on
    // the whole text.
    c_.Script->SetSelection(c_.Script->SelectionStart(), 0);
    CopyEnabled = true;
}

// Without a logo document the pane stays as it is. The cause Start keeps the logo out of the
// history.
void LookupView::LoadLogo() {
    if (const std::optional<DocumentPlace> logo = FindDocument(ReservedWord::Logo, program_.ProgramDir,
                                                               program_.Translation.Language(), HasBuiltInDocument)) {
        const Redrawing redrawing(*this);
        ShowDocument(*logo);
        const SetFor<ShowCause> starting(cause_, ShowCause::Start);
        Shown(ShownKind::Logo, {});
    }
}

// The kind Hit covers the look-up alone, so the history can tell a passage opened from the hit
// list from one that was typed.
void LookupView::LookUpHit(const std::string& hit) {
    const QString entry = ToQt(hit);
    CurrentRef = hit;
    if (c_.Ref->text() != entry) c_.Ref->setText(entry);
    ReadReference();
    const SetFor<ShownKind> asHit(passageKind_, ShownKind::Hit);
    LookUp();
}

// Watches the version bar and the reference field. Events go on to their widget, except the keys
// that open the menu, which are used up here.
bool LookupView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched == c_.VersionLabel)
        VersionMenuPos = c_.VersionLabel->mapToGlobal(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (event->type() == QEvent::KeyPress && watched == c_.VersionLabel) {
        // Space or Enter on the bar opens the menu below its text.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            VersionMenuPos = c_.VersionLabel->mapToGlobal(QPoint(0, c_.VersionLabel->height()));
            RunGuarded(&window_, [this] { OpenVersionMenu(); });
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && watched == c_.Ref) {
        // The field forgets its selection when it loses the focus; the paste
        // key pastes over it all the same.
        refSelectionStart_ = c_.Ref->selectionStart();
        refSelectionLength_ = static_cast<int>(c_.Ref->selectedText().size());
        refTextAtFocusOut_ = c_.Ref->text();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace oramiq
