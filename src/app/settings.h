// The program's settings file, pelvar.ini in the program directory: the
// options of the settings dialog, the main window's placement and the display
// font, with their keys and defaults.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/global_keys.h"
#include "app/profile_file.h"
#include "texts/version_header.h"

namespace oramiq {

inline constexpr std::string_view kSettingsFileName = "pelvar.ini";

// The settings file of the program whose directory is `programDir`.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programDir);

struct Options {
    bool RollUp = false;
    bool AlwaysOnTop = true;
    bool LiveControls = true;
    bool LoadDefaultText = false;
    bool NoNums = true;
    bool AddQuotes = true;
    bool AddReference = true;
    std::string Title;  // Windows-1251, the default version's title
    // The system-wide keys; a key set to 0 is off.
    oramiq::GlobalKeys GlobalKeys = kDefaultGlobalKeys;
    // The paste key also shows the window and brings it to the front.
    bool ShowOnPaste = false;

    bool operator==(const Options&) const = default;
};

struct WindowPlacement {
    int XPos = 80;
    int YPos = 80;
    int Width = 480;
    int Height = 280;

    bool operator==(const WindowPlacement&) const = default;
};

// The options; a key that is missing or of the wrong form gives its
// default.
Options ReadOptions(const ProfileFile& file);

WindowPlacement ReadWindowPlacement(const ProfileFile& file);

// FontName ("Verdana") and FontSize (8) of [Window].  Set only by editing the
// file; the program never writes them.
DisplayFont ReadDisplayFont(const ProfileFile& file);

// Writes the options, in one replacement of the file: the eight always, the
// system-wide keys and ShowWindowOnPaste once they differ from their
// defaults or stand in the file.  Throws
// SettingsWriteError.
void SaveSettings(ProfileFile& file, const Options& options);

// Writes XPos, YPos, Width and Height.  Throws SettingsWriteError.
void SaveWindowPlacement(ProfileFile& file, const WindowPlacement& placement);

}  // namespace oramiq
