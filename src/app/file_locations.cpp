#include "app/file_locations.h"

#include "app/settings.h"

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

}  // namespace oramiq
