/*
 * Reads a text file line by line and lists the verses that contain a phrase. A line beginning with
 * '<' goes to ParseChapterMarker and resets the reference prefix and the verse count; the lines
 * after it count as verses 1, 2, 3 and are tested with one PhraseMatcher. A marker that does not
 * convert ends the search and is reported in the result's error text.
 */
#include "engine/phrase_search.h"

#include "engine/phrase_matcher.h"
#include "texts/integer_text.h"
#include "texts/line_reader.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {

ChapterMarkerNumbers ParseChapterMarker(std::string_view line) {
    // "<43>3" gives the book text "43" and the chapter text "3". Cutting from position 1 relies on
    // the line beginning with '<', which SearchPhrase tests first.
    const size_t gt = line.find('>');
    const std::string_view bookText = gt == std::string_view::npos ? std::string_view{} : line.substr(1, gt - 1);
    const std::string_view chapterText = gt == std::string_view::npos ? line : line.substr(gt + 1);
    const auto book = ParseWholeNumber(bookText, HexPrefixes::Accepted);
    if (!book) throw ConversionError(NotANumberMessage(bookText));
    const auto chapter = ParseWholeNumber(chapterText, HexPrefixes::Accepted);
    if (!chapter) throw ConversionError(NotANumberMessage(chapterText));
    return {*book, *chapter};
}

std::string NotFoundEntry() { return W1251("Не найдено"); }

PhraseSearch SearchPhrase(const std::filesystem::path& file, std::string_view phrase, const BookTable& books) {
    PhraseSearch result;
    if (phrase.size() < kMinimumPhraseLength) return result;
    LineReader reader(file);
    result.Ran = true;

    const PhraseMatcher matcher(phrase);
    bool inChapter = false;
    std::string prefix;  // "Abbrev k:" of the current chapter; a hit adds its verse
    unsigned verse = 1;
    std::string_view line;
    try {
        while (reader.Next(line)) {
            if (!line.empty() && line[0] == '<') {
                const ChapterMarkerNumbers marker = ParseChapterMarker(line);
                prefix = BookAbbrev(books, marker.Book) + " " + std::to_string(marker.Chapter) + ":";
                inChapter = true;
                verse = 1;
                continue;
            }
            if (!inChapter) continue;
            if (matcher.FoundIn(line)) result.Entries.push_back(prefix + std::to_string(verse));
            // Counted for unmatched and empty lines too, since a verse's number is its distance
            // from the marker.
            ++verse;
        }
    } catch (const ConversionError& e) {
        // Hits gathered before the bad marker stay in Entries.
        result.Error = "Неверная метка главы в строке " + std::to_string(reader.LineNumber()) + ": " + e.what();
        return result;
    }
    if (result.Entries.empty()) result.Entries.push_back(NotFoundEntry());
    return result;
}

}  // namespace oramiq
