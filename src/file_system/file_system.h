// The operating system's file calls the program's files are read and
// written with, one implementation for each system (file_system_posix.cpp,
// file_system_windows.cpp).  They lie beneath every other layer, so that the
// version files' readers and the safe replacement of files reach them
// without reaching upward; what else differs per system is platform/.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace oramiq {

// The reason given for a path that names no regular file (a device, a pipe):
// used where an errno value is expected.
inline constexpr int kNotARegularFile = -1;

// Opens a file by its path, in the platform's own form (wide characters on
// Windows), with an fopen() mode ("rb", "wb", ...).  Returns null with errno
// set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Opens a regular file for binary reading without ever waiting on it: a pipe
// or a device under the name is not read.  Returns null with `error` set to
// an errno value, or to kNotARegularFile.
std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error);

// Creates `path` for writing only when no file of that name exists (an
// existing file is never opened, let alone emptied).  Null with `error` set
// (an errno value, EEXIST for an existing file) otherwise.
std::FILE* CreateNewFile(const std::filesystem::path& path, int& error);

// Flushes the stream and the system's buffers to the disk.
bool SyncFile(std::FILE* file);

// 0 when the existing file may be replaced (not a folder, not read-only),
// else an errno value.
int MayReplaceFile(const std::filesystem::path& target);

// Puts `from` in the place of `to` in one step: 0 or an errno value.  On
// Windows a target that another program holds open is tried again for about
// a second, and fails with EBUSY if it stays open.
int ReplaceByRenaming(const std::filesystem::path& from, const std::filesystem::path& to);

// The new file takes the old one's permissions (Windows keeps no such bits).
void CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to);

// The mark of a new file whose replacement is under way: a lock the system
// lets go of however the writer ends.  (Windows needs none: a file open for
// writing cannot be removed there.)
class WritingLock {
public:
    WritingLock() = default;
    WritingLock(const WritingLock&) = delete;
    WritingLock& operator=(const WritingLock&) = delete;
    ~WritingLock() { Release(); }

    void Release();

    // False when a sweep took the file between its creation and the lock.
    bool Take(std::FILE* file, const std::filesystem::path& path);

private:
    int fd_ = -1;
};

// Asks the system to back a large buffer (a whole version file read into
// memory) with large pages where it can, so that filling it costs a few page
// faults instead of one for every 4 KB.  The buffer starts at a multiple of
// kLargePageAlignment.  Only advice: nothing changes where it is not taken.
inline constexpr std::size_t kLargePageAlignment = std::size_t{2} << 20;
void AdviseLargeBuffer(void* buffer, std::size_t size);

// Removes a leftover new file of a replacement cut short: a regular file
// that no running replacement holds.
void RemoveLeftoverFile(const std::filesystem::directory_entry& entry);

}  // namespace oramiq
