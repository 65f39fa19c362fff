#include "engine/search/word_index_file.h"

#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "engine/versions/cache_file.h"
#include "file_system/file_system.h"

namespace oramiq {
namespace {

// The format counts up whenever a word's term may come out otherwise (a
// form added to the word chain), so that no index of the older reading is used.
constexpr CacheFileKind kKind{{'O', 'R', 'A', 'M', 'I', 'Q', 'W', 'I'}, 2};

std::filesystem::path& CacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::chrono::milliseconds& WorthKeeping() {
    static std::chrono::milliseconds worth = kWordIndexWorthKeeping;
    return worth;
}

// Reads the parts of a cache file in the order they were written, each
// straight into its place; no part may be longer than what is left.
class Reader {
public:
    Reader(std::FILE* file, std::uint64_t size) : file_(file), left_(size) {}
    bool Bytes(void* into, std::uint64_t n) {
        if (n > left_) return false;
        left_ -= n;
        return n == 0 || std::fread(into, 1, static_cast<std::size_t>(n), file_) == n;
    }
    template <typename T>
    bool Value(T& value) {
        return Bytes(&value, sizeof(T));
    }
    template <typename T>
    bool Array(std::vector<T>& values) {
        std::uint64_t n = 0;
        if (!Value(n) || n > left_ / sizeof(T)) return false;
        values.resize(static_cast<std::size_t>(n));
        return Bytes(values.data(), n * sizeof(T));
    }
    bool Text(std::string& text) {
        std::uint64_t n = 0;
        if (!Value(n) || n > left_) return false;
        text.resize(static_cast<std::size_t>(n));
        return Bytes(text.data(), n);
    }
    bool AtEnd() const { return left_ == 0; }

private:
    std::FILE* file_;
    std::uint64_t left_;
};

template <typename T>
void PutArray(std::string& out, const std::vector<T>& values) {
    PutCacheValue(out, static_cast<std::uint64_t>(values.size()));
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

}  // namespace

void SetWordIndexCacheFolder(std::filesystem::path folder, std::chrono::milliseconds worthKeeping) {
    CacheFolder() = std::move(folder);
    WorthKeeping() = worthKeeping;
}

std::chrono::milliseconds WordIndexWorthKeeping() { return WorthKeeping(); }

const std::filesystem::path& WordIndexCacheFolder() { return CacheFolder(); }

std::filesystem::path WordIndexCacheFile(const std::filesystem::path& folder,
                                         const std::filesystem::path& versionFile) {
    return VersionCacheFile(folder, versionFile, u8".words");
}

std::optional<WordIndex> ReadWordIndexFile(const std::filesystem::path& file, const WordIndexKey& key) {
    int error = 0;
    std::FILE* f = OpenRegularFile(file, error);
    if (f == nullptr) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    Reader in(f, size);
    std::uint32_t language = 0;
    WordIndexKey stored;
    if (!ReadCacheKind(in, kKind) || !in.Value(stored.FileSize) || !in.Value(stored.FileTime) ||
        !in.Value(stored.TextSize) || stored != key || !in.Value(language))
        return std::nullopt;
    WordIndex::Data d;
    d.Language = language == 1 ? WordLanguage::English : WordLanguage::Russian;
    if (language > 1 || !in.Array(d.Verses) || !in.Array(d.VerseStart) || !in.Array(d.Terms) ||
        !in.Array(d.TermStart) || !in.Array(d.Postings) || !in.Text(d.TermText) || !in.Array(d.TermOffset) ||
        !in.Array(d.TermOrder) || !in.AtEnd())
        return std::nullopt;
    return WordIndex::FromData(std::move(d), static_cast<std::size_t>(key.TextSize));
}

bool WriteWordIndexFile(const std::filesystem::path& file, const WordIndex& index, const WordIndexKey& key) {
    const WordIndex::Data& d = index.Parts();
    std::string out;
    PutCacheKind(out, kKind);
    PutCacheValue(out, key.FileSize);
    PutCacheValue(out, key.FileTime);
    PutCacheValue(out, key.TextSize);
    PutCacheValue(out, static_cast<std::uint32_t>(d.Language == WordLanguage::English ? 1 : 0));
    PutArray(out, d.Verses);
    PutArray(out, d.VerseStart);
    PutArray(out, d.Terms);
    PutArray(out, d.TermStart);
    PutArray(out, d.Postings);
    PutCacheValue(out, static_cast<std::uint64_t>(d.TermText.size()));
    out += d.TermText;
    PutArray(out, d.TermOffset);
    PutArray(out, d.TermOrder);
    return WriteCacheFile(file, out);
}

}  // namespace oramiq
