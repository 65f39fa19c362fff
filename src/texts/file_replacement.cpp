#include "texts/file_replacement.h"

#include <atomic>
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
#include <unistd.h>
#endif

#include "texts/line_reader.h"

namespace oramiq {
namespace {

std::string UniqueSuffix() {
    static const unsigned seed = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    char text[32];
    std::snprintf(text, sizeof text, ".%08x%04x.tmp", seed, counter++ & 0xFFFFu);
    return text;
}

}  // namespace

std::FILE* CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary, int& error) {
    error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = target;
        temporary += UniqueSuffix();
        if (std::FILE* file = CreateNewFile(temporary, error)) return file;
        if (error != EEXIST) break;
    }
    return nullptr;
}

std::FILE* CreateNewFile(const std::filesystem::path& path, int& error) {
    error = 0;
    errno = 0;
#ifdef _WIN32
    // The C runtime of Windows ignores fopen's "x": only the open call's
    // exclusive flag refuses an existing file.
    const int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = errno != 0 ? errno : EIO;
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        error = errno != 0 ? errno : EIO;
        _close(fd);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return file;
#else
    std::FILE* file = OpenFile(path, "wbx");
    if (file == nullptr) error = errno != 0 ? errno : EIO;
    return file;
#endif
}

bool SyncFile(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
#ifdef _WIN32
    // A file held open without leave to delete it cannot be replaced; the
    // holder is most often a scanner that lets go within moments.
    constexpr int kAttempts = 20;
    constexpr DWORD kPause = 50;  // milliseconds
    DWORD last = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt != 0) Sleep(kPause);
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        last = GetLastError();
        if (last != ERROR_SHARING_VIOLATION && last != ERROR_LOCK_VIOLATION && last != ERROR_ACCESS_DENIED) break;
    }
    switch (last) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: error = EBUSY; break;
        case ERROR_ACCESS_DENIED: {
            // Denied either for good (a read-only file, a folder's rights) or
            // because the file is open: opening it for deletion tells which.
            HANDLE probe = CreateFileW(to.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
            if (probe != INVALID_HANDLE_VALUE) {
                CloseHandle(probe);
                error = EACCES;
            } else {
                error = GetLastError() == ERROR_SHARING_VIOLATION ? EBUSY : EACCES;
            }
            break;
        }
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: error = ENOENT; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: error = ENOSPC; break;
        case ERROR_WRITE_PROTECT: error = EROFS; break;
        default: error = EIO; break;
    }
    return false;
#else
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    error = ec.value();
    return !ec;
#endif
}

}  // namespace oramiq
