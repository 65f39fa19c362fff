// Writing a file so that it is never seen half-written: the new content goes
// to a fresh file beside the old one, is flushed to the disk, and then takes
// the old file's place in one step.
#pragma once

#include <cstdio>
#include <filesystem>

namespace oramiq {

// Creates a new, uniquely named file beside `target` for writing and sets
// `temporary` to its path: the target's name, a dot, twelve hexadecimal
// digits and ".tmp".  Null with `error` set (an errno value) when no such
// file can be made.  While the file is open it is locked, which tells
// RemoveLeftoverTemporaries() that its writer is still at work.
std::FILE* CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary, int& error);

// Ends a write begun by CreateFileBeside(): when `written` (the content is in
// the file and on the disk) puts the temporary file in the place of `target`
// and closes it; otherwise, or when that fails, closes and removes it.  True
// when the target now holds the new content; `error` holds an errno value
// otherwise.
bool CommitFileBeside(std::FILE* file, bool written, const std::filesystem::path& temporary,
                      const std::filesystem::path& target, int& error);

// Removes the temporary files named as CreateFileBeside() names them for
// `target` that no running writer holds: what writes cut short left behind.
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

// Flushes the stream and the system's buffers to the disk.
bool SyncFile(std::FILE* file);

// Puts `from` in the place of `to` in one step; on failure `error` holds an
// errno value.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, int& error);

}  // namespace oramiq
