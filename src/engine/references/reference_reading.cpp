#include "engine/references/reference_reading.h"

#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "texts/integer_text.h"

namespace oramiq {

bool NotationReadingHolds(std::string_view text, const BookTable& books, const VersionContents& contents) {
    const std::string s = StripSpaces(text);
    bool anyDigit = false;
    for (char c : s) anyDigit = anyDigit || IsReferenceDigit(c);
    const ReferenceParts parts = SplitReference(text);
    const int book = FindBook(books, parts.BookText);
    // Words alone ("сто третий псалом") are the citation reader's unless they
    // name a book as the notation reads them.
    if (!anyDigit) return s.empty() || book != -1;
    if (!IsWholeReference(s)) return false;
    if (book == -1) return false;
    // A text that is exactly another book's abbreviation is not taken as the
    // first book it happens to fit: not as an earlier book whose name it
    // begins ("Ис" is Исаия, not Исход), nor as the first of two books that
    // share it ("Иуд": Иудифь and Иуда), which the citation reader tells apart.
    for (int n : books.Books())
        if (n != book && AbbrevIs(books.Entry(n).Abbrev, parts.BookText)) return false;
    const auto chapter = ParseDigits(parts.ChapterText);
    if (!chapter) return true;
    const int count = contents.VerseCount(book, *chapter);
    if (count == 0) return false;
    const auto verse = ParseDigits(parts.VerseFromText);
    return !verse || *verse <= count;
}

ReferenceReading ChooseReading(std::string_view text, const CitationReader& reader) {
    ReferenceReading reading;
    if (NotationReadingHolds(text, reader.Books(), reader.Contents())) return reading;
    reading.Passages = reader.Read(text);
    reading.Notation = reading.Passages.empty();
    return reading;
}

}  // namespace oramiq
