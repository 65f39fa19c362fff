// The layout of a version file kept in a file of the user's cache folder: its
// title, font line, book table and the place of every chapter a look-up
// finds, so that a program started for one look-up (oramiq-cli) reads only
// the chapters it shows instead of the whole text.  A cache file names the
// version file's size and time of change; it is used only while they hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "texts/version_index.h"

namespace oramiq {

struct VersionLayoutKey {
    std::uint64_t FileSize = 0;
    std::int64_t FileTime = 0;  // the file's time of change, in its clock's ticks
    friend bool operator==(const VersionLayoutKey&, const VersionLayoutKey&) = default;
};

// What one whole read of a version file found.
struct VersionLayout {
    VersionIndex Index;
    std::uint64_t TextSize = 0;  // the readable bytes (up to the first 0x1A)
    bool Utf8 = false;           // the text is in UTF-8, not held as a version (HeldAsVersion)
};

// The layout kept in `file` for `key`; nothing when there is none, when it
// was made for another state of the version file, or when it is damaged
// (its check sum tells).
std::optional<VersionLayout> ReadVersionLayoutFile(const std::filesystem::path& file, const VersionLayoutKey& key);

// Keeps the layout in `file`, replacing it whole; false when it could not be
// written (the layout is only not kept).
bool WriteVersionLayoutFile(const std::filesystem::path& file, const VersionLayout& layout,
                            const VersionLayoutKey& key);

}  // namespace oramiq
