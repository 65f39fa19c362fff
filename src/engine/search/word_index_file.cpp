/*
 * Turns a word index into the bytes of a cache file and back. The writer puts down the key's three
 * numbers, the language and then the index's parts, and the reader must take them in the very same
 * order, since nothing in the bytes tells one part from the next. The key stands first so that a
 * stale file is given up before any array is read.
 */
#include "engine/search/word_index_file.h"

#include <limits>
#include <string>

#include "engine/versions/cache_file.h"

namespace oramiq {
namespace {

// The format counts up whenever a word's term may come out otherwise (a
// form added to the word chain), so that no index of the older reading is used.
constexpr CacheFileKind kKind{{'O', 'R', 'A', 'M', 'I', 'Q', 'W', 'I'}, 2};

}  // namespace

std::filesystem::path WordIndexCacheFile(const std::filesystem::path& folder,
                                         const std::filesystem::path& versionFile) {
    return VersionCacheFile(folder, versionFile, u8".words");
}

std::optional<WordIndex> ReadWordIndexFile(const std::filesystem::path& file, const WordIndexKey& key) {
    // The file's size is left without a limit; each array's length is still held against the bytes
    // that remain.
    CacheReader in(file, kKind, std::numeric_limits<std::uint64_t>::max());
    std::uint32_t language = 0;
    WordIndexKey stored;
    if (!in.Opened() || !in.Value(stored.FileSize) || !in.Value(stored.FileTime) || !in.Value(stored.TextSize) ||
        stored != key || !in.Value(language))
        return std::nullopt;
    WordIndex::Data d;
    d.Language = language == 1 ? WordLanguage::English : WordLanguage::Russian;
    // A language number above 1 is refused here, so the Russian set for it just above never
    // reaches an index.
    if (language > 1 || !in.Array(d.Verses) || !in.Array(d.VerseStart) || !in.Array(d.Terms) ||
        !in.Array(d.TermStart) || !in.Array(d.Postings) || !in.Text(d.TermText) || !in.Array(d.TermOffset) ||
        !in.Array(d.TermOrder) || !in.AtEnd())
        return std::nullopt;
    return WordIndex::FromData(std::move(d), static_cast<std::size_t>(key.TextSize));
}

bool WriteWordIndexFile(const std::filesystem::path& file, const WordIndex& index, const WordIndexKey& key) {
    const WordIndex::Data& d = index.Parts();
    CacheWriter out(kKind);
    out.Value(key.FileSize);
    out.Value(key.FileTime);
    out.Value(key.TextSize);
    // Written as a fixed 0 or 1, so the enum's own values may change without changing the file.
    out.Value(static_cast<std::uint32_t>(d.Language == WordLanguage::English ? 1 : 0));
    out.Array(d.Verses);
    out.Array(d.VerseStart);
    out.Array(d.Terms);
    out.Array(d.TermStart);
    out.Array(d.Postings);
    out.Text(d.TermText);
    out.Array(d.TermOffset);
    out.Array(d.TermOrder);
    return WriteCacheFile(file, out.Bytes());
}

}  // namespace oramiq
