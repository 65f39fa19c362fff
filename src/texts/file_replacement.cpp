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
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "texts/line_reader.h"

namespace oramiq {
namespace {

constexpr std::size_t kSuffixDigits = 12;

std::string UniqueSuffix() {
    static const unsigned seed = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    char text[32];
    std::snprintf(text, sizeof text, ".%08x%04x.tmp", seed, counter++ & 0xFFFFu);
    return text;
}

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

#ifndef _WIN32
// The lock that marks a temporary file as being written: held while the file
// is open, and let go by the system when the writer ends in any way.
bool LockForWriting(std::FILE* file, const std::filesystem::path& temporary) {
    if (::flock(fileno(file), LOCK_EX | LOCK_NB) != 0) return false;
    // A sweep may have removed the file between its creation and the lock:
    // then the name no longer leads to it.
    struct stat open {}, named {};
    return ::fstat(fileno(file), &open) == 0 && ::stat(temporary.c_str(), &named) == 0 &&
           open.st_ino == named.st_ino && open.st_dev == named.st_dev;
}
#endif

}  // namespace

std::FILE* CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary, int& error) {
    error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = target;
        temporary += UniqueSuffix();
        errno = 0;
        if (std::FILE* file = OpenFile(temporary, "wbx")) {
#ifndef _WIN32
            if (!LockForWriting(file, temporary)) {
                std::fclose(file);
                error = EEXIST;
                continue;
            }
#endif
            return file;
        }
        error = errno != 0 ? errno : EIO;
        if (error != EEXIST) break;
    }
    return nullptr;
}

bool SyncFile(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

bool CommitFileBeside(std::FILE* file, bool written, const std::filesystem::path& temporary,
                      const std::filesystem::path& target, int& error) {
    error = 0;
#ifdef _WIN32
    // An open file cannot be renamed here: it is closed first.
    bool done = std::fclose(file) == 0 && written;
    if (!written) error = EIO;
    done = done && ReplaceFile(temporary, target, error);
#else
    // Renamed while still open, so that the lock keeps a sweep away from it
    // until it has taken its place.
    bool done = written && std::fflush(file) == 0;
    if (!done) error = EIO;
    done = done && ReplaceFile(temporary, target, error);
    std::fclose(file);  // the content is on the disk already
#endif
    if (!done) {
        if (error == 0) error = EIO;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return done;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (!IsTemporaryName(path.filename().string(), targetName)) continue;
        std::error_code ignored;
#ifdef _WIN32
        // A file still open for writing cannot be removed, so a running
        // writer keeps its own.
        std::filesystem::remove(path, ignored);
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

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
#ifdef _WIN32
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = EIO;
    return false;
#else
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    error = ec.value();
    return !ec;
#endif
}

}  // namespace oramiq
