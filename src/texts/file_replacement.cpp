/*
 * Replaces a file by writing a locked temporary beside it and renaming that over the target.
 * ReplaceFileContent() runs the steps in a fixed order: write, flush, close, check, copy
 * permissions, rename; a failure in writing, checking or renaming removes the temporary.
 * RemoveLeftoverTemporaries() later finds abandoned temporaries by name alone, so UniqueSuffix()
 * and IsTemporaryName() must agree on the form of the suffix.
 */
#include "texts/file_replacement.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "file_system/file_system.h"

namespace oramiq {
namespace {

using Step = FileReplacement::Step;

std::string UniqueSuffix() {
    // The seed is drawn once per process and sets processes apart; the counter sets the calls
    // within one process apart, threads included, and repeats after 65536 of them.
    static const unsigned seed = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    char text[32];
    std::snprintf(text, sizeof text, ".%08x%04x.tmp", seed, counter++ & 0xFFFFu);
    return text;
}

// Eight digits of seed and four of counter, as the format in UniqueSuffix() prints them; change
// both together.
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

// Falls back to EIO because 0 means success to the callers, which clear errno before the call that
// may fail.
int LastError() { return errno != 0 ? errno : EIO; }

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
            // The file was created but could not be locked, so another name is tried; should this
            // be the last attempt, the caller still gets an error that is not 0.
            error = EEXIST;
            continue;
        }
        // Only a name already taken is worth another try; other errors would meet the next name
        // too.
        if (error != EEXIST) break;
    }
    return nullptr;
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
        // Asked before anything is created, so a protected target leaves no temporary behind.
        if (const int error = MayReplaceFile(target); error != 0) return {Step::Replace, error};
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
        // The data must reach the disk before the rename, or a power cut could leave the target's
        // name on an incomplete file.
        if (error == 0 && !SyncFile(file)) error = LastError();
    } catch (...) {
        // Closed before it is removed, since Windows does not normally delete a file that is still
        // open.
        std::fclose(file);
        discard();
        throw;
    }
    errno = 0;
    // Closing can report a write error of its own; an earlier error is kept, as it is nearer the
    // cause.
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
    // Done before the rename, so the new content never stands under the target's name with other
    // permissions.
    CopyPermissions(target, temporary);
    error = ReplaceByRenaming(temporary, target);
    if (error != 0) {
        discard();
        return {Step::Replace, error};
    }
    return {};
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    // A bare file name has no parent path, and an empty path cannot be listed.
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (!IsTemporaryName(path.filename().string(), targetName)) continue;
        RemoveLeftoverFile(*it);
    }
}

}  // namespace oramiq
