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

using Step = FileReplacement::Step;

std::string UniqueSuffix() {
    static const unsigned seed = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    char text[32];
    std::snprintf(text, sizeof text, ".%08x%04x.tmp", seed, counter++ & 0xFFFFu);
    return text;
}

int LastError() { return errno != 0 ? errno : EIO; }

// Creates a new, uniquely named file beside `target` for writing.
std::FILE* CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& temporary, int& error) {
    error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = target;
        temporary += UniqueSuffix();
        errno = 0;
        if (std::FILE* file = OpenFile(temporary, "wbx")) return file;
        error = LastError();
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

// Puts `from` in the place of `to` in one step.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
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

int WriteAll(std::FILE* file, std::string_view bytes) {
    errno = 0;
    if (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return 0;
    return LastError();
}

FileReplacement ReplaceFileContent(const std::filesystem::path& target, const ContentWriter& write,
                                   const WrittenFileCheck& check) {
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        errno = 0;
        std::FILE* probe = OpenFile(target, "ab");
        if (probe == nullptr) return {Step::Replace, LastError()};
        std::fclose(probe);
    }

    std::filesystem::path temporary;
    int error = 0;
    std::FILE* file = CreateFileBeside(target, temporary, error);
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

}  // namespace oramiq
