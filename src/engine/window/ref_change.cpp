/*
 * Turns the typed reference into numbers, puts them into the look-up row and composes the titles.
 * The titles are made last, from the row itself, so they show the values after clamping and the
 * old values where the reference gave none.
 */
#include "engine/window/ref_change.h"

#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "texts/integer_text.h"

namespace oramiq {

ReferenceRequest ResolveReference(std::string_view refText, const BookTable& books) {
    ReferenceRequest request;
    ReferenceParts parts = SplitReference(refText);
    request.Book = FindBook(books, parts.BookText);
    request.Chapter = ParseDigits(parts.ChapterText);
    request.Verse1 = ParseDigits(parts.VerseFromText);
    // With "16" and an empty last verse both numbers become 16 and WithLastVerse is false. The
    // comparison below is of texts, so "5" and "05" would count as different.
    if (parts.VerseToText.empty()) parts.VerseToText = parts.VerseFromText;
    request.Verse2 = ParseDigits(parts.VerseToText);
    request.WithLastVerse = parts.VerseToText != parts.VerseFromText;
    return request;
}

std::string ComposePassageTitle(std::string_view bookName, int chapter, int verse1, int verse2, bool withLastVerse) {
    return FormatReference(bookName, chapter, verse1, verse2, withLastVerse);
}

std::string ComposeApplicationTitle(std::string_view passageTitle) { return std::string(passageTitle) + " - Oramiq"; }

RefChangeResult RefChange(std::string_view refText, const BookTable& books, LookupSelection& selection) {
    const ReferenceRequest request = ResolveReference(refText, books);
    selection.BookIndex = request.Book == -1 ? -1 : books.PositionOfBook(request.Book);
    if (request.Chapter) selection.Chapter.SetValue(*request.Chapter);
    // The first verse goes first because it moves the last verse's minimum. From 20-20 to 5-8 in
    // the other order, 8 would be clamped to 20 and stay there.
    if (request.Verse1) selection.SetVerse1(*request.Verse1);
    if (request.Verse2) selection.SetVerse2(*request.Verse2);

    RefChangeResult result;
    result.CurrentRef = std::string(refText);
    result.PassageTitle =
        ComposePassageTitle(books.Entry(books.BookAtPosition(selection.BookIndex)).Name, selection.Chapter.Value(),
                            selection.Verse1().Value(), selection.Verse2().Value(), request.WithLastVerse);
    result.ApplicationTitle = ComposeApplicationTitle(result.PassageTitle);
    return result;
}

}  // namespace oramiq
