// The user's own folders for the program, and whether a folder can be
// written to.
#pragma once

#include <filesystem>

namespace oramiq {

// Where the settings file goes when the program directory is not writable.
std::filesystem::path UserConfigDirectory();

// Where the user's own version files go for such a program.
std::filesystem::path UserDataDirectory();

// Where the program keeps what it can make again (the indexes of the
// versions' words).
std::filesystem::path UserCacheDirectory();

// True when a file can be created in the folder (tried, not guessed from
// permission bits, which say nothing of read-only media or of root).
bool IsWritableDirectory(const std::filesystem::path& dir);

}  // namespace oramiq
