// What the whole program shares while it runs: where it lives, the options
// and the display font from the settings file.
#pragma once

#include <filesystem>
#include <vector>

#include "app/file_locations.h"
#include "app/profile_file.h"
#include "app/settings.h"
#include "texts/version_header.h"
#include "ui/settings_store.h"
#include "ui/window_translation.h"
#include "words/thesaurus.h"

namespace oramiq {

struct ProgramWide {
    // Everything in one folder, as a portable copy keeps it.
    explicit ProgramWide(std::filesystem::path programDir);
    explicit ProgramWide(const FileLocations& where);

    std::filesystem::path ProgramDir;  // the documents lie here
    std::vector<std::filesystem::path> TextDirectories;
    // Where the versions read keep their cache files; none by default.
    CacheFolders Caches;
    ProfileFile SettingsFile;  // pelvar.ini
    // The window's language, read from the settings file and the system at
    // the start, before any window is made.
    WindowTranslation Translation{SettingsFile};
    SettingsStore Settings{SettingsFile};
    DisplayFont DefaultFont = DefaultDisplayFont();
    // The thesauri of the search's synonyms, opened at the first search
    // that needs one.
    Thesauri Synonyms;
};

}  // namespace oramiq
