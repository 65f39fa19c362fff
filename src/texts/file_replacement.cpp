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
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "texts/open_file.h"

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
        errno = 0;
        if (std::FILE* file = OpenFile(temporary, "wbx")) return file;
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
