/*
 * Decides which folders hold the texts, thesauri, settings and caches. LocateFiles chooses among
 * the folders it is given, LocateProgramFiles supplies it with those of the running system, and
 * CreateUserFolders then makes the user's folders named in the result. The choice turns on whether
 * the program's folder is writable: if so, the settings stay beside the program.
 */
#include "app/file_locations.h"

#include "app/settings.h"
#include "platform/user_dirs.h"

namespace oramiq {
namespace {

#ifndef _WIN32
// Where Debian's thesauri (mythes-ru, mythes-en-us) are installed.
constexpr const char* kSystemThesaurusDirectory = "/usr/share/mythes";
#endif

}  // namespace

FileLocations LocateFiles(const std::filesystem::path& programDir, bool programDirWritable,
                          const std::filesystem::path& userConfigDir, const std::filesystem::path& userDataDir,
                          const std::filesystem::path& sharedTextDir) {
    FileLocations where;
    where.DocumentDirectory = programDir;
    where.TextDirectories.push_back(programDir);
    if (!programDirWritable && !sharedTextDir.empty() && sharedTextDir != programDir)
        where.TextDirectories.push_back(sharedTextDir);
    where.ThesaurusDirectories.push_back(programDir);
    if (!sharedTextDir.empty() && sharedTextDir != programDir) where.ThesaurusDirectories.push_back(sharedTextDir);
#ifndef _WIN32
    where.ThesaurusDirectories.emplace_back(kSystemThesaurusDirectory);
#endif
    // With a read-only program folder P, shared S, configuration C and data D, all different, the
    // text folders are P, S, D and the settings go to C. Without a configuration folder the
    // settings stay in P and D is left out.
    if (programDirWritable || userConfigDir.empty()) {
        where.SettingsFile = SettingsFilePath(programDir);
    } else {
        where.SettingsFile = SettingsFilePath(userConfigDir);
        if (!userDataDir.empty() && userDataDir != programDir && userDataDir != sharedTextDir) {
            where.TextDirectories.push_back(userDataDir);
            where.UserTextDirectory = userDataDir;
        }
    }
    return where;
}

std::filesystem::path SharedTextDirectory([[maybe_unused]] const std::filesystem::path& programDir) {
#ifdef ORAMIQ_SHARED_TEXTS_FROM_PROGRAM
    // Normalizing removes ".." from the path's text, so that LocateFiles can compare this folder
    // with the others.
    if (!programDir.empty()) return (programDir / ORAMIQ_SHARED_TEXTS_FROM_PROGRAM).lexically_normal();
#endif
    return {};
}

FileLocations LocateProgramFiles(const std::filesystem::path& programDir) {
    return LocateFiles(programDir, IsWritableDirectory(programDir), UserConfigDirectory(), UserDataDirectory(),
                       SharedTextDirectory(programDir));
}

void CreateUserFolders(const FileLocations& where) {
    if (where.SettingsFile.parent_path() == where.DocumentDirectory) return;  // a portable copy
    std::error_code ec;
    // With an error_code, a folder that cannot be made throws nothing and the next one is still
    // tried.
    std::filesystem::create_directories(where.SettingsFile.parent_path(), ec);
    if (!where.UserTextDirectory.empty()) std::filesystem::create_directories(where.UserTextDirectory, ec);
}

CacheFolders ProgramCacheFolders() {
    const std::filesystem::path cache = UserCacheDirectory();
    return {cache / "version-layout", cache / "word-index"};
}

}  // namespace oramiq
