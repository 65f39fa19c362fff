// Writing a file so that it is never seen half-written: the new content goes
// to a fresh file beside the old one, is flushed to the disk, and then takes
// the old file's place in one step.
#pragma once

#include <cstdio>
#include <filesystem>

namespace oramiq {

// Creates `path` for writing only when no file of that name exists (an
// existing file is never opened, let alone emptied).  Null with `error` set
// (an errno value, EEXIST for an existing file) otherwise.
std::FILE* CreateNewFile(const std::filesystem::path& path, int& error);

// Creates a new, uniquely named file beside `target` for writing and sets
// `temporary` to its path.  Null with `error` set (an errno value) when no
// such file can be made.
std::FILE* CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary, int& error);

// Flushes the stream and the system's buffers to the disk.
bool SyncFile(std::FILE* file);

// Puts `from` in the place of `to` in one step; on failure `error` holds an
// errno value.  On Windows a target that another program holds open (a
// second copy of this one, a virus scanner, the search indexer) is tried
// again for about a second; if it stays open, `error` is EBUSY.
bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to, int& error);

}  // namespace oramiq
