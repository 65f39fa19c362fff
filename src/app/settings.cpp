#include "app/settings.h"

#include <array>
#include <vector>

namespace oramiq {
namespace {

constexpr std::string_view kWindow = "Window";
constexpr std::string_view kText = "Text";

// The option "copy without verse numbers" is read and written under NoNums.
// Earlier releases read it under NoNumbers (and wrote NoNums), so a file may
// hold its effective choice under NoNumbers only: while NoNums is absent,
// NoNumbers is honoured, and the next save carries that value over to NoNums,
// which decides from then on.
constexpr std::string_view kNoNumsKey = "NoNums";
constexpr std::string_view kOldNoNumsKey = "NoNumbers";

std::string Flag(bool value) { return value ? "1" : "0"; }

// The keys of the system-wide keys in [Window], in GlobalKey order.
constexpr std::array<std::string_view, kGlobalKeyCount> kGlobalKeyNames{"HelpHotKey", "PasteHotKey", "RefreshHotKey",
                                                                        "PrefsHotKey"};
constexpr std::string_view kShowOnPasteKey = "ShowWindowOnPaste";

// A stored shortcut value: 0 (off) or a key code with any modifiers.
Shortcut ReadShortcut(const ProfileFile& file, std::string_view key, Shortcut fallback) {
    const int value = file.ReadInteger(kWindow, key, fallback);
    if (value == 0) return 0;
    if (value < 0 || value > 0xFFFF || (value & kShortcutKeyBits) == 0) return fallback;
    return static_cast<Shortcut>(value);
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& programDir) {
    return programDir / kSettingsFileName;
}

Options ReadOptions(const ProfileFile& file) {
    const Options defaults;
    Options options;
    options.AlwaysOnTop = file.ReadBool(kWindow, "AlwaysOnTop", defaults.AlwaysOnTop);
    options.LiveControls = file.ReadBool(kWindow, "LiveControls", defaults.LiveControls);
    options.LoadDefaultText = file.ReadBool(kText, "LoadDefaultText", defaults.LoadDefaultText);
    options.Title = file.ReadString(kText, "Title", defaults.Title);
    options.RollUp = file.ReadBool(kWindow, "RollUp", defaults.RollUp);
    options.NoNums = file.ValueExists(kWindow, kNoNumsKey)
                         ? file.ReadBool(kWindow, kNoNumsKey, defaults.NoNums)
                         : file.ReadBool(kWindow, kOldNoNumsKey, defaults.NoNums);
    options.AddQuotes = file.ReadBool(kWindow, "AddQuotes", defaults.AddQuotes);
    options.AddReference = file.ReadBool(kWindow, "AddReference", defaults.AddReference);
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i)
        options.GlobalKeys[i] = ReadShortcut(file, kGlobalKeyNames[i], defaults.GlobalKeys[i]);
    options.ShowOnPaste = file.ReadBool(kWindow, kShowOnPasteKey, defaults.ShowOnPaste);
    return options;
}

WindowPlacement ReadWindowPlacement(const ProfileFile& file) {
    const WindowPlacement defaults;
    WindowPlacement placement;
    placement.XPos = file.ReadInteger(kWindow, "XPos", defaults.XPos);
    placement.YPos = file.ReadInteger(kWindow, "YPos", defaults.YPos);
    placement.Width = file.ReadInteger(kWindow, "Width", defaults.Width);
    placement.Height = file.ReadInteger(kWindow, "Height", defaults.Height);
    return placement;
}

DisplayFont ReadDisplayFont(const ProfileFile& file) {
    DisplayFont font;
    font.Name = file.ReadString(kWindow, "FontName", "Verdana");
    font.Size = file.ReadInteger(kWindow, "FontSize", 8);
    return font;
}

void SaveSettings(ProfileFile& file, const Options& options) {
    std::vector<ProfileEntry> entries{
        {std::string(kWindow), "AlwaysOnTop", Flag(options.AlwaysOnTop)},
        {std::string(kWindow), "LiveControls", Flag(options.LiveControls)},
        {std::string(kText), "LoadDefaultText", Flag(options.LoadDefaultText)},
        {std::string(kWindow), "RollUp", Flag(options.RollUp)},
        {std::string(kWindow), std::string(kNoNumsKey), Flag(options.NoNums)},
        {std::string(kWindow), "AddQuotes", Flag(options.AddQuotes)},
        {std::string(kWindow), "AddReference", Flag(options.AddReference)},
        {std::string(kText), "Title", options.Title},
    };
    // The keys added to the eight are written once they differ from their
    // defaults, so a file that never changed them keeps the eight alone.
    const Options defaults;
    const auto add = [&](std::string_view key, std::string value, bool isDefault) {
        if (!isDefault || file.ValueExists(kWindow, key)) entries.push_back({std::string(kWindow), std::string(key), value});
    };
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i)
        add(kGlobalKeyNames[i], std::to_string(options.GlobalKeys[i]), options.GlobalKeys[i] == defaults.GlobalKeys[i]);
    add(kShowOnPasteKey, Flag(options.ShowOnPaste), options.ShowOnPaste == defaults.ShowOnPaste);
    file.WriteBatch(entries);
}

void SaveWindowPlacement(ProfileFile& file, const WindowPlacement& placement) {
    const std::array<ProfileEntry, 4> entries{{
        {std::string(kWindow), "XPos", std::to_string(placement.XPos)},
        {std::string(kWindow), "YPos", std::to_string(placement.YPos)},
        {std::string(kWindow), "Width", std::to_string(placement.Width)},
        {std::string(kWindow), "Height", std::to_string(placement.Height)},
    }};
    file.WriteBatch(entries);
}

}  // namespace oramiq
