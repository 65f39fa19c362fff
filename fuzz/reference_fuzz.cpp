// Feeds any text to the reference rules as the reference field would: the
// split into book, chapter and verses, the book found in a version's table,
// the look-up row and the titles.  Whatever is typed, the parts keep their
// shapes, the row keeps its bounds and the canonical form parses back to the
// same passage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/lookup_row.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "engine/references/reference_reading.h"
#include "fuzz_support.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"

namespace {

using namespace oramiq;
using fuzz::Require;

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

const BookTable& Books() {
    static const BookTable books = [] {
        BookTable t;
        const char* const names[][2] = {
            {"Бытие", "Быт"},       {"Исход", "Исх"},          {"1 Царств", "1Цар"},
            {"Иоанна", "Ин"},       {"1 Иоанна", "1Ин"},       {"1 Коринфянам", "1Кор"},
            {"Откровение", "Откр"}, {"Песня песней", " Песн"}, {"", ""},
            {"ver", "VER"},
        };
        int n = 1;
        for (const auto& b : names) t.Set(n++, W1251(b[0]), W1251(b[1]));
        t.Set(100, W1251("Последняя"), W1251("Посл"));
        return t;
    }();
    return books;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const BookTable& books = Books();

    const TypedReference reference = ParseReference(typed, books);
    const ReferenceParts& parts = reference.Parts;
    Require(parts.BookText.find(' ') == std::string::npos, "the book part holds a blank");
    Require(AllDigits(parts.ChapterText) && AllDigits(parts.VerseFromText) && AllDigits(parts.VerseToText),
            "a number part holds more than digits");

    const int book = reference.Book;
    Require(book == FindBook(books, parts.BookText), "the book is not the one the book part names");
    Require(book == -1 || books.Has(book), "a book outside the table");

    // Without a row, the reference's own passage keeps the notation's bounds.
    const CitedPassage own = NotationPassage(reference);
    for (int n : {own.Chapter, own.Verse1, own.Verse2})
        Require(n >= kLowestNumber && n <= kHighestNumber, "a number of the passage left its range");
    Require(own.Verse2 >= own.Verse1 || own.Verse1 == kHighestNumber, "the passage ends before it begins");

    LookupRow row;
    row.Take(reference, books);
    const std::string title = RowTitle(row, reference, books);
    Require(title.find(':') != std::string::npos, "the title names no verse");
    for (const SpinEditModel* s : {&std::as_const(row.Chapter), &row.Verse1(), &row.Verse2()})
        Require(s->Value() >= s->Minimum() && s->Value() <= kHighestNumber, "a spin edit left its range");
    // The last verse's minimum follows the first verse, except to the
    // maximum itself, where a spin edit takes no new minimum.
    Require(row.Verse2().Value() >= row.Verse1().Value() || row.Verse1().Value() == kHighestNumber,
            "the last verse lies before the first");
    Require(row.BookIndex >= -1 && row.BookIndex < static_cast<int>(books.BookCount()), "the book list position");
    ClassifyReservedWord(typed);

    // The canonical form of what the row holds leads back to the same row.
    const int selected = books.BookAtPosition(row.BookIndex);
    if (selected != 0) {
        const std::string canonical = CanonicalReference(books.Entry(selected).Abbrev, row.Chapter.Value(),
                                                         row.Verse1().Value(), row.Verse2().Value());
        LookupRow again;
        again.Take(ParseReference(canonical, books), books);
        const std::string strippedAbbrev = StripSpaces(books.Entry(selected).Abbrev);
        // Abbreviations that look like numbers or like other books cannot
        // name their own book; the others must.
        if (!strippedAbbrev.empty() && FindBook(books, ExtractBookPart(StripSpaces(canonical))) == selected) {
            Require(again.BookIndex == row.BookIndex, "the canonical reference names another book");
            Require(again.Chapter.Value() == row.Chapter.Value(), "the canonical reference names another chapter");
            Require(again.Verse1().Value() == row.Verse1().Value(), "the canonical reference names another verse");
            Require(again.Verse2().Value() == row.Verse2().Value(), "the canonical reference ends elsewhere");
        }
    }
    return 0;
}
