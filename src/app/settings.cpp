#include "app/settings.h"

#include <array>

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

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& programDir) {
    return programDir / kSettingsFileName;
}

std::string TitleAsStored(std::string_view title) { return ProfileFile::StoredForm(title); }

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
    const std::array<ProfileEntry, 8> entries{{
        {std::string(kWindow), "AlwaysOnTop", Flag(options.AlwaysOnTop)},
        {std::string(kWindow), "LiveControls", Flag(options.LiveControls)},
        {std::string(kText), "LoadDefaultText", Flag(options.LoadDefaultText)},
        {std::string(kWindow), "RollUp", Flag(options.RollUp)},
        {std::string(kWindow), std::string(kNoNumsKey), Flag(options.NoNums)},
        {std::string(kWindow), "AddQuotes", Flag(options.AddQuotes)},
        {std::string(kWindow), "AddReference", Flag(options.AddReference)},
        {std::string(kText), "Title", options.Title},
    }};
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
