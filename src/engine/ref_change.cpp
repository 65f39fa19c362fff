/*
 * Carries a typed reference into the look-up selection and words the titles from it. RefChange
 * splits the text, finds the book and sets the numbers that convert. It calls PassageTitle after
 * that, because the title's book and numbers are read back from the updated selection and not from
 * the typed text.
 */
#include "engine/ref_change.h"

#include "engine/find_book.h"
#include "engine/reference.h"
#include "texts/integer_text.h"

namespace oramiq {

std::string PassageTitle(const BookTable& books, const LookupSelection& selection, bool withLastVerse) {
    std::string title = books.Entry(books.BookAtPosition(selection.BookIndex)).Name;
    title += ' ';
    title += std::to_string(selection.Chapter.Value());
    title += ':';
    title += std::to_string(selection.Verse1().Value());
    if (withLastVerse) {
        title += '-';
        title += std::to_string(selection.Verse2().Value());
    }
    return title;
}

RefChangeResult RefChange(std::string_view refText, const BookTable& books, LookupSelection& selection) {
    RefChangeResult result;
    result.CurrentRef = std::string(refText);
    ReferenceParts parts = SplitReference(refText);

    const int book = FindBook(books, parts.BookText);
    selection.BookIndex = book == -1 ? -1 : books.PositionOfBook(book);

    if (auto chapter = ParseDigits(parts.ChapterText)) selection.Chapter.SetValue(*chapter);
    if (auto verse1 = ParseDigits(parts.VerseFromText)) selection.SetVerse1(*verse1);
    // "Ин 3:16" has no end verse, so 16 serves as both ends and the title gets no "-v2".
    if (parts.VerseToText.empty()) parts.VerseToText = parts.VerseFromText;
    if (auto verse2 = ParseDigits(parts.VerseToText)) selection.SetVerse2(*verse2);

    result.PassageTitle = PassageTitle(books, selection, parts.VerseToText != parts.VerseFromText);
    result.ApplicationTitle = result.PassageTitle + " - Oramiq";
    return result;
}

}  // namespace oramiq
