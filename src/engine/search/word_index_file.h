// The index of a version's words kept in a file of the user's cache folder,
// so that a program started for one search (oramiq-cli) reads it instead of
// building it again.  A cache file names the version file it was built from
// and that file's size and time of change; it is used only while they hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/search/word_index.h"

namespace oramiq {

struct WordIndexKey {
    std::uint64_t FileSize = 0;
    std::int64_t FileTime = 0;  // the file's time of change, in its clock's ticks
    std::uint64_t TextSize = 0;
    friend bool operator==(const WordIndexKey&, const WordIndexKey&) = default;
};

// The cache file in `folder` for a version file.
std::filesystem::path WordIndexCacheFile(const std::filesystem::path& folder, const std::filesystem::path& versionFile);

// The index kept in `file` for `key`; nothing when there is none, when it
// was made for another state of the version file, or when it is damaged.
std::optional<WordIndex> ReadWordIndexFile(const std::filesystem::path& file, const WordIndexKey& key);

// Keeps the index in `file`, replacing it whole; false when it could not be
// written (the index is only not kept).
bool WriteWordIndexFile(const std::filesystem::path& file, const WordIndex& index, const WordIndexKey& key);

}  // namespace oramiq
