/*
 * Shows verses that have a number but no text, and finds where their text stands in the same
 * version. Runs of empty lines become dash lines, and each run is mapped as a whole from the
 * version's own numbering to that of the other language; if the target is a single place with
 * text, a pointer line follows. The same line shapes are recognised again afterwards, so writing
 * and recognising must change together.
 */
#include "engine/passages/empty_verse.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/numbering/numbering.h"
#include "engine/numbering/version_numbering.h"
#include "engine/references/book_names.h"
#include "engine/references/citation_reader.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_language.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

constexpr char kDash = '\x97';  // — in Windows-1251

// What leads a pointer line, in the language of the version it stands in.
const std::string& PointerLead(VersionLanguage language) {
    static const std::string russian = W1251("\tсм. ");
    static const std::string english = "\tsee ";
    return language == VersionLanguage::English ? english : russian;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The verse number a verse line begins with; 0 when none.
std::size_t NumberEnd(std::string_view line) {
    // Counts the leading digits, not their value: "25\t" gives 2. The callers use it as the place
    // where the number ends.
    std::size_t i = 0;
    while (i < line.size() && IsDigit(line[i])) ++i;
    return i;
}

// Where the text of verses [first, last] of the chapter stands in the
// version, by the rule of the header; nothing when the numberings do not
// tell.
std::optional<CitedPassage> TextPlace(const OpenVersion& version, const AskNumbering& numbering, int book, int chapter,
                                      int first, int last) {
    const NumberingSystem* own = NumberingInForce(version, numbering);
    if (own == nullptr) return std::nullopt;
    const std::vector<int> identities = IdentifyVersionBooks(version.Books());
    // `book` is the version's own book number and must be within its table; the mapping works with
    // the identity instead.
    const int identity = identities[static_cast<std::size_t>(book)];
    if (identity < 0) return std::nullopt;
    // The numbering of the other language: where the text of a verse left
    // empty in one language's numbering stands in the other's.
    const NumberingSystem* russian = NumberingOfLanguage(CitationLanguage::Russian);
    const NumberingSystem* other = own == russian ? NumberingOfLanguage(CitationLanguage::English) : russian;
    if (other == nullptr) return std::nullopt;
    const VerseSpan from = MapVerse(*own, identity, chapter, first, *other);
    const VerseSpan to = MapVerse(*own, identity, chapter, last, *other);
    // Only the two ends of the run are mapped, so both must fall in the same book and chapter to
    // make one place to point to.
    if (from.Book != identity || to.Book != identity || from.Chapter != to.Chapter) return std::nullopt;
    if (from.Chapter == chapter && from.First == first) return std::nullopt;  // kept in its place
    const int count = version.VerseCount(book, from.Chapter);
    if (count == 0 || from.First < 1) return std::nullopt;
    // With KJV Romans 16:25-27 mapped to 14:24-26 and a chapter 14 of 23 verses, this gives 24 to
    // 23; the next line then sets both ends to 23.
    CitedPassage place{book, from.Chapter, from.First, from.Chapter, std::min(std::max(to.Last, from.First), count)};
    if (from.First > count) place.Verse1 = place.Verse2 = count;  // appended to the chapter's last verse
    const std::vector<std::string_view> verses = version.Chapter(book, place.Chapter);
    // A target that is itself empty would send the reader to another dash, so one such verse is
    // enough to drop the pointer.
    for (int v = place.Verse1; v <= place.Verse2; ++v)
        if (IsEmptyVerseLine(verses[static_cast<std::size_t>(v - 1)])) return std::nullopt;
    return place;
}

}  // namespace

bool IsEmptyVerseLine(std::string_view line) {
    const std::size_t number = NumberEnd(line);
    // A line without a number is not an empty verse, not even a blank one.
    if (number == 0) return false;
    return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(number), line.end(),
                       [](char c) { return c == '\t' || c == ' '; });
}

std::string EmptyVersePaneLine(std::string_view line) {
    std::string shown(line.substr(0, NumberEnd(line)));
    shown += '\t';
    shown += kDash;
    return shown;
}

std::string EmptyVersesPointer(const OpenVersion& version, const AskNumbering& numbering, int book, int chapter,
                               int first, int last) {
    const std::optional<CitedPassage> place = TextPlace(version, numbering, book, chapter, first, last);
    if (!place) return {};
    return PointerLead(LanguageOfBooks(version.Books())) + PassageReference(version.Books(), *place);
}

std::vector<std::string> ShownVerseLines(const OpenVersion& version, const AskNumbering& numbering, int book,
                                         int chapter, int firstVerse, std::span<const std::string_view> lines) {
    std::vector<std::string> shown;
    shown.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size();) {
        if (!IsEmptyVerseLine(lines[i])) {
            shown.emplace_back(lines[i++]);
            continue;
        }
        const std::size_t runStart = i;
        // Takes in the whole run, leaving `i` on the first line after it. The lines must be
        // consecutive verses: with firstVerse 25 and three empty lines, runStart is 0 and `i` is
        // 3, so the pointer is asked for 25 to 27.
        for (; i < lines.size() && IsEmptyVerseLine(lines[i]); ++i) shown.push_back(EmptyVersePaneLine(lines[i]));
        std::string pointer =
            EmptyVersesPointer(version, numbering, book, chapter, firstVerse + static_cast<int>(runStart),
                               firstVerse + static_cast<int>(i) - 1);
        if (!pointer.empty()) shown.push_back(std::move(pointer));
    }
    return shown;
}

bool IsEmptyVersePaneLine(std::string_view line) {
    // The line comes without its version, so the leads of both languages are tried.
    for (const VersionLanguage language : {VersionLanguage::Russian, VersionLanguage::English})
        if (line.starts_with(PointerLead(language))) return true;
    const std::size_t number = NumberEnd(line);
    return number > 0 && line.substr(number) == std::string_view("\t\x97", 2);
}

}  // namespace oramiq
