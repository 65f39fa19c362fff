#include "ui/search_list.h"
#include "ui/failure_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QToolTip>

#include "engine/search/longest_reference.h"
#include "engine/search/matched_words.h"
#include "engine/search/near_search.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_contents.h"
#include "engine/versions/version_in_use.h"
#include "texts/text_errors.h"
#include "ui/components/app_title.h"
#include "ui/components/image_button.h"
#include "ui/components/rich_text_pane.h"
#include "ui/guarded_action.h"
#include "ui/hit_list.h"
#include "ui/main_window_controls.h"
#include "ui/parallel_pane.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"
#include "ui/window_chrome.h"

namespace oramiq {
namespace {

// The hit list as the window starts with it, and its entry for a search
// without hits.
QStringList Placeholders() {
    return {QCoreApplication::translate("SearchList", "Список"), QCoreApplication::translate("SearchList", "найденных"),
            QCoreApplication::translate("SearchList", "стихов")};
}
QString NotFound() { return QCoreApplication::translate("SearchList", "Не найдено"); }

QString ShortPhraseHint() {
    return QCoreApplication::translate("SearchList", "Фраза короче трёх знаков не ищется: допишите её");
}
static_assert(kMinimumPhraseLength == 3, "the hint names the shortest phrase searched");

}  // namespace

SearchList::SearchList(QWidget& window, const Controls& controls, ProgramWide& program, VersionInUse& version,
                       const WindowChrome& chrome)
    : QObject(&window), window_(window), c_(controls), program_(program), version_(version), chrome_(chrome) {
    c_.FoundList->SetEntries({}, Placeholders());
    // The verse of a hit shows as its tool tip.
    c_.FoundList->Model()->SetVerseOf([this](const std::string& hit) {
        try {
            return ToQt(HitVerseText(*version_.Open(), hit));
        } catch (const IoError&) {
            return QString();  // the file went away: no tool tip
        }
    });

    QWidget* const w = &window_;
    connect(c_.SearchBtn, &ImageButton::clicked, this, Guarded(w, this, &SearchList::Search));
    connect(c_.SearchStr, &QLineEdit::returnPressed, this, Guarded(w, this, &SearchList::Search));
    c_.SearchStr->installEventFilter(this);
    connect(c_.FoundList, &QAbstractItemView::clicked, this, [this, w] { RunGuarded(w, [this] { ShowChosenHit(); }); });
    connect(c_.FoundList, &HitList::currentRowChanged, this, [this, w](int) {
        // Moving the selection with the keys navigates as a click does; the
        // list making a row current on its own (when it gets the focus) does
        // not.
        if (!listKeyPressed_) return;
        listKeyPressed_ = false;
        RunGuarded(w, [this] { ShowChosenHit(); });
    });
    c_.FoundList->installEventFilter(this);
}

void SearchList::Search() { RunSearch(c_.SearchStr->text()); }

void SearchList::RunSearch(const QString& phrase) {
    QLineEdit* const field = c_.SearchStr;
    if (phrase.size() < static_cast<qsizetype>(kMinimumPhraseLength)) {
        // The list stays; the field's hint says why, and the count and the
        // highlights, which told of the phrase searched before, go.
        c_.FoundCount->hide();
        PlaceFoundCount();
        c_.Script->ClearHighlights();
        field->setToolTip(ShortPhraseHint());
        if (field->isVisible())
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), ShortPhraseHint(), field);
        return;
    }
    field->setToolTip(QString());
    const Windows1251Conversion converted = FromQt(phrase);
    if (!converted.ok()) {
        ShowError(&window_, UnsearchablePhraseText(phrase));
        return;
    }
    PhraseSearch search;
    NearSearch similar;
    try {
        const auto version = version_.Open();
        search = SearchPhrase(*version, converted.text);
        if (search.Error.empty())
            similar = SearchNear(*version, converted.text, kNearHitsListed,
                                 program_.Synonyms.For(version->Words().Language()));
    } catch (const IoError& e) {
        ShowError(&window_, FailureText(e));
        return;
    }
    searchedPhrase_ = phrase;
    const std::size_t nearCount = similar.Entries.size();
    ShowHits(std::move(search.Entries), std::move(similar.Entries), search.NotFound && nearCount == 0);
    // The count names both kinds of hits; its tip says what the near ones are.
    QString tip;
    if (nearCount > 0)
        tip = QCoreApplication::translate("SearchList",
                                          "Похожие стихи ниже: %1 с теми же словами в других формах и порядке")
                  .arg(HitCountCaption(nearCount));
    if (similar.Shortened)
        tip += QString(tip.isEmpty() ? "" : "\n") +
               QCoreApplication::translate("SearchList", "Похожие стихи искались по первым %1 словам фразы")
                   .arg(kMostQueryWords);
    c_.FoundCount->setToolTip(tip);
    if (!search.Error.empty()) ShowError(&window_, SearchErrorText(search));
}

QString SearchList::PhraseListed() const { return c_.FoundCount->isHidden() ? QString() : searchedPhrase_; }

void SearchList::ShowHits(std::vector<std::string> entries, std::vector<std::string> similar, bool notFound) {
    const QString count = HitListCountCaption(entries.size(), similar.size());
    c_.FoundList->SetEntries(std::move(entries), std::move(similar),
                             notFound ? QStringList{NotFound()} : QStringList());
    c_.FoundCount->setText(count);
    c_.FoundCount->show();
    PlaceFoundCount();
}

void SearchList::ClearHits() {
    c_.FoundList->SetEntries({}, {});
    c_.FoundCount->hide();
    c_.FoundCount->clear();
    c_.FoundCount->setToolTip(QString());
    PlaceFoundCount();
}

void SearchList::PlaceFoundCount() {
    // The count sits at the field's right end; the phrase never runs under it.
    if (c_.FoundCount->isHidden()) {
        c_.SearchStr->setTextMargins(0, 0, 0, 0);
        return;
    }
    const int width = c_.FoundCount->sizeHint().width();
    c_.FoundCount->setGeometry(c_.SearchStr->width() - width - 5, 0, width, c_.SearchStr->height());
    c_.SearchStr->setTextMargins(0, 0, width + 6, 0);
}

void SearchList::ShowChosenHit() {
    const int row = c_.FoundList->CurrentRow();
    // "Не найдено" and the placeholders name no verse: choosing them does
    // nothing.
    if (!c_.FoundList->Model()->IsHit(row)) return;
    const bool similar = c_.FoundList->Model()->IsNearHit(row);
    emit HitChosen(c_.FoundList->Model()->Hit(row));
    if (similar)
        HighlightMatchedWords();
    else
        HighlightPhrase();
}

void SearchList::HighlightMatchedWords() {
    RichTextPane* const pane = c_.Script;
    WordLanguage language;
    try {
        language = version_.Open()->Words().Language();
    } catch (const IoError&) {
        return;  // the file went away: the look-up has said so
    }
    // One byte for each of the pane's characters, so that a word's place in
    // the bytes is its place in the pane.
    const std::string text = FromQtLossy(pane->Text());
    const std::vector<std::string> terms =
        MarkedTerms(ReadSearchQuery(FromQtReference(c_.SearchStr->text()), language, program_.Synonyms.For(language)));
    int caret = 0;
    for (const WordToken& word : MatchedWords(text, language, terms)) {
        const auto pos = static_cast<int>(word.Offset);
        if (!ParallelPane::InCurrentVersion(*pane, pos)) continue;
        pane->SetSelection(pos, static_cast<int>(word.Length));
        pane->SetSelectionBoldNavy();
        caret = pos;
    }
    pane->SetSelection(caret, 0);
}

void SearchList::HighlightPhrase() {
    RichTextPane* const pane = c_.Script;
    pane->SelectAll();
    const int length = pane->SelectionLength();
    const QString phrase = c_.SearchStr->text();
    int caret = 0;
    for (int pos = pane->Find(phrase, 0, length); pos != -1; pos = pane->Find(phrase, pos + 1, length - pos - 1)) {
        if (!ParallelPane::InCurrentVersion(*pane, pos)) continue;
        pane->SetSelection(pos, static_cast<int>(phrase.size()));
        pane->SetSelectionBoldNavy();
        caret = pos;
    }
    pane->SetSelection(caret, 0);
}

void SearchList::FitFoundList() {
    QStringList longest = Placeholders();
    longest << NotFound() << NearHeading();
    try {
        const std::shared_ptr<const OpenVersion> version = version_.Open();
        for (const std::string& reference : LongestReferences(version->Books(), version->Contents()))
            longest << ToQt(reference);
    } catch (const IoError&) {
        // The file went away since it was read: the next look-up says so.
    }
    const int width = std::max(kFoundListDesign.width(), c_.FoundList->WidthShowing(longest));
    const int wider = width - kFoundListDesign.width();
    c_.Layout->Redesign(c_.FoundList, kFoundListDesign.adjusted(-wider, 0, 0, 0));
    c_.Layout->Redesign(c_.Script, kScriptDesign.adjusted(0, 0, -wider, 0));
    if (chrome_.IsRolledUp()) return;  // laid out when it unrolls
    c_.Layout->Apply(window_.size());
}

bool SearchList::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == c_.FoundList) listKeyPressed_ = true;
            break;
        case QEvent::KeyRelease:
            if (watched == c_.FoundList) listKeyPressed_ = false;
            break;
        case QEvent::Resize:
            if (watched == c_.SearchStr) PlaceFoundCount();
            break;
        case QEvent::FocusIn:
            if (watched == c_.SearchStr) {
                // The whole phrase is selected, so typing replaces it (after
                // the click that gave the focus has placed the caret).
                QTimer::singleShot(0, c_.SearchStr, [this] { c_.SearchStr->selectAll(); });
            }
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace oramiq
