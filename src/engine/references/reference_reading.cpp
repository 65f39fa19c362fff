#include "engine/references/reference_reading.h"

#include <algorithm>

#include "engine/references/find_book.h"

namespace oramiq {

bool NotationReadingHolds(const TypedReference& typed, const BookTable& books, const VersionContents& contents) {
    const int book = typed.Book;
    // Words alone ("сто третий псалом") are the citation reader's unless they
    // name a book as the notation reads them.
    if (!typed.Numbered) return typed.Blank || book != -1;
    if (!typed.Whole) return false;
    if (book == -1) return false;
    // A text that is exactly another book's abbreviation is not taken as the
    // first book it happens to fit: not as an earlier book whose name it
    // begins ("Ис" is Исаия, not Исход), nor as the first of two books that
    // share it ("Иуд": Иудифь and Иуда), which the citation reader tells apart.
    for (int n : books.Books())
        if (n != book && AbbrevIs(books.Entry(n).Abbrev, typed.Parts.BookText)) return false;
    if (!typed.Chapter) return true;
    const int count = contents.VerseCount(book, *typed.Chapter);
    if (count == 0) return false;
    return !typed.Verse1 || *typed.Verse1 <= count;
}

ReferenceReading ChooseReading(std::string_view text, const BookTable& books, const VersionContents& contents,
                               const std::function<const CitationReader&()>& citations) {
    ReferenceReading reading{ParseReference(text, books), true, {}};
    if (NotationReadingHolds(reading.Typed, books, contents)) return reading;
    reading.Passages = citations().Read(text);
    reading.Notation = reading.Passages.empty();
    return reading;
}

ReferenceReading ChooseReading(std::string_view text, const CitationReader& reader) {
    return ChooseReading(text, reader.Books(), reader.Contents(),
                         [&reader]() -> const CitationReader& { return reader; });
}

CitedPassage NotationPassage(const TypedReference& typed) {
    const auto number = [](std::optional<int> n) { return n ? std::clamp(*n, kLowestNumber, kHighestNumber) : 1; };
    const int chapter = number(typed.Chapter);
    const int verse1 = number(typed.Verse1);
    // The last verse starts at the first; only a first verse below the
    // highest number holds it from falling below.
    const int lowest = verse1 < kHighestNumber ? verse1 : kLowestNumber;
    int verse2 = typed.Verse2 ? std::clamp(*typed.Verse2, lowest, kHighestNumber) : lowest;
    if (!typed.NamesVerses()) verse2 = kHighestNumber;
    return {typed.Book == -1 ? 0 : typed.Book, chapter, verse1, chapter, verse2};
}

std::vector<CitedPassage> ReferencePassages(std::string_view reference, const CitationReader& reader) {
    const ReferenceReading reading = ChooseReading(reference, reader);
    if (!reading.Notation) return reading.Passages;
    CitedPassage passage = NotationPassage(reading.Typed);
    const int count = reader.Contents().VerseCount(passage.Book, passage.Chapter);
    if (passage.Book <= 0 || passage.Verse1 > count) return {};
    passage.Verse2 = std::min(passage.Verse2, count);
    if (passage.Verse2 < passage.Verse1) return {};
    return {passage};
}

}  // namespace oramiq
