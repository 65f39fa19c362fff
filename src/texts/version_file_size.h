// The largest version file the program reads.  A version is read whole into
// memory; no Bible comes near the limit (the whole Synodal text is about
// 4 MB), so a larger file is refused rather than taking memory without bound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace oramiq {

inline constexpr std::uintmax_t kMaxVersionFileBytes = std::uintmax_t{64} << 20;

// "Файл «...» слишком велик для текста версии (больше 64 МБ) и не читается".
std::string VersionFileTooLargeMessage(const std::filesystem::path& file);

// True when the file's size on disk is beyond kMaxVersionFileBytes (false
// when it cannot be told: reading it then says what is wrong).
bool VersionFileTooLarge(const std::filesystem::path& file);

}  // namespace oramiq
