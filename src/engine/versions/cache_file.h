// The program's cache files (the word index, the layout of a version file):
// named after the version file they were made from, begun by what they hold
// and the form it is kept in, a string of bytes put together in memory,
// written whole by the safe file replacement into a folder made when missing.
// A cache file that cannot be written is only a cache the next run makes
// again.
//
// Beside each cache file stands a note (its name and ".source") naming the
// version file, with the size and time of change it had, and used (its own
// time of change) when the cache file was last written or read.  Each time
// a cache file is written, the folder loses the files of versions that are
// gone or have changed since, cache files without a note, and all but the
// kCacheEntriesKept used last.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace oramiq {

// The file in `folder` that keeps something made from `versionFile`: its
// name, a hash of its whole path and `suffix` (".layout", ".words").
std::filesystem::path VersionCacheFile(const std::filesystem::path& folder, const std::filesystem::path& versionFile,
                                       std::u8string_view suffix);

// The 64-bit FNV-1a hash of `bytes`: the cache files' names and check sums.
std::uint64_t CacheHash(std::string_view bytes);

// What a cache file holds and the form it is kept in: its first eight bytes
// and the number after them.  A file of another kind or form is not read.
struct CacheFileKind {
    char Magic[8];
    std::uint32_t Format;
};

// Appends the bytes of `value` as they stand in memory.
template <typename T>
void PutCacheValue(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Begins a cache file of `kind`.
void PutCacheKind(std::string& out, const CacheFileKind& kind);

// True when `in` (a reader with Value(T&), as each cache file has its own)
// begins with `kind`, which it reads past.
template <typename Reader>
bool ReadCacheKind(Reader& in, const CacheFileKind& kind) {
    char magic[sizeof kind.Magic];
    std::uint32_t format = 0;
    return in.Value(magic) && std::memcmp(magic, kind.Magic, sizeof magic) == 0 && in.Value(format) &&
           format == kind.Format;
}

// Writes `bytes` as `file`, making its folder first; false when it could
// not be written (nothing half-written is left).
bool WriteCacheFile(const std::filesystem::path& file, std::string_view bytes);

// How many versions a cache folder keeps files for: those used last.
inline constexpr std::size_t kCacheEntriesKept = 20;

// The version file a cache file is made from, and its state then.
struct CacheSource {
    std::filesystem::path VersionFile;
    std::uint64_t FileSize = 0;
    std::int64_t FileTime = 0;  // the file's time of change, in its clock's ticks
};

// Keeps a cache file: its note first, then the file itself by `write`
// (false when it could not be written), then the folder pruned of what is
// no longer worth keeping.  The result is write's.
bool KeepCacheFile(const std::filesystem::path& file, const CacheSource& source, const std::function<bool()>& write);

// Marks the cache file as used now, after it was read.
void NoteCacheFileUsed(const std::filesystem::path& file);

}  // namespace oramiq
