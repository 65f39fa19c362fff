/*
 * Counts the verse lines of each chapter of a version file in one pass and answers from those
 * counts. A chapter runs from its marker to the next marker, an empty line or the end of the file,
 * and lines outside a chapter are passed over. The tables are indexed by the book and chapter
 * numbers themselves, so index 0 stays unused and a count of 0 means that the chapter is absent.
 */
#include "engine/version_contents.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "texts/chapter_marker.h"
#include "texts/line_reader.h"

namespace oramiq {
namespace {

constexpr int kMaxBook = 100;
constexpr int kMaxChapter = 10000;

}  // namespace

bool ChapterALookUpFinds(std::string_view line, int& book, int& chapter) {
    if (!IsChapterMarkerLine(line)) return false;
    std::size_t i = 1;
    auto number = [&](int limit, int& value) {
        const std::size_t start = i;
        value = 0;
        // At most six digits are taken, so value stays below 1000000 and cannot overflow.
        while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - start < 6)
            value = value * 10 + (line[i++] - '0');
        return i > start && value >= 1 && value <= limit;
    };
    if (!number(kMaxBook, book) || i >= line.size() || line[i++] != '>' || !number(kMaxChapter, chapter)) return false;
    // "<01>1" is no look-up's marker of chapter 1 of book 1.
    return IsMarkerOf(line, ChapterMarker(book, chapter));
}

int VersionContents::VerseCount(int book, int chapter) const {
    if (book < 0 || chapter < 0 || static_cast<std::size_t>(book) >= books_.size()) return 0;
    const auto& chapters = books_[static_cast<std::size_t>(book)];
    return static_cast<std::size_t>(chapter) < chapters.size() ? chapters[static_cast<std::size_t>(chapter)] : 0;
}

int VersionContents::LastChapter(int book) const {
    if (book < 0 || static_cast<std::size_t>(book) >= books_.size()) return 0;
    const auto& chapters = books_[static_cast<std::size_t>(book)];
    // The test comes before the step down: for a size of 4, k takes 3, 2 and 1, and an empty table
    // is not entered.
    for (std::size_t k = chapters.size(); k-- > 1;)
        if (chapters[k] != 0) return static_cast<int>(k);
    return 0;
}

bool VersionContents::HasOneChapter(int book) const { return LastChapter(book) == 1; }

void VersionContents::Add(int book, int chapter, int verses) {
    if (book < 1 || book > kMaxBook || chapter < 1 || chapter > kMaxChapter || verses < 1) return;
    if (books_.size() <= static_cast<std::size_t>(book)) books_.resize(static_cast<std::size_t>(book) + 1);
    auto& chapters = books_[static_cast<std::size_t>(book)];
    if (chapters.size() <= static_cast<std::size_t>(chapter)) chapters.resize(static_cast<std::size_t>(chapter) + 1);
    std::uint16_t& slot = chapters[static_cast<std::size_t>(chapter)];
    // A chapter met again keeps its first count. A count over 65535 is held at 65535, as 65536
    // would wrap to 0 and read as absent.
    if (slot == 0) slot = static_cast<std::uint16_t>(std::min(verses, int{std::numeric_limits<std::uint16_t>::max()}));
}

VersionContents ReadVersionContents(const std::filesystem::path& file) {
    VersionContents contents;
    LineReader reader(file);
    std::string_view run;
    int book = 0, chapter = 0, verses = 0;
    bool inChapter = false;
    // Clearing inChapter lets an empty line followed by a marker close the same chapter twice
    // while adding it once.
    auto close = [&] {
        if (inChapter) contents.Add(book, chapter, verses);
        inChapter = false;
    };
    while (reader.NextLines(run)) {
        while (!run.empty()) {
            const std::string_view line = LineReader::TakeLine(run);
            if (IsChapterMarkerLine(line)) {
                close();
                verses = 0;
                // A marker that is refused leaves inChapter false, so the lines under it count for
                // no chapter.
                inChapter = ChapterALookUpFinds(line, book, chapter);
            } else if (line.empty()) {
                close();
            } else if (inChapter) {
                ++verses;
            }
        }
    }
    // The last chapter may have neither a marker nor an empty line after it.
    close();
    return contents;
}

}  // namespace oramiq
