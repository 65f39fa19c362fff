#include "app/file_locations.h"

#include "app/settings.h"
#include "platform/user_dirs.h"

namespace oramiq {

FileLocations LocateFiles(const std::filesystem::path& programDir, bool programDirWritable,
                          const std::filesystem::path& userConfigDir, const std::filesystem::path& userDataDir) {
    FileLocations where;
    where.DocumentDirectory = programDir;
    where.TextDirectories.push_back(programDir);
    if (programDirWritable || userConfigDir.empty()) {
        where.SettingsFile = SettingsFilePath(programDir);
    } else {
        where.SettingsFile = SettingsFilePath(userConfigDir);
        if (!userDataDir.empty() && userDataDir != programDir) where.TextDirectories.push_back(userDataDir);
    }
    return where;
}

FileLocations LocateProgramFiles(const std::filesystem::path& programDir) {
    return LocateFiles(programDir, IsWritableDirectory(programDir), UserConfigDirectory(), UserDataDirectory());
}

void CreateUserFolders(const FileLocations& where) {
    if (where.SettingsFile.parent_path() == where.DocumentDirectory) return;  // a portable copy
    std::error_code ec;
    std::filesystem::create_directories(where.SettingsFile.parent_path(), ec);
    for (const auto& dir : where.TextDirectories) std::filesystem::create_directories(dir, ec);
}

}  // namespace oramiq
