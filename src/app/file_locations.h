// Where the program's files live.  A program directory the user can write to
// (a portable copy) holds everything: texts, documents and the settings file.
// A program installed where the user cannot write keeps the settings file in
// the user's configuration folder and also reads texts from the user's data
// folder; the documents stay beside the executable.
#pragma once

#include <filesystem>
#include <vector>

namespace oramiq {

struct FileLocations {
    std::filesystem::path SettingsFile;
    std::vector<std::filesystem::path> TextDirectories;  // scanned in this order
    std::filesystem::path DocumentDirectory;
};

FileLocations LocateFiles(const std::filesystem::path& programDir, bool programDirWritable,
                          const std::filesystem::path& userConfigDir, const std::filesystem::path& userDataDir);

}  // namespace oramiq
