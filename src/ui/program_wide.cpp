#include "ui/program_wide.h"

#include "app/settings.h"
#include "platform/user_dirs.h"

namespace oramiq {

ProgramWide::ProgramWide(std::filesystem::path programDir)
    : ProgramWide(FileLocations{SettingsFilePath(programDir), {programDir}, programDir}) {}

ProgramWide::ProgramWide(const FileLocations& where)
    : ProgramDir(where.DocumentDirectory), TextDirectories(where.TextDirectories), SettingsFile(where.SettingsFile) {}

FileLocations ProgramWide::Locate(const std::filesystem::path& programDir) {
    const bool writable = IsWritableDirectory(programDir);
    FileLocations where = LocateFiles(programDir, writable, UserConfigDirectory(), UserDataDirectory());
    if (!writable) {
        // The user's folders may not exist yet; a folder that cannot be made
        // shows up later as a settings file that cannot be written.
        std::error_code ec;
        std::filesystem::create_directories(where.SettingsFile.parent_path(), ec);
        for (const auto& dir : where.TextDirectories) std::filesystem::create_directories(dir, ec);
    }
    return where;
}

}  // namespace oramiq
