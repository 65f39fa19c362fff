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

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "file_system/file_system.h"

namespace oramiq {
namespace {

int LastError() { return errno != 0 ? errno : EIO; }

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

}  // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wmode.c_str());
}

std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error) {
    error = 0;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = EISDIR;
        return nullptr;
    }
    if (!ec && !std::filesystem::is_regular_file(status)) {
        error = kNotARegularFile;
        return nullptr;
    }
    errno = 0;
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) error = errno != 0 ? errno : ENOENT;
    return file;
}

std::FILE* CreateNewFile(const std::filesystem::path& path, int& error) {
    error = 0;
    errno = 0;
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
}

bool SyncFile(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

int MayReplaceFile(const std::filesystem::path& target) {
    // Opening it to append, as elsewhere, would also fail for a file that is
    // merely held open, which the renaming waits for.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    return attributes & FILE_ATTRIBUTE_READONLY ? EACCES : 0;
}

int ReplaceByRenaming(const std::filesystem::path& from, const std::filesystem::path& to) {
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
}

void CopyPermissions(const std::filesystem::path&, const std::filesystem::path&) {}

void AdviseLargeBuffer(void*, std::size_t) {}

void WritingLock::Release() { fd_ = -1; }

bool WritingLock::Take(std::FILE*, const std::filesystem::path&) { return true; }

void RemoveLeftoverFile(const std::filesystem::directory_entry& entry) {
    // A file still open for writing cannot be removed: a running replacement
    // keeps its own.  Only files: a folder of that name is not ours.
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && !entry.is_symlink(ignored)) std::filesystem::remove(entry.path(), ignored);
}

}  // namespace oramiq
