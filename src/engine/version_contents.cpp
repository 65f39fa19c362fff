#include "engine/version_contents.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "texts/line_reader.h"

namespace oramiq {
namespace {

constexpr int kMaxBook = 100;
constexpr int kMaxChapter = 10000;

// "<b>k" at the start of a line, no digit after k: book and chapter, or
// false.  Numbers beyond the counted range are not chapters anyone can cite.
bool ParseMarker(std::string_view line, int& book, int& chapter) {
    std::size_t i = 1;
    auto number = [&](int limit, int& value) {
        const std::size_t start = i;
        value = 0;
        if (i < line.size() && line[i] == '0') return false;  // "<01>1" is no look-up's marker
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            value = value * 10 + (line[i] - '0');
            if (value > limit) return false;
            ++i;
        }
        return i > start;
    };
    if (line.empty() || line[0] != '<' || !number(kMaxBook, book)) return false;
    if (i >= line.size() || line[i] != '>') return false;
    ++i;
    return number(kMaxChapter, chapter);
}

}  // namespace

int VersionContents::VerseCount(int book, int chapter) const {
    if (book < 0 || chapter < 0 || static_cast<std::size_t>(book) >= books_.size()) return 0;
    const auto& chapters = books_[static_cast<std::size_t>(book)];
    return static_cast<std::size_t>(chapter) < chapters.size() ? chapters[static_cast<std::size_t>(chapter)] : 0;
}

int VersionContents::LastChapter(int book) const {
    if (book < 0 || static_cast<std::size_t>(book) >= books_.size()) return 0;
    const auto& chapters = books_[static_cast<std::size_t>(book)];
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
    if (slot == 0) slot = static_cast<std::uint16_t>(std::min(verses, int{std::numeric_limits<std::uint16_t>::max()}));
}

VersionContents ReadVersionContents(const std::filesystem::path& file) {
    VersionContents contents;
    LineReader reader(file);
    std::string_view run;
    int book = 0, chapter = 0, verses = 0;
    bool inChapter = false;
    auto close = [&] {
        if (inChapter) contents.Add(book, chapter, verses);
        inChapter = false;
    };
    while (reader.NextLines(run)) {
        while (!run.empty()) {
            const std::string_view line = LineReader::TakeLine(run);
            if (!line.empty() && line[0] == '<') {
                close();
                verses = 0;
                inChapter = ParseMarker(line, book, chapter);
            } else if (line.empty()) {
                close();
            } else if (inChapter) {
                ++verses;
            }
        }
    }
    close();
    return contents;
}

}  // namespace oramiq
