#include "app/settings.h"

#include <array>
#include <climits>
#include <variant>
#include <vector>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

// Where a key's value lives in memory.
using SettingField = std::variant<bool Options::*, int Options::*, std::string Options::*, int WindowPlacement::*,
                                  std::string DisplayFont::*, int DisplayFont::*>;
using SettingValue = std::variant<bool, int, std::string_view>;

// The record a field pointer points into.
template <typename Pointer>
struct MemberOf;
template <typename Value, typename Record>
struct MemberOf<Value Record::*> {
    using Type = Record;
};
template <typename Pointer>
using MemberClass = typename MemberOf<Pointer>::Type;

// One key of the settings file.
struct SettingKey {
    std::string_view Section;
    std::string_view Key;
    SettingField Field;
    SettingValue Default;            // of the field's type
    std::string_view OlderKey = {};  // an earlier spelling, read while Key is absent
    int Minimum = INT_MIN;           // an integer outside these bounds
    int Maximum = INT_MAX;           // reads as the default
    bool OnceChanged = false;        // written once it differs from the default or stands in the file
};

// Every key of pelvar.ini.  The options are written in this order by
// SaveSettings, the placement by SaveWindowPlacement; the font is never
// written.  A new key is one line here and a field of its record.  The first
// eight options are always written; the keys marked OnceChanged only once
// they differ from their defaults (or stand in the file already), so a file
// whose user never touched them holds the eight alone.
//
// "Copy without verse numbers" is read and written under NoNums.  Earlier
// releases read it under NoNumbers (and wrote NoNums), so a file may hold its
// effective choice under NoNumbers only: while NoNums is absent, NoNumbers is
// honoured, and the next save carries that value over to NoNums.
const std::array<SettingKey, 22> kSettingKeys{{
    {"Window", "AlwaysOnTop", &Options::AlwaysOnTop, true},
    {"Window", "LiveControls", &Options::LiveControls, true},
    {"Text", "LoadDefaultText", &Options::LoadDefaultText, false},
    {"Window", "RollUp", &Options::RollUp, false},
    {"Window", "NoNums", &Options::NoNums, true, "NoNumbers"},
    {"Window", "AddQuotes", &Options::AddQuotes, true},
    {"Window", "AddReference", &Options::AddReference, true},
    {"Text", "Title", &Options::Title, std::string_view{}},
    // The system-wide keys as shortcut values (global_keys.h); 0 is none.
    {"Window", "HelpHotKey", &Options::HelpHotKey, int{kDefaultGlobalKeys[0]}, {}, 0, 0xFFFF, true},
    {"Window", "PasteHotKey", &Options::PasteHotKey, int{kDefaultGlobalKeys[1]}, {}, 0, 0xFFFF, true},
    {"Window", "RefreshHotKey", &Options::RefreshHotKey, int{kDefaultGlobalKeys[2]}, {}, 0, 0xFFFF, true},
    {"Window", "PrefsHotKey", &Options::PrefsHotKey, int{kDefaultGlobalKeys[3]}, {}, 0, 0xFFFF, true},
    {"Window", "ShowWindowOnPaste", &Options::ShowOnPaste, false, {}, INT_MIN, INT_MAX, true},
    {"Text", "Numbering", &Options::Numbering, std::string_view{}, {}, INT_MIN, INT_MAX, true},
    {"Text", "ParallelVersions", &Options::ParallelVersions, std::string_view{}, {}, INT_MIN, INT_MAX, true},
    {"Program", "Language", &Options::Language, std::string_view{}, {}, INT_MIN, INT_MAX, true},
    {"Window", "XPos", &WindowPlacement::XPos, 80},
    {"Window", "YPos", &WindowPlacement::YPos, 80},
    {"Window", "Width", &WindowPlacement::Width, 480},
    {"Window", "Height", &WindowPlacement::Height, 280},
    {"Window", "FontName", &DisplayFont::Name, std::string_view{"Verdana"}},
    {"Window", "FontSize", &DisplayFont::Size, 8},
}};

// The keys whose field lies in `Record`, in table order.
template <typename Record>
bool BelongsTo(const SettingKey& key) {
    return std::visit([](auto field) { return std::is_same_v<Record, MemberClass<decltype(field)>>; }, key.Field);
}

// Puts each key's default into its field of `record`.
template <typename Record>
void ApplyDefaults(Record& record) {
    for (const SettingKey& key : kSettingKeys) {
        if (!BelongsTo<Record>(key)) continue;
        std::visit(
            [&](auto field) {
                if constexpr (std::is_same_v<Record, MemberClass<decltype(field)>>) {
                    using Value = std::remove_reference_t<decltype(record.*field)>;
                    if constexpr (std::is_same_v<Value, std::string>)
                        record.*field = std::string(std::get<std::string_view>(key.Default));
                    else
                        record.*field = std::get<Value>(key.Default);
                }
            },
            key.Field);
    }
}

// Reads each key of `Record` from the file into a record holding the defaults.
template <typename Record>
Record ReadRecord(const ProfileFile& file) {
    Record record;
    ApplyDefaults(record);
    for (const SettingKey& key : kSettingKeys) {
        if (!BelongsTo<Record>(key)) continue;
        const std::string_view name =
            key.OlderKey.empty() || file.ValueExists(key.Section, key.Key) ? key.Key : key.OlderKey;
        std::visit(
            [&](auto field) {
                if constexpr (std::is_same_v<Record, MemberClass<decltype(field)>>) {
                    auto& value = record.*field;
                    using Value = std::remove_reference_t<decltype(value)>;
                    if constexpr (std::is_same_v<Value, bool>) {
                        value = file.ReadBool(key.Section, name, value);
                    } else if constexpr (std::is_same_v<Value, int>) {
                        const int read = file.ReadInteger(key.Section, name, value);
                        if (read >= key.Minimum && read <= key.Maximum) value = read;
                    } else {
                        value = file.ReadString(key.Section, name, value);
                    }
                }
            },
            key.Field);
    }
    return record;
}

// A value as the file holds it.
std::string ValueText(bool value) { return value ? "1" : "0"; }
std::string ValueText(int value) { return std::to_string(value); }
std::string ValueText(const std::string& value) { return value; }

// Whether the file holds the key, under its name or an earlier spelling.
bool Stands(const ProfileFile& file, const SettingKey& key) {
    return file.ValueExists(key.Section, key.Key) ||
           (!key.OlderKey.empty() && file.ValueExists(key.Section, key.OlderKey));
}

// Writes each key of `Record`, in table order, in one replacement of the file;
// with `onlyMissing`, only those of them the file does not hold yet, and
// nothing at all when it holds them all.
template <typename Record>
void WriteRecord(ProfileFile& file, const Record& record, bool onlyMissing = false) {
    std::vector<ProfileEntry> entries;
    for (const SettingKey& key : kSettingKeys) {
        if (!BelongsTo<Record>(key)) continue;
        if (onlyMissing && Stands(file, key)) continue;
        std::visit(
            [&](auto field) {
                if constexpr (std::is_same_v<Record, MemberClass<decltype(field)>>) {
                    using Value = std::remove_cvref_t<decltype(record.*field)>;
                    using Stored = std::conditional_t<std::is_same_v<Value, std::string>, std::string_view, Value>;
                    if (key.OnceChanged && Stored{record.*field} == std::get<Stored>(key.Default) &&
                        !file.ValueExists(key.Section, key.Key))
                        return;
                    entries.push_back({std::string(key.Section), std::string(key.Key), ValueText(record.*field)});
                }
            },
            key.Field);
    }
    file.WriteBatch(entries);
}

}  // namespace

Options::Options() { ApplyDefaults(*this); }

GlobalKeys Options::GlobalKeys() const {
    return {static_cast<Shortcut>(HelpHotKey), static_cast<Shortcut>(PasteHotKey), static_cast<Shortcut>(RefreshHotKey),
            static_cast<Shortcut>(PrefsHotKey)};
}

void Options::SetGlobalKey(GlobalKey key, Shortcut shortcut) {
    int* const fields[kGlobalKeyCount] = {&HelpHotKey, &PasteHotKey, &RefreshHotKey, &PrefsHotKey};
    *fields[Index(key)] = shortcut;
}

void Options::ChooseGlobalKey(GlobalKey key, Shortcut shortcut) {
    const oramiq::GlobalKeys keys = GlobalKeys();
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i)
        if (i != Index(key) && shortcut != 0 && keys[i] == shortcut) SetGlobalKey(static_cast<GlobalKey>(i), 0);
    SetGlobalKey(key, shortcut);
}

WindowPlacement::WindowPlacement() { ApplyDefaults(*this); }

DisplayFont DefaultDisplayFont() {
    DisplayFont font;
    ApplyDefaults(font);
    return font;
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& programDir) {
    return programDir / kSettingsFileName;
}

namespace {

// The pieces of a list value, "|" between them, blanks around each dropped.
std::vector<std::string_view> ListItems(std::string_view value) {
    std::vector<std::string_view> items;
    while (!value.empty()) {
        const std::size_t bar = value.find('|');
        std::string_view item = value.substr(0, bar);
        value = bar == std::string_view::npos ? std::string_view{} : value.substr(bar + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

std::string FileNameText(const std::filesystem::path& fileName) {
    const auto utf8 = fileName.filename().u8string();
    return Utf8ToWindows1251(std::string(utf8.begin(), utf8.end())).text;
}

}  // namespace

std::string NumberingNamedFor(const Options& options, const std::filesystem::path& fileName) {
    const std::string wanted = AnsiUppercase(FileNameText(fileName));
    for (std::string_view item : ListItems(options.Numbering)) {
        const std::size_t equals = item.rfind('=');
        if (equals == std::string_view::npos) continue;
        std::string_view file = item.substr(0, equals), system = item.substr(equals + 1);
        while (!file.empty() && file.back() == ' ') file.remove_suffix(1);
        while (!system.empty() && system.front() == ' ') system.remove_prefix(1);
        if (AnsiUppercase(file) == wanted) return std::string(system);
    }
    return {};
}

bool ReadInParallel(const Options& options, const std::filesystem::path& fileName) {
    const std::string wanted = AnsiUppercase(FileNameText(fileName));
    for (std::string_view item : ListItems(options.ParallelVersions))
        if (AnsiUppercase(item) == wanted) return true;
    return false;
}

void SetReadInParallel(Options& options, const std::filesystem::path& fileName, bool on) {
    const std::string name = FileNameText(fileName);
    const std::string wanted = AnsiUppercase(name);
    std::string list;
    for (std::string_view item : ListItems(options.ParallelVersions)) {
        if (AnsiUppercase(item) == wanted) continue;
        if (!list.empty()) list += '|';
        list += item;
    }
    if (on && !name.empty()) {
        if (!list.empty()) list += '|';
        list += name;
    }
    options.ParallelVersions = list;
}

std::vector<std::filesystem::path> ParallelVersionFiles(const Options& options,
                                                        const std::vector<VersionEntry>& catalogue,
                                                        const std::filesystem::path& current) {
    std::vector<std::filesystem::path> files;
    if (options.ParallelVersions.empty()) return files;
    for (const VersionEntry& v : catalogue)
        if (v.Path() != current && ReadInParallel(options, v.FileName)) files.push_back(v.Path());
    return files;
}

std::string TitleAsStored(std::string_view title) { return ProfileFile::StoredForm(title); }

Options ReadOptions(const ProfileFile& file) { return ReadRecord<Options>(file); }

WindowPlacement ReadWindowPlacement(const ProfileFile& file) { return ReadRecord<WindowPlacement>(file); }

DisplayFont ReadDisplayFont(const ProfileFile& file) { return ReadRecord<DisplayFont>(file); }

void SaveSettings(ProfileFile& file, const Options& options) { WriteRecord(file, options); }

void CompleteSettings(ProfileFile& file, const Options& options) { WriteRecord(file, options, true); }

void SaveWindowPlacement(ProfileFile& file, const WindowPlacement& placement) { WriteRecord(file, placement); }

}  // namespace oramiq
