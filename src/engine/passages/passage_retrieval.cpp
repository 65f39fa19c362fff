/*
 * Recognises the reserved words and fetches the verses of one chapter from a version, either as a
 * whole or cut to a selection. LookupPassage first decides whether the starting verse exists, then
 * lowers the end to the chapter's length, and builds both the lines and the canonical reference
 * from that lowered end. A missing start goes through NoteMissing, which leaves Found false.
 */
#include "engine/passages/passage_retrieval.h"

#include <algorithm>
#include <span>

#include "engine/passages/empty_verse.h"
#include "engine/references/reference.h"
#include "engine/versions/open_version.h"
#include "texts/windows1251.h"

namespace oramiq {

ReservedWord ClassifyReservedWord(std::string_view currentRef) {
    // The whole text must match: "help" is a reserved word, "help me" is not.
    const std::string upper = AnsiUppercase(currentRef);
    if (upper == "VER") return ReservedWord::Ver;
    if (upper == "ABOUT") return ReservedWord::About;
    if (upper == "HELP") return ReservedWord::Help;
    if (upper == "LOGO") return ReservedWord::Logo;
    return ReservedWord::None;
}

std::string DocumentFileName(ReservedWord word) {
    switch (word) {
        case ReservedWord::About: return "About.pvr";
        case ReservedWord::Help: return "Help.pvr";
        case ReservedWord::Logo: return "Logo.pvr";
        default: return {};
    }
}

std::vector<std::string> ReadChapter(const std::filesystem::path& file, int book, int chapter) {
    const auto version = OpenVersion::Open(file);
    const std::vector<std::string_view> verses = version->Chapter(book, chapter);
    // The views own no text, so the lines are copied into strings before the version opened here
    // is released.
    return {verses.begin(), verses.end()};
}

std::string MissingVerseMessage(const BookTable& books, int book, int chapter, int verse1) {
    // With no book selected there is no name to give; say so instead.
    const std::string name = books.Has(book) ? books.Entry(book).Name : W1251("(книга не выбрана)");
    // The first verse is passed as both ends, so the message names one verse even when a range was
    // asked for.
    return FormatReference(name, chapter, verse1, verse1, false) + W1251(" не существует!");
}

namespace {

void NoteMissing(PassageLookup& result, const BookTable& books, int book, int chapter, int verse1) {
    result.Message = MissingVerseMessage(books, book, chapter, verse1);
    result.MissingBook = books.Has(book) ? books.Entry(book).Name : std::string();
    result.MissingChapter = chapter;
    result.MissingVerse = verse1;
}

}  // namespace

PassageLookup LookupPassage(const OpenVersion& version, int book, int chapter, int verse1, int verse2,
                            const AskNumbering& numbering) {
    PassageLookup result;
    const BookTable& books = version.Books();
    const std::vector<std::string_view> verses = version.Chapter(book, chapter);
    const int n = static_cast<int>(verses.size());
    // A chapter without verses gives n = 0, so asking for verse 1 fails here too. Only the start
    // is tested; an end that is too high is lowered below.
    if (n < verse1) {
        NoteMissing(result, books, book, chapter, verse1);
        return result;
    }
    result.Found = true;
    result.Verse2 = verse2 > n ? n : verse2;
    const int first = std::max(verse1, 1);
    // With 31 verses, 30-40 becomes 30-31: offset 29, count 2. An end before the start leaves
    // Lines empty, though Found stays true.
    if (first <= result.Verse2)
        result.Lines = ShownVerseLines(version, numbering, book, chapter, first,
                                       std::span(verses).subspan(static_cast<std::size_t>(first - 1),
                                                                 static_cast<std::size_t>(result.Verse2 - first + 1)));
    result.CanonicalRef = CanonicalReference(BookAbbrev(books, book), chapter, verse1, result.Verse2);
    return result;
}

}  // namespace oramiq
