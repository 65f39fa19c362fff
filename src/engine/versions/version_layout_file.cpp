#include "engine/versions/version_layout_file.h"

#include <cstring>
#include <utility>
#include <vector>

#include "engine/versions/cache_file.h"

namespace oramiq {
namespace {

// The format counts up whenever the layout is kept otherwise (2: the lengths
// of texts in 8 bytes, as in every cache file), so that no older file is
// misread: it is made again.
constexpr CacheFileKind kKind{{'O', 'R', 'A', 'M', 'I', 'Q', 'V', 'L'}, 2};

// A layout is a few dozen bytes a chapter; a larger file is not one.
constexpr std::uint64_t kLargestLayout = std::uint64_t{64} << 20;

// One chapter as kept: book, chapter, verses, start and end.
struct KeptChapter {
    std::int32_t Book;
    std::int32_t Chapter;
    std::int32_t Verses;
    std::uint64_t Offset;
    std::uint64_t End;
};

}  // namespace

std::optional<VersionLayout> ReadVersionLayoutFile(const std::filesystem::path& file, const VersionLayoutKey& key) {
    // The check sum that ends the file, over all that comes before it: a
    // layout damaged anywhere would show verses from the wrong place.
    CacheReader in(file, kKind, kLargestLayout, true);
    VersionLayoutKey stored;
    VersionLayout layout;
    std::uint8_t utf8 = 0, hasFont = 0;
    if (!in.Opened() || !in.Value(stored.FileSize) || !in.Value(stored.FileTime) || stored != key ||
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
    std::vector<KeptChapter> kept;
    if (!in.Array(kept) || !in.CheckSum()) return std::nullopt;
    std::vector<ChapterPlace> chapters;
    chapters.reserve(kept.size());
    for (const KeptChapter& c : kept) {
        // Every chapter within the text, in order, one each.
        if (c.Verses < 0 || c.Offset > c.End || c.End > layout.TextSize) return std::nullopt;
        if (!chapters.empty()) {
            const ChapterPlace& last = chapters.back();
            if (c.Book < last.Book || (c.Book == last.Book && c.Chapter <= last.Chapter)) return std::nullopt;
        }
        chapters.push_back(
            {c.Book, c.Chapter, static_cast<std::size_t>(c.Offset), c.Verses, static_cast<std::size_t>(c.End)});
    }
    layout.Index =
        VersionIndex::FromParts(std::move(title), std::move(books), std::move(fontLine), std::move(chapters));
    return layout;
}

bool WriteVersionLayoutFile(const std::filesystem::path& file, const VersionLayout& layout,
                            const VersionLayoutKey& key) {
    const VersionIndex& index = layout.Index;
    CacheWriter out(kKind);
    out.Value(key.FileSize);
    out.Value(key.FileTime);
    out.Value(layout.TextSize);
    out.Value(static_cast<std::uint8_t>(layout.Utf8 ? 1 : 0));
    out.Text(index.Title());
    out.Value(static_cast<std::uint8_t>(index.FontLine() ? 1 : 0));
    if (index.FontLine()) out.Text(*index.FontLine());
    const BookTable& books = index.Books();
    out.Value(static_cast<std::uint32_t>(books.Books().size()));
    for (int n : books.Books()) {
        out.Value(static_cast<std::int32_t>(n));
        out.Text(books.Entry(n).Name);
        out.Text(books.Entry(n).Abbrev);
    }
    std::vector<KeptChapter> chapters;
    chapters.reserve(index.Chapters().size());
    for (const ChapterPlace& c : index.Chapters()) {
        KeptChapter& kept = chapters.emplace_back();
        std::memset(&kept, 0, sizeof kept);  // its padding too: the same layout gives the same bytes
        kept.Book = c.Book;
        kept.Chapter = c.Chapter;
        kept.Verses = c.Verses;
        kept.Offset = c.Offset;
        kept.End = c.End;
    }
    out.Array(chapters);
    out.CheckSum();
    return WriteCacheFile(file, out.Bytes());
}

}  // namespace oramiq
