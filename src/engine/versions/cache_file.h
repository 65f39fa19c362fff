// The program's cache files (the word index, the layout of a version file):
// a string of bytes put together in memory, written whole by the safe file
// replacement into a folder made when missing.  A cache file that cannot be
// written is only a cache the next run makes again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace oramiq {

// Appends the bytes of `value` as they stand in memory.
template <typename T>
void PutCacheValue(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Writes `bytes` as `file`, making its folder first; false when it could
// not be written (nothing half-written is left).
bool WriteCacheFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace oramiq
