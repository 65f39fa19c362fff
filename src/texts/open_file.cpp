/*
 * Opens files by path and, for regular files, reports why one was refused. OpenRegularFile turns
 * away folders and special files, setting error before it returns nullptr. On Windows the type is
 * looked up before the open; elsewhere the file is opened first and its descriptor examined, so
 * check and stream concern the same file.
 */
#include "texts/open_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "texts/text_errors.h"

namespace oramiq {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error) {
    error = 0;
#ifdef _WIN32
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = EISDIR;
        return nullptr;
    }
    // A failed lookup falls through to the open, whose errno then gives the reason.
    if (!ec && !std::filesystem::is_regular_file(status)) {
        error = kNotARegularFile;
        return nullptr;
    }
    errno = 0;
    std::FILE* file = OpenFile(path, "rb");
    // An errno left at 0 becomes ENOENT, since 0 here means no error.
    if (file == nullptr) error = errno != 0 ? errno : ENOENT;
    return file;
#else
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
        // errno is read before close, which may change it. fdopen takes the descriptor over only
        // on success, so here it must still be closed.
        error = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    return file;
#endif
}

}  // namespace oramiq
