#include "ui/search_list.h"

#include <QEvent>
#include <QTimer>
#include <QToolTip>

#include "engine/longest_reference.h"
#include "engine/phrase_search.h"
#include "engine/version_contents.h"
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
#include "ui/version_in_use.h"
#include "ui/window_chrome.h"

namespace oramiq {
namespace {

// The hit list as the window starts with it, and its entry for a search
// without hits.
const QStringList kPlaceholders = {"Список", "найденных", "стихов"};
const QString kNotFound = "Не найдено";

const QString kShortPhraseHint = "Фраза короче трёх знаков не ищется: допишите её";
static_assert(kMinimumPhraseLength == 3, "the hint names the shortest phrase searched");

}  // namespace

SearchList::SearchList(QWidget& window, MainWindowControls& controls, ProgramWide& program, VersionInUse& version,
                       const WindowChrome& chrome)
    : QObject(&window), window_(window), c_(controls), program_(program), version_(version), chrome_(chrome) {
    c_.FoundList->SetEntries({}, kPlaceholders);
    // The verse of a hit shows as its tool tip.
    c_.FoundList->Model()->SetVerseOf([this](const std::string& hit) {
        try {
            return ToQt(HitVerseText(version_.File, program_.Books, hit));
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
        field->setToolTip(kShortPhraseHint);
        if (field->isVisible())
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), kShortPhraseHint, field);
        return;
    }
    field->setToolTip(QString());
    const Windows1251Conversion converted = FromQt(phrase);
    if (!converted.ok()) {
        ShowError(&window_, "Фразу нельзя искать в тексте: " + QString::fromStdString(converted.error) + ".");
        return;
    }
    PhraseSearch search;
    try {
        search = SearchPhrase(*version_.Open(), converted.text);
    } catch (const IoError& e) {
        ShowError(&window_, QString::fromUtf8(e.what()));
        return;
    }
    searchedPhrase_ = phrase;
    ShowHits(search.Entries, search.NotFound);
    if (!search.Error.empty()) ShowError(&window_, QString::fromStdString(search.Error));
}

QString SearchList::PhraseListed() const { return c_.FoundCount->isHidden() ? QString() : searchedPhrase_; }

void SearchList::ShowHits(const std::vector<std::string>& entries, bool notFound) {
    c_.FoundList->SetEntries(entries, notFound ? QStringList{kNotFound} : QStringList());
    c_.FoundCount->setText(ToQt(HitCountText(entries.size())));
    c_.FoundCount->show();
    PlaceFoundCount();
}

void SearchList::ClearHits() {
    c_.FoundList->SetEntries({}, {});
    c_.FoundCount->hide();
    c_.FoundCount->clear();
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
    emit HitChosen(c_.FoundList->Model()->Hit(row));
    HighlightPhrase();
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
    QStringList longest = kPlaceholders;
    longest << kNotFound;
    try {
        for (const std::string& reference : LongestReferences(program_.Books, version_.Open()->Contents()))
            longest << ToQt(reference);
    } catch (const IoError&) {
        // The file went away since it was read: the next look-up says so.
    }
    const int width = std::max(kFoundListDesign.width(), c_.FoundList->WidthShowing(longest));
    const int wider = width - kFoundListDesign.width();
    c_.Layout.Redesign(c_.FoundList, kFoundListDesign.adjusted(-wider, 0, 0, 0));
    c_.Layout.Redesign(c_.Script, kScriptDesign.adjusted(0, 0, -wider, 0));
    if (chrome_.RolledUp) return;  // laid out when it unrolls
    c_.Layout.Apply(window_.size());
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
