// The program's settings file, pelvar.ini in the program directory: the
// options of the settings dialog, the main window's placement and the display
// font, with their keys and defaults.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/global_keys.h"
#include "app/profile_file.h"
#include "texts/version_catalogue.h"
#include "texts/version_header.h"

namespace oramiq {

inline constexpr std::string_view kSettingsFileName = "pelvar.ini";

// The settings file of the program whose directory is `programDir`.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programDir);

// The options of the settings dialog.  A fresh one holds the defaults of the
// settings table.
struct Options {
    Options();

    bool RollUp;
    bool AlwaysOnTop;
    bool LiveControls;
    bool LoadDefaultText;
    bool NoNums;
    bool AddQuotes;
    bool AddReference;
    std::string Title;  // Windows-1251, the default version's title
    // The system-wide keys as shortcut values (global_keys.h); 0 is none.
    int HelpHotKey;
    int PasteHotKey;
    int RefreshHotKey;
    int PrefsHotKey;
    // The paste key also shows the window and brings it to the front.
    bool ShowOnPaste;
    // The numbering system of a version where it is not the one its chapters
    // and verses tell: "FILE=SYSTEM" pairs separated by "|", the file's name
    // without folder, the system by its name ("web.txn=KJVA").
    std::string Numbering;
    // The versions read beside the one in use (parallel reading): their
    // files' names without folder, separated by "|" ("web.txn|kjv.txn").
    // Empty: none, the pane shows the version in use alone.
    std::string ParallelVersions;
    // The window's language, "ru" or "en", whatever the user's; empty: the
    // user's (window_language.h).  Read at start-up.
    std::string Language;

    // The four keys in GlobalKey order, and one of them set.
    oramiq::GlobalKeys GlobalKeys() const;
    void SetGlobalKey(GlobalKey key, Shortcut shortcut);
    // One of them chosen by the user: one combination serves one action, so
    // another action that had it has none.
    void ChooseGlobalKey(GlobalKey key, Shortcut shortcut);

    bool operator==(const Options&) const = default;
};

// The main window's place and size.  A fresh one holds the defaults.
struct WindowPlacement {
    WindowPlacement();
    WindowPlacement(int x, int y, int width, int height) : XPos(x), YPos(y), Width(width), Height(height) {}

    int XPos;
    int YPos;
    int Width;
    int Height;

    bool operator==(const WindowPlacement&) const = default;
};

// A version's title in the form the settings file keeps it (one line, of a
// bounded length): the default version's title is kept in this form, and a
// version is the default one when its title in this form equals it.
std::string TitleAsStored(std::string_view title);

// The numbering system named for the version file `fileName` (the name
// alone, compared without regard to case) in Options::Numbering; empty when
// none is named.
std::string NumberingNamedFor(const Options& options, const std::filesystem::path& fileName);

// Whether the version file `fileName` (the name alone, compared without
// regard to case) is among Options::ParallelVersions.
bool ReadInParallel(const Options& options, const std::filesystem::path& fileName);

// Adds the version file to Options::ParallelVersions (at the end) or takes it
// out; the other names stay as they are, those of versions not installed now
// included.
void SetReadInParallel(Options& options, const std::filesystem::path& fileName, bool on);

// The installed versions to read beside the one in use (the file `current`),
// in the catalogue's order: those Options::ParallelVersions names, the one
// in use never.  Names of versions not installed are passed over.
std::vector<std::filesystem::path> ParallelVersionFiles(const Options& options,
                                                        const std::vector<VersionEntry>& catalogue,
                                                        const std::filesystem::path& current);

// The display font when the settings file names none: Verdana, 8 points.
DisplayFont DefaultDisplayFont();

// The options; a key that is missing or of the wrong form gives its default.
Options ReadOptions(const ProfileFile& file);

WindowPlacement ReadWindowPlacement(const ProfileFile& file);

// FontName and FontSize of [Window], by default DefaultDisplayFont().  Set
// only by editing the file; the program never writes them.
DisplayFont ReadDisplayFont(const ProfileFile& file);

// Writes the options, in one replacement of the file: the first eight keys
// always, the system-wide keys and ShowWindowOnPaste once they differ from
// their defaults or stand in the file.  Throws SettingsWriteError.
void SaveSettings(ProfileFile& file, const Options& options);

// Writes the option keys SaveSettings would write that the file does not
// hold yet (under any spelling), so that the first start leaves a file with
// the options in it; the keys that stand keep their lines byte for byte, and
// a file that holds them all is not touched.  Throws SettingsWriteError.
void CompleteSettings(ProfileFile& file, const Options& options);

// Writes XPos, YPos, Width and Height.  Throws SettingsWriteError.
void SaveWindowPlacement(ProfileFile& file, const WindowPlacement& placement);

}  // namespace oramiq
