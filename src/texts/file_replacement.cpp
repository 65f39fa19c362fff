#include "texts/file_replacement.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "texts/open_file.h"

namespace oramiq {
namespace {

using Step = FileReplacement::Step;

std::string UniqueSuffix() {
    static const unsigned seed = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    char text[32];
    std::snprintf(text, sizeof text, ".%08x%04x.tmp", seed, counter++ & 0xFFFFu);
    return text;
}

constexpr std::size_t kSuffixDigits = 12;

// Whether `name` is the target's name followed by a suffix of UniqueSuffix().
bool IsTemporaryName(const std::string& name, const std::string& targetName) {
    const std::size_t digits = targetName.size() + 1;
    if (name.size() != digits + kSuffixDigits + 4 || !name.starts_with(targetName) || name[targetName.size()] != '.' ||
        !name.ends_with(".tmp"))
        return false;
    for (std::size_t i = digits; i < digits + kSuffixDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int LastError() { return errno != 0 ? errno : EIO; }

// The mark of a new file whose replacement is under way: a lock the system
// lets go of however the writer ends.  (Windows needs none: a file open for
// writing cannot be removed there.)
class WritingLock {
public:
    WritingLock() = default;
    WritingLock(const WritingLock&) = delete;
    WritingLock& operator=(const WritingLock&) = delete;
    ~WritingLock() { Release(); }

    void Release() {
#ifndef _WIN32
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
#endif
    }

    // False when a sweep took the file between its creation and the lock.
    bool Take(std::FILE* file, const std::filesystem::path& path) {
#ifndef _WIN32
        Release();
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
        struct stat held {
        }, written{};
        return ::fstat(fd_, &held) == 0 && ::fstat(fileno(file), &written) == 0 && held.st_ino == written.st_ino &&
               held.st_dev == written.st_dev && ::stat(path.c_str(), &written) == 0 && held.st_ino == written.st_ino;
#else
        (void)file;
        (void)path;
        return true;
#endif
    }

private:
    int fd_ = -1;
};

// Creates a new, uniquely named file beside `target` for writing, locked
// against the sweep of leftovers.
std::FILE* CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary, WritingLock& lock,
                            int& error) {
    error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = target;
        temporary += UniqueSuffix();
        if (std::FILE* file = CreateNewFile(temporary, error)) {
            if (lock.Take(file, temporary)) return file;
            std::fclose(file);
            lock.Release();
            error = EEXIST;
            continue;
        }
        if (error != EEXIST) break;
    }
    return nullptr;
}

// Flushes the stream and the system's buffers to the disk.
bool SyncFile(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// 0 when the existing target may be replaced: not a folder, not read-only.
int MayReplace(const std::filesystem::path& target) {
#ifdef _WIN32
    // Opening it to append, as elsewhere, would also fail for a file that is
    // merely held open, which the renaming waits for.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    return attributes & FILE_ATTRIBUTE_READONLY ? EACCES : 0;
#else
    errno = 0;
    std::FILE* probe = OpenFile(target, "ab");
    if (probe == nullptr) return LastError();
    std::fclose(probe);
    return 0;
#endif
}

#ifdef _WIN32
int ErrnoOfReplacing(DWORD error, const std::filesystem::path& target) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EBUSY;
        case ERROR_ACCESS_DENIED: {
            // Denied for good (the folder's rights) or because the file is
            // open: opening it for deletion tells which.
            HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
            if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION ? EBUSY : EACCES;
            CloseHandle(probe);
            return EACCES;
        }
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_WRITE_PROTECT: return EROFS;
        default: return EIO;
    }
}
#endif

// Puts `from` in the place of `to` in one step.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
    // A file held open without leave to delete it cannot be replaced; the
    // holder is most often a scanner that lets go within moments.
    constexpr int kAttempts = 20;
    constexpr DWORD kPause = 50;  // milliseconds
    DWORD error = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt != 0) Sleep(kPause);
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
        error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION && error != ERROR_ACCESS_DENIED) break;
    }
    return ErrnoOfReplacing(error, to);
#else
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec.value();
#endif
}

// The new file takes the old one's permissions (Windows keeps no such bits).
void CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef _WIN32
    std::error_code ignored;
    const auto status = std::filesystem::status(from, ignored);
    if (!ignored && std::filesystem::exists(status)) std::filesystem::permissions(to, status.permissions(), ignored);
#else
    (void)from;
    (void)to;
#endif
}

}  // namespace

std::FILE* CreateNewFile(const std::filesystem::path& path, int& error) {
    error = 0;
    errno = 0;
#ifdef _WIN32
    // The C runtime of Windows ignores fopen's "x": only the open call's
    // exclusive flag refuses an existing file.
    const int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = LastError();
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        error = LastError();
        _close(fd);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return file;
#else
    std::FILE* file = OpenFile(path, "wbx");
    if (file == nullptr) error = LastError();
    return file;
#endif
}

int WriteAll(std::FILE* file, std::string_view bytes) {
    errno = 0;
    if (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return 0;
    return LastError();
}

FileReplacement ReplaceFileContent(const std::filesystem::path& target, const ContentWriter& write,
                                   const WrittenFileCheck& check) {
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        if (const int error = MayReplace(target); error != 0) return {Step::Replace, error};
    }

    std::filesystem::path temporary;
    int error = 0;
    WritingLock lock;  // held until the new file has taken its place or is gone
    std::FILE* file = CreateFileBeside(target, temporary, lock, error);
    if (file == nullptr) return {Step::Create, error};
    const auto discard = [&] {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    };

    try {
        errno = 0;
        error = write(file);
        if (error == 0 && !SyncFile(file)) error = LastError();
    } catch (...) {
        std::fclose(file);
        discard();
        throw;
    }
    errno = 0;
    if (std::fclose(file) != 0 && error == 0) error = LastError();
    if (error != 0) {
        discard();
        return {Step::Write, error};
    }

    try {
        if (check) check(temporary);
    } catch (...) {
        discard();
        throw;
    }
    CopyPermissions(target, temporary);
    error = Rename(temporary, target);
    if (error != 0) {
        discard();
        return {Step::Replace, error};
    }
    return {};
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (!IsTemporaryName(path.filename().string(), targetName)) continue;
        std::error_code ignored;
#ifdef _WIN32
        // A file still open for writing cannot be removed: a running
        // replacement keeps its own.  Only files: a folder of that name is
        // not ours.
        if (it->is_regular_file(ignored) && !it->is_symlink(ignored)) std::filesystem::remove(path, ignored);
#else
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            std::filesystem::remove(path, ignored);
        ::close(fd);
#endif
    }
}

}  // namespace oramiq
