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

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/byte_hash.h"

namespace oramiq {

// Where a program keeps its cache files; an empty folder: none of that kind
// is kept (every version is read whole, every word index built).
struct CacheFolders {
    std::filesystem::path Layouts = {};      // the layouts of version files (version_layout_file.h)
    std::filesystem::path WordIndexes = {};  // the word indexes (word_index_file.h)
    // How long building a word index must take for it to be worth keeping.
    std::chrono::milliseconds WordIndexWorthKeeping{100};
};

// The file in `folder` that keeps something made from `versionFile`: its
// name, a hash of its whole path and `suffix` (".layout", ".words").
std::filesystem::path VersionCacheFile(const std::filesystem::path& folder, const std::filesystem::path& versionFile,
                                       std::u8string_view suffix);

// What a cache file holds and the form it is kept in: its first eight bytes
// and the number after them.  A file of another kind or form is not read, so
// a file kept in an older form is only made again.
struct CacheFileKind {
    char Magic[8];
    std::uint32_t Format;
};

// A cache file as it is put together in memory, to be written whole.  Every
// cache file has the one layout: values as they stand in memory, a text or
// an array as its length (8 bytes) and then its bytes.
class CacheWriter {
public:
    // Begins a cache file of `kind`.
    explicit CacheWriter(const CacheFileKind& kind);

    // Appends the bytes of `value` as they stand in memory.
    template <typename T>
    void Value(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    void Text(std::string_view text);
    template <typename T>
    void Array(const std::vector<T>& values) {
        Value(static_cast<std::uint64_t>(values.size()));
        bytes_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    // Ends the file with the hash of all that comes before it (ByteHash),
    // which CacheReader::CheckSum compares.
    void CheckSum() { Value(ByteHash(bytes_)); }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads the parts of a cache file in the order CacheWriter wrote them, each
// straight into its place; no part may be longer than what is left, so a
// damaged length reads as a damaged file, never past its end.
class CacheReader {
public:
    // Opens `file` when it is a file of `kind` no longer than `largest` bytes,
    // and reads past its kind; false (Opened()) otherwise.  `summed`: the
    // file ends with a check sum (CacheWriter::CheckSum), and every byte read
    // is hashed to be compared with it.
    CacheReader(const std::filesystem::path& file, const CacheFileKind& kind, std::uint64_t largest,
                bool summed = false);
    CacheReader(const CacheReader&) = delete;
    CacheReader& operator=(const CacheReader&) = delete;
    ~CacheReader();

    bool Opened() const { return file_ != nullptr; }

    bool Bytes(void* into, std::uint64_t n);
    template <typename T>
    bool Value(T& value) {
        return Bytes(&value, sizeof(T));
    }
    bool Text(std::string& text);
    template <typename T>
    bool Array(std::vector<T>& values) {
        std::uint64_t n = 0;
        if (!Value(n) || n > left_ / sizeof(T)) return false;
        values.resize(static_cast<std::size_t>(n));
        return Bytes(values.data(), n * sizeof(T));
    }
    // True when only the check sum is left and it is the hash of all that
    // was read (the kind included).
    bool CheckSum();
    bool AtEnd() const { return left_ == 0; }

private:
    std::FILE* file_ = nullptr;
    std::uint64_t left_ = 0;
    bool summed_ = false;
    std::uint64_t sum_ = kByteHashStart;
};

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
