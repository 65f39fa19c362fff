/*
 * Keeps verse counts in a table indexed directly by book and chapter number, grown as chapters are
 * added, where 0 means absent.
 */
#include "engine/versions/version_contents.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/versions/open_version.h"
#include "texts/chapter_marker.h"

namespace oramiq {
namespace {

constexpr int kMaxBook = 100;
constexpr int kMaxChapter = 10000;

}  // namespace

bool ChapterALookUpFinds(std::string_view line, int& book, int& chapter) {
    const auto numbers = LookUpMarkerNumbers(line);
    if (!numbers) return false;
    book = numbers->Book;
    chapter = numbers->Chapter;
    return true;
}

int VersionContents::VerseCount(int book, int chapter) const {
    if (book < 0 || chapter < 0 || static_cast<std::size_t>(book) >= books_.size()) return 0;
    const auto& chapters = books_[static_cast<std::size_t>(book)];
    return static_cast<std::size_t>(chapter) < chapters.size() ? chapters[static_cast<std::size_t>(chapter)] : 0;
}

int VersionContents::LastChapter(int book) const {
    if (book < 0 || static_cast<std::size_t>(book) >= books_.size()) return 0;
    const auto& chapters = books_[static_cast<std::size_t>(book)];
    // Gaps hold 0, so the search runs down to the last filled slot. After Add(3, 4, 12) alone,
    // book 3 has five slots and the answer is 4; slot 0 is never filled.
    for (std::size_t k = chapters.size(); k-- > 1;)
        if (chapters[k] != 0) return static_cast<int>(k);
    return 0;
}

bool VersionContents::HasOneChapter(int book) const { return LastChapter(book) == 1; }

void VersionContents::Add(int book, int chapter, int verses) {
    // The upper bounds limit how far a number taken from a file can make the table grow.
    if (book < 1 || book > kMaxBook || chapter < 1 || chapter > kMaxChapter || verses < 1) return;
    if (books_.size() <= static_cast<std::size_t>(book)) books_.resize(static_cast<std::size_t>(book) + 1);
    auto& chapters = books_[static_cast<std::size_t>(book)];
    if (chapters.size() <= static_cast<std::size_t>(chapter)) chapters.resize(static_cast<std::size_t>(chapter) + 1);
    std::uint16_t& slot = chapters[static_cast<std::size_t>(chapter)];
    // A filled slot is left alone, so the first count wins. Counts above 65535 are stored as 65535
    // instead of wrapping round.
    if (slot == 0) slot = static_cast<std::uint16_t>(std::min(verses, int{std::numeric_limits<std::uint16_t>::max()}));
}

// Returned by value: the contents are copied before the temporary version that owns them goes.
VersionContents ReadVersionContents(const std::filesystem::path& file) { return OpenVersion::Open(file)->Contents(); }

}  // namespace oramiq
