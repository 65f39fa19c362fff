// Reads any bytes as a version file, the way the program does: the title and
// font readers, the book table, the chapters of the books it names, a
// passage and a phrase search.  The input is read twice, in the reader's
// usual blocks and in blocks of a few bytes chosen by the input, so that
// lines, line ends and phrases fall across block boundaries: both readings
// must give the same results.
//
// Input: one byte for the small block size, one for the phrase's length,
// the phrase, then the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/passages/passage_retrieval.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "fuzz_support.h"
#include "texts/book_table.h"
#include "texts/header_line.h"
#include "texts/line_reader.h"
#include "texts/text_errors.h"
#include "texts/version_header.h"

namespace {

using namespace oramiq;
using fuzz::Require;

// Everything the program reads from one version file, errors included.
struct Reading {
    std::string title, font, error;
    int fontSize = 0;
    std::vector<int> books;
    std::vector<std::string> abbrevs;
    std::vector<std::vector<std::string>> chapters;
    std::vector<std::string> passage;
    std::string passageRef;
    PhraseSearch search;
    PhraseSearch heldSearch;  // the same search over the text held in memory

    bool operator==(const Reading& o) const {
        return title == o.title && font == o.font && error == o.error && fontSize == o.fontSize && books == o.books &&
               abbrevs == o.abbrevs && chapters == o.chapters && passage == o.passage && passageRef == o.passageRef &&
               search.Ran == o.search.Ran && search.Entries == o.search.Entries &&
               search.NotFound == o.search.NotFound && search.Error == o.search.Error;
    }
    static bool SameSearch(const PhraseSearch& a, const PhraseSearch& b) {
        return a.Ran == b.Ran && a.Entries == b.Entries && a.NotFound == b.NotFound && a.Error == b.Error;
    }
};

Reading ReadAll(const std::filesystem::path& file, std::string_view phrase) {
    Reading r;
    try {
        r.title = ReadVersionTitle(file);
        try {
            const DisplayFont font = ReadVersionFont(file, {"Default", 8});
            r.font = font.Name;
            r.fontSize = font.Size;
        } catch (const ConversionError& e) {
            r.font = e.what();
        }
        BookTable books;
        LoadBookTable(books, file);
        Require(books.BookCount() <= BookTable::kSlots, "more books than slots");
        r.books = books.Books();
        for (int n : r.books) {
            Require(books.Has(n) && n >= 1 && n <= BookTable::kSlots, "a listed book outside the table");
            r.abbrevs.push_back(BookAbbrev(books, n));
        }
        // The first chapters of the first books, and a passage of the first.
        for (std::size_t i = 0; i < r.books.size() && i < 3; ++i)
            for (int chapter = 1; chapter <= 2; ++chapter) r.chapters.push_back(ReadChapter(file, r.books[i], chapter));
        const int first = r.books.empty() ? 0 : r.books.front();
        const PassageLookup passage = LookupPassage(*OpenVersion::Open(file), first, 1, 2, 5);
        Require(passage.Found == passage.Message.empty(), "a passage both found and missing");
        Require(!passage.Found || passage.Lines.size() <= 4, "more verses than asked for");
        r.passage = passage.Lines;
        r.passageRef = passage.CanonicalRef;
        r.search = SearchPhrase(file, phrase, books);
        const auto held = OpenVersion::Open(file);
        Require(held->Title() == r.title, "the open version's title differs");
        Require(held->Books().Books() == r.books, "the open version's books differ");
        for (int chapter = 1; chapter <= 2; ++chapter)
            if (!r.books.empty()) {
                const auto lines = held->Chapter(r.books.front(), chapter);
                Require(std::vector<std::string>(lines.begin(), lines.end()) == r.chapters[chapter - 1],
                        "the open version's chapter differs");
                Require(held->VerseCount(r.books.front(), chapter) == static_cast<int>(lines.size()),
                        "a chapter's verse count differs from its lines");
            }
        r.heldSearch = SearchPhrase(*held, phrase);
        Require(Reading::SameSearch(r.heldSearch, r.search), "the search of the held text differs");
        Require(!r.search.Ran || !r.search.Entries.empty() || r.search.NotFound || !r.search.Error.empty(),
                "a search with no answer");
        Require(!r.search.NotFound || (r.search.Entries.empty() && r.search.Error.empty()),
                "a search that found nothing, and something");
    } catch (const IoError& e) {
        r.error = e.what();
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    fuzz::InputReader in(data, size);
    const std::size_t smallBlock = 16 + in.Byte() % 48;
    const std::string phrase(in.Piece(24));
    const std::string_view text = in.Rest();
    const auto file = fuzz::ScratchFile("version.txn");
    fuzz::WriteFile(file, text);

    // Every header line splits into parts made of its own characters.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\r', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (const auto parts = SplitHeaderLine(line)) {
            Require(line.size() >= 4, "a short line split");
            Require(parts->Key.size() + parts->Value1.size() + parts->Value2.size() <= line.size(),
                    "parts longer than the line");
        } else {
            Require(line.size() < 4, "a long line not split");
        }
        start = end + 1;
    }

    LineReader::SetBlockSizeForTesting(0);
    const Reading usual = ReadAll(file, phrase);
    LineReader::SetBlockSizeForTesting(smallBlock);
    const Reading small = ReadAll(file, phrase);
    LineReader::SetBlockSizeForTesting(0);
    Require(usual == small, "small blocks read the file differently");
    return 0;
}
