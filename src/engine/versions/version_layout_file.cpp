#include "engine/versions/version_layout_file.h"

#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/versions/cache_file.h"
#include "file_system/file_system.h"

namespace oramiq {
namespace {

constexpr CacheFileKind kKind{{'O', 'R', 'A', 'M', 'I', 'Q', 'V', 'L'}, 1};

std::filesystem::path& CacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

// The cache file read whole (it is small: a few dozen bytes a chapter), its
// check sum compared, then taken apart; no part may be longer than what is
// left.
class Parts {
public:
    explicit Parts(std::string_view bytes) : rest_(bytes) {}
    template <typename T>
    bool Value(T& value) {
        if (rest_.size() < sizeof(T)) return false;
        std::memcpy(&value, rest_.data(), sizeof(T));
        rest_.remove_prefix(sizeof(T));
        return true;
    }
    bool Text(std::string& text) {
        std::uint32_t n = 0;
        if (!Value(n) || n > rest_.size()) return false;
        text.assign(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return true;
    }
    bool AtEnd() const { return rest_.empty(); }
    std::size_t Left() const { return rest_.size(); }

private:
    std::string_view rest_;
};

void PutText(std::string& out, std::string_view text) {
    PutCacheValue(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// One chapter as kept: book, chapter, verses, start and end.
struct KeptChapter {
    std::int32_t Book;
    std::int32_t Chapter;
    std::int32_t Verses;
    std::uint64_t Offset;
    std::uint64_t End;
};

bool ReadWhole(const std::filesystem::path& file, std::string& bytes) {
    int error = 0;
    std::FILE* f = OpenRegularFile(file, error);
    if (f == nullptr) return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > (std::uintmax_t{64} << 20)) return false;
    bytes.resize(static_cast<std::size_t>(size));
    return bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

}  // namespace

void SetVersionLayoutCacheFolder(std::filesystem::path folder) { CacheFolder() = std::move(folder); }

const std::filesystem::path& VersionLayoutCacheFolder() { return CacheFolder(); }

std::optional<VersionLayout> ReadVersionLayoutFile(const std::filesystem::path& file, const VersionLayoutKey& key) {
    std::string bytes;
    std::uint64_t sum = 0;
    if (!ReadWhole(file, bytes) || bytes.size() < sizeof sum) return std::nullopt;
    std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
    bytes.resize(bytes.size() - sizeof sum);
    // The check sum that ends a cache file, over all that comes before it: a
    // layout damaged anywhere would show verses from the wrong place.
    if (sum != CacheHash(bytes)) return std::nullopt;
    Parts in(bytes);
    VersionLayoutKey stored;
    VersionLayout layout;
    std::uint8_t utf8 = 0, hasFont = 0;
    if (!ReadCacheKind(in, kKind) || !in.Value(stored.FileSize) || !in.Value(stored.FileTime) || stored != key ||
        !in.Value(layout.TextSize) || layout.TextSize > key.FileSize || !in.Value(utf8) || utf8 > 1)
        return std::nullopt;
    layout.Utf8 = utf8 == 1;
    std::string title;
    std::optional<std::string> fontLine;
    if (!in.Text(title) || !in.Value(hasFont) || hasFont > 1) return std::nullopt;
    if (hasFont == 1 && !in.Text(fontLine.emplace())) return std::nullopt;
    BookTable books;
    std::uint32_t bookCount = 0;
    if (!in.Value(bookCount) || bookCount > BookTable::kSlots) return std::nullopt;
    for (std::uint32_t i = 0; i < bookCount; ++i) {
        std::int32_t n = 0;
        std::string name, abbrev;
        if (!in.Value(n) || n < 1 || n > BookTable::kSlots || books.Has(n) || !in.Text(name) || !in.Text(abbrev))
            return std::nullopt;
        books.Set(n, std::move(name), std::move(abbrev));
    }
    std::uint64_t chapterCount = 0;
    if (!in.Value(chapterCount) || chapterCount != in.Left() / sizeof(KeptChapter) ||
        in.Left() % sizeof(KeptChapter) != 0)
        return std::nullopt;
    std::vector<ChapterPlace> chapters;
    chapters.reserve(static_cast<std::size_t>(chapterCount));
    for (std::uint64_t i = 0; i < chapterCount; ++i) {
        KeptChapter c{};
        if (!in.Value(c)) return std::nullopt;
        // Every chapter within the text, in order, one each.
        if (c.Verses < 0 || c.Offset > c.End || c.End > layout.TextSize) return std::nullopt;
        if (!chapters.empty()) {
            const ChapterPlace& last = chapters.back();
            if (c.Book < last.Book || (c.Book == last.Book && c.Chapter <= last.Chapter)) return std::nullopt;
        }
        chapters.push_back(
            {c.Book, c.Chapter, static_cast<std::size_t>(c.Offset), c.Verses, static_cast<std::size_t>(c.End)});
    }
    if (!in.AtEnd()) return std::nullopt;
    layout.Index =
        VersionIndex::FromParts(std::move(title), std::move(books), std::move(fontLine), std::move(chapters));
    return layout;
}

bool WriteVersionLayoutFile(const std::filesystem::path& file, const VersionLayout& layout,
                            const VersionLayoutKey& key) {
    const VersionIndex& index = layout.Index;
    std::string out;
    PutCacheKind(out, kKind);
    PutCacheValue(out, key.FileSize);
    PutCacheValue(out, key.FileTime);
    PutCacheValue(out, layout.TextSize);
    PutCacheValue(out, static_cast<std::uint8_t>(layout.Utf8 ? 1 : 0));
    PutText(out, index.Title());
    PutCacheValue(out, static_cast<std::uint8_t>(index.FontLine() ? 1 : 0));
    if (index.FontLine()) PutText(out, *index.FontLine());
    const BookTable& books = index.Books();
    PutCacheValue(out, static_cast<std::uint32_t>(books.Books().size()));
    for (int n : books.Books()) {
        PutCacheValue(out, static_cast<std::int32_t>(n));
        PutText(out, books.Entry(n).Name);
        PutText(out, books.Entry(n).Abbrev);
    }
    PutCacheValue(out, static_cast<std::uint64_t>(index.Chapters().size()));
    for (const ChapterPlace& c : index.Chapters()) {
        KeptChapter kept;
        std::memset(&kept, 0, sizeof kept);  // its padding too: the same layout gives the same bytes
        kept.Book = c.Book;
        kept.Chapter = c.Chapter;
        kept.Verses = c.Verses;
        kept.Offset = c.Offset;
        kept.End = c.End;
        PutCacheValue(out, kept);
    }
    PutCacheValue(out, CacheHash(out));
    return WriteCacheFile(file, out);
}

}  // namespace oramiq
