/*
 * Opens, creates, flushes and replaces files with POSIX calls, turning failures into errno values,
 * null or false. WritingLock and RemoveLeftoverFile meet through flock() on the same file: the
 * writer holds an exclusive lock while it works, and the sweep removes only a file whose lock it
 * can take itself.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "file_system/file_system.h"

namespace oramiq {
namespace {

// A failure that left errno at 0 becomes EIO, since callers read 0 as success.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error) {
    error = 0;
    // O_NONBLOCK: opening a pipe that no one writes to would otherwise wait
    // for ever.  Reading a regular file ignores it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno != 0 ? errno : ENOENT;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        error = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    return file;
}

std::FILE* CreateNewFile(const std::filesystem::path& path, int& error) {
    error = 0;
    errno = 0;
    std::FILE* file = OpenFile(path, "wbx");
    if (file == nullptr) error = LastError();
    return file;
}

// The order matters: fsync() reaches only what fflush() has already handed to the system.
bool SyncFile(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

int MayReplaceFile(const std::filesystem::path& target) {
    errno = 0;
    // Append mode tests the right to write without emptying the file; a folder or a read-only file
    // fails here with its errno.
    std::FILE* probe = OpenFile(target, "ab");
    if (probe == nullptr) return LastError();
    std::fclose(probe);
    return 0;
}

int ReplaceByRenaming(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec.value();
}

void CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ignored;
    const auto status = std::filesystem::status(from, ignored);
    if (!ignored && std::filesystem::exists(status)) std::filesystem::permissions(to, status.permissions(), ignored);
}

void AdviseLargeBuffer(void* buffer, std::size_t size) {
#ifdef MADV_HUGEPAGE
    // A buffer under 2 MB cannot fill one large page. The result is ignored because this is only
    // advice.
    if (size >= kLargePageAlignment) ::madvise(buffer, size, MADV_HUGEPAGE);
#else
    (void)buffer;
    (void)size;
#endif
}

void WritingLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    // The reset lets the destructor call Release() again without closing a descriptor number that
    // may since belong to another file.
    fd_ = -1;
}

bool WritingLock::Take(std::FILE* file, const std::filesystem::path& path) {
    Release();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat held {
    }, written{};
    // A sweep may have removed the file just before the lock was taken. The locked file must be
    // the one being written, and the path must still lead to it.
    return ::fstat(fd_, &held) == 0 && ::fstat(fileno(file), &written) == 0 && held.st_ino == written.st_ino &&
           held.st_dev == written.st_dev && ::stat(path.c_str(), &written) == 0 && held.st_ino == written.st_ino;
}

void RemoveLeftoverFile(const std::filesystem::directory_entry& entry) {
    const std::filesystem::path& path = entry.path();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    std::error_code ignored;
    // LOCK_NB makes the lock fail at once while a writer holds it, and the file stays.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        std::filesystem::remove(path, ignored);
    ::close(fd);
}

}  // namespace oramiq
