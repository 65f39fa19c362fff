/*
 * Builds chapter marker lines and reads them back in two ways. ChapterMarker() writes the text
 * that IsMarkerOf() compares a line with, and LookUpMarkerNumbers() goes the other way, accepting
 * only numbers in the form ChapterMarker() writes. ParseChapterMarker() is looser about how a
 * number is written but throws where the other returns nothing.
 */
#include "texts/chapter_marker.h"

#include "texts/integer_text.h"
#include "texts/text_errors.h"

namespace oramiq {

std::string ChapterMarker(int book, int chapter) {
    std::string marker(1, kChapterMarkerStart);
    marker += std::to_string(book);
    marker += '>';
    marker += std::to_string(chapter);
    return marker;
}

bool IsMarkerOf(std::string_view line, std::string_view marker) {
    if (!line.starts_with(marker)) return false;
    // The size test comes first, so the character after the marker is read only when there is one.
    return line.size() == marker.size() || line[marker.size()] < '0' || line[marker.size()] > '9';
}

std::optional<ChapterMarkerNumbers> LookUpMarkerNumbers(std::string_view line) {
    constexpr int kMaxBook = 100;
    constexpr int kMaxChapter = 10000;
    if (!IsChapterMarkerLine(line)) return std::nullopt;
    std::size_t i = 1;
    // A decimal number without leading zero, as ChapterMarker() writes it.
    auto number = [&](int limit, int& value) {
        if (i >= line.size() || line[i] < '1' || line[i] > '9') return false;
        value = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            value = value * 10 + (line[i++] - '0');
            // Testing after each digit keeps value small, so a long run of digits cannot overflow
            // the int.
            if (value > limit) return false;
        }
        return true;
    };
    ChapterMarkerNumbers numbers;
    // What follows the chapter's digits is not looked at: "<12>3x" gives book 12, chapter 3.
    if (!number(kMaxBook, numbers.Book) || i >= line.size() || line[i++] != '>' ||
        !number(kMaxChapter, numbers.Chapter))
        return std::nullopt;
    return numbers;
}

ChapterMarkerNumbers ParseChapterMarker(std::string_view line) {
    const size_t gt = line.find('>');
    // Without a ">" the book text is empty, so the book's conversion throws before the chapter's
    // is tried.
    const std::string_view bookText = gt == std::string_view::npos ? std::string_view{} : line.substr(1, gt - 1);
    const std::string_view chapterText = gt == std::string_view::npos ? line : line.substr(gt + 1);
    const auto book = ParseWholeNumber(bookText, HexPrefixes::Accepted);
    if (!book) throw ConversionError::NotANumber(bookText);
    const auto chapter = ParseWholeNumber(chapterText, HexPrefixes::Accepted);
    if (!chapter) throw ConversionError::NotANumber(chapterText);
    return {*book, *chapter};
}

}  // namespace oramiq
