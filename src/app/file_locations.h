// Where the program's files live.  A program directory the user can write to
// (a portable copy) holds everything: texts, documents and the settings file.
// A program installed where the user cannot write keeps the settings file in
// the user's configuration folder and also reads the texts installed for
// every user (a system package's shared text folder, where it has one) and
// those of the user's data folder; the documents stay beside the executable.
// The thesauri of the search's synonyms are looked for beside the program,
// in the package's shared text folder and, on Linux, where Debian's
// mythes packages put them.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/versions/cache_file.h"

namespace oramiq {

struct FileLocations {
    std::filesystem::path SettingsFile;
    std::vector<std::filesystem::path> TextDirectories;  // scanned in this order
    std::filesystem::path DocumentDirectory;
    std::filesystem::path UserTextDirectory = {};                  // empty for a portable copy
    std::vector<std::filesystem::path> ThesaurusDirectories = {};  // looked in in this order
};

// `sharedTextDir` (may be empty): the texts an installed program shares with
// every user, read after the program directory's and before the user's own.
FileLocations LocateFiles(const std::filesystem::path& programDir, bool programDirWritable,
                          const std::filesystem::path& userConfigDir, const std::filesystem::path& userDataDir,
                          const std::filesystem::path& sharedTextDir = {});

// The shared text folder of a program installed in `programDir`, where the
// build names one (ORAMIQ_SHARED_TEXTS_FROM_PROGRAM, relative to the
// program directory, as a system package lays it out); empty otherwise.
std::filesystem::path SharedTextDirectory(const std::filesystem::path& programDir);

// Where this computer keeps the program's files: the program directory, or
// the user's own folders when that directory cannot be written.  Every
// program of the package finds its texts and settings through this.
FileLocations LocateProgramFiles(const std::filesystem::path& programDir);

// The folders of the user's cache where the programs keep the layouts of
// version files and their word indexes.
CacheFolders ProgramCacheFolders();

// Makes the user's folders of a program installed system-wide, so that the
// settings file and the user's texts have somewhere to go.  A folder that
// cannot be made shows up later as a settings file that cannot be written.
void CreateUserFolders(const FileLocations& where);

}  // namespace oramiq
