/*
 * Checks how options, window placement, font and the lists of versions go between memory and an
 * INI file. The Read functions take each key on its own and fall back to that key's default, while
 * the Save functions change values in place and leave foreign lines alone. Some keys enter the
 * file only once they differ from their default, and CompleteSettings adds just what is lacking.
 * The later tests cover the two lists inside [Text], which name versions by file name without
 * regard to case. Most checks compare the bytes on disk, so line ends, order and spacing count.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;

// Gives each test a folder of its own. Ini puts bytes in the settings file and IniPath names the
// same file through SettingsFilePath, so a test can write by one and read by the other; a test
// that never calls Ini starts without a file.
class SettingsTest : public ::testing::Test {
protected:
    // A second call within one test replaces the whole file, which the loops over several contents
    // rely on.
    std::filesystem::path Ini(std::string_view bytes) { return dir.Write("pelvar.ini", bytes); }
    std::filesystem::path IniPath() const { return SettingsFilePath(dir.path()); }

    TempDir dir;
};

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
    const ProfileFile file(IniPath());
    const Options options = ReadOptions(file);
    EXPECT_FALSE(options.RollUp);
    EXPECT_TRUE(options.AlwaysOnTop);
    EXPECT_TRUE(options.LiveControls);
    EXPECT_FALSE(options.LoadDefaultText);
    EXPECT_TRUE(options.NoNums && options.AddQuotes && options.AddReference);
    EXPECT_EQ(options.Title, "");
    // The order is left, top, width, height.
    EXPECT_EQ(ReadWindowPlacement(file), (WindowPlacement{80, 80, 480, 280}));
    const DisplayFont font = ReadDisplayFont(file);
    EXPECT_EQ(font.Name, "Verdana");
    EXPECT_EQ(font.Size, 8);
}

TEST_F(SettingsTest, ValuesOfTheWrongFormFallBackPerKey) {
    // Section and key names match in any case. A word where a number belongs gives the default of
    // that key alone, so the good keys beside it still count.
    const ProfileFile file(
        Ini("[window]\r\n"
            "alwaysontop=true\r\n"
            "LIVECONTROLS=0\r\n"
            "RollUp=yes\r\n"
            "AddQuotes=2\r\n"
            "xpos=0x10\r\n"
            "YPos=$10\r\n"
            "Width=ten\r\n"
            "Height=-5\r\n"
            "FontName= \"Times New Roman\" \r\n"
            "FontSize=$C\r\n"));
    const Options options = ReadOptions(file);
    EXPECT_TRUE(options.AlwaysOnTop);
    EXPECT_FALSE(options.LiveControls);
    EXPECT_FALSE(options.RollUp);
    EXPECT_TRUE(options.AddQuotes);
    // Both 0x10 and $10 are hexadecimal for 16. "ten" is no number and gives the default 480,
    // while -5 is a number and comes back unclamped.
    EXPECT_EQ(ReadWindowPlacement(file), (WindowPlacement{16, 16, 480, -5}));
    const DisplayFont font = ReadDisplayFont(file);
    // The blanks around the value and the quotes are stripped; the blanks inside stay.
    EXPECT_EQ(font.Name, "Times New Roman");
    EXPECT_EQ(font.Size, 12);

    // Any number but 0 means on. RollUp shows it because its default is off; AddQuotes=2 above
    // would read as true either way.
    EXPECT_TRUE(ReadOptions(ProfileFile(Ini("[Window]\nRollUp=2\n"))).RollUp);
}

TEST_F(SettingsTest, TheSystemWideKeysAreWrittenOnceTheyDifferFromTheDefaults) {
    ProfileFile file(IniPath());
    EXPECT_EQ(ReadOptions(file).GlobalKeys(), kDefaultGlobalKeys);  // F1, F2, F5, F8
    EXPECT_FALSE(ReadOptions(file).ShowOnPaste);

    Options options;
    // One number holds the key in its low bits and the modifiers above it: 'V' is 86, the two
    // modifiers add 49152, and the file gets 49238.
    options.SetGlobalKey(GlobalKey::Paste, kShortcutCtrl | kShortcutAlt | 'V');
    // Off has to be written as 0, since a key missing from the file reads as its default.
    options.SetGlobalKey(GlobalKey::Refresh, 0);  // off
    options.ShowOnPaste = true;
    SaveSettings(file, options);
    const std::string written = ReadAll(IniPath());
    EXPECT_NE(written.find("PasteHotKey=49238\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("RefreshHotKey=0\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("ShowWindowOnPaste=1\r\n"), std::string::npos) << written;
    // Help still has its default and no line in the file, so none is added.
    EXPECT_EQ(written.find("HelpHotKey"), std::string::npos) << written;
    EXPECT_EQ(ReadOptions(file), options);

    // Back to the defaults: the keys that stand in the file say so.
    SaveSettings(file, Options{});
    EXPECT_EQ(ReadOptions(file), Options{});
    EXPECT_NE(ReadAll(IniPath()).find("RefreshHotKey=116\r\n"), std::string::npos);

    // A value no key can be gives the default.
    const ProfileFile odd(Ini("[Window]\nHelpHotKey=-1\nPasteHotKey=70000\nRefreshHotKey=ten\nPrefsHotKey=$70\n"));
    // The order is help, paste, refresh, prefs. $70 is a good value, 112, so prefs ends up with
    // the same key as help: reading does not sort out duplicates, only ChooseGlobalKey does.
    EXPECT_EQ(ReadOptions(odd).GlobalKeys(), (GlobalKeys{112, 113, 116, 112}));
}

TEST_F(SettingsTest, CompletingWritesOnlyTheOptionsTheFileLacks) {
    // Nothing there: the eight options, as a save writes them.
    ProfileFile fresh(IniPath());
    CompleteSettings(fresh, Options{});
    const std::string created = ReadAll(IniPath());
    // A full save after completing must change no byte, so both agree on keys, order and form.
    SaveSettings(fresh, Options{});
    EXPECT_EQ(ReadAll(IniPath()), created);

    // Some there, in forms of their own: they stay; the others are added.
    Options options;
    options.RollUp = true;
    options.Title = "T";
    // NoNumbers is the older name of NoNums. Its line counts as having the option, so no NoNums
    // line may be added beside it.
    ProfileFile file(Ini("[window]\nalwaysontop = 2\nNoNumbers=0\n"));
    CompleteSettings(file, options);
    const std::string completed = ReadAll(IniPath());
    // A search backwards from position 0 can match only at the start, so this checks that the old
    // lines still open the file untouched.
    EXPECT_EQ(completed.rfind("[window]\nalwaysontop = 2\nNoNumbers=0\n", 0), 0U) << completed;
    EXPECT_FALSE(file.ValueExists("Window", "NoNums"));
    // The added lines take the bare newline this file uses; with a carriage return the search
    // would fail.
    EXPECT_NE(completed.find("RollUp=1\n"), std::string::npos) << completed;
    EXPECT_NE(completed.find("Title=T\n"), std::string::npos) << completed;
    EXPECT_EQ(completed.find("HotKey"), std::string::npos) << completed;

    // All there: the file is not written at all.
    file.SetContentWriter([](std::FILE*, std::string_view) { return false; });
    EXPECT_NO_THROW(CompleteSettings(file, Options{}));
    EXPECT_EQ(ReadAll(IniPath()), completed);
}

TEST(Options, AKeyChosenForOneActionIsTakenFromTheActionThatHadIt) {
    Options options;
    // Help takes 116 and refresh, which had it, drops to 0, which is off, so no two actions share
    // a key.
    options.ChooseGlobalKey(GlobalKey::Help, 116);  // F5, the rescan's
    EXPECT_EQ(options.GlobalKeys(), (GlobalKeys{116, 113, 0, 119}));

    // The key an action has, chosen again, leaves it there.
    options.ChooseGlobalKey(GlobalKey::Help, 116);
    EXPECT_EQ(options.GlobalKeys(), (GlobalKeys{116, 113, 0, 119}));
    // A combination with a modifier is another key than the bare one.
    options.ChooseGlobalKey(GlobalKey::Paste, kShortcutCtrl | 116);
    // The whole number is compared, modifiers included, so help keeps the bare 116.
    EXPECT_EQ(options.GlobalKeys(), (GlobalKeys{116, kShortcutCtrl | 116, 0, 119}));
}

TEST_F(SettingsTest, SaveSettingsWritesTheEightKeysInOrder) {
    ProfileFile file(IniPath());
    Options options;
    options.AlwaysOnTop = false;
    options.LoadDefaultText = true;
    options.RollUp = true;
    options.AddReference = false;
    options.Title = W1251("Синодальный перевод");
    SaveSettings(file, options);
    // The global keys are at their defaults and so do not appear. A new file gets carriage return
    // and newline, and the title is stored in Windows-1251.
    EXPECT_EQ(ReadAll(IniPath()), W1251("[Window]\r\n"
                                        "AlwaysOnTop=0\r\n"
                                        "LiveControls=1\r\n"
                                        "RollUp=1\r\n"
                                        "NoNums=1\r\n"
                                        "AddQuotes=1\r\n"
                                        "AddReference=0\r\n"
                                        "[Text]\r\n"
                                        "LoadDefaultText=1\r\n"
                                        "Title=Синодальный перевод\r\n"));

    // The placement keys belong to [Window], so they go in at the end of that section and not at
    // the end of the file. A negative position is kept as it is.
    SaveWindowPlacement(file, {10, -20, 500, 22});
    EXPECT_EQ(ReadAll(IniPath()), W1251("[Window]\r\n"
                                        "AlwaysOnTop=0\r\n"
                                        "LiveControls=1\r\n"
                                        "RollUp=1\r\n"
                                        "NoNums=1\r\n"
                                        "AddQuotes=1\r\n"
                                        "AddReference=0\r\n"
                                        "XPos=10\r\n"
                                        "YPos=-20\r\n"
                                        "Width=500\r\n"
                                        "Height=22\r\n"
                                        "[Text]\r\n"
                                        "LoadDefaultText=1\r\n"
                                        "Title=Синодальный перевод\r\n"));
}

TEST_F(SettingsTest, EachOptionRoundTripsOnItsOwn) {
    // Gives options that differ from the defaults in exactly one field, so a key that is forgotten
    // or swapped with another cannot hide behind the rest.
    const auto flip = [](bool Options::*field) {
        Options options;
        options.*field = !(options.*field);
        return options;
    };
    Options titled;
    titled.Title = W1251("Новый завет");
    for (const Options& options : {flip(&Options::RollUp), flip(&Options::AlwaysOnTop), flip(&Options::LiveControls),
                                   flip(&Options::LoadDefaultText), flip(&Options::NoNums), flip(&Options::AddQuotes),
                                   flip(&Options::AddReference), titled}) {
        // Without this the lines of the previous round would still be in the file, and a key that
        // failed to be written could go unnoticed.
        std::filesystem::remove(IniPath());
        ProfileFile file(IniPath());
        SaveSettings(file, options);
        EXPECT_EQ(ReadOptions(file), options);
    }
    ProfileFile file(IniPath());
    SaveWindowPlacement(file, {1, 2, 3, 4});
    EXPECT_EQ(ReadWindowPlacement(file), (WindowPlacement{1, 2, 3, 4}));
}

TEST_F(SettingsTest, UnknownLinesSurviveAnyNumberOfSaves) {
    const std::string before =
        "; hand-written notes\n"
        "[Window]\n"
        "Height = 300\n"
        "FontName=Arial\n"
        "Colour=blue\n"
        "AlwaysOnTop=1\n"
        "junk line\n"
        "\n"
        "[Plugins]\n"
        "Path=C:\\x\n"
        "[Text]\n"
        "Title=\"Old\"\n"
        "Extra=1\n";
    ProfileFile file(Ini(before));
    Options options = ReadOptions(file);
    EXPECT_EQ(options.Title, "Old");
    options.AlwaysOnTop = false;
    // The first round adds the missing keys; the later ones must find them and add nothing twice.
    for (int save = 0; save < 3; ++save) {
        SaveSettings(file, options);
        SaveWindowPlacement(file, {5, 6, 700, 22});
    }
    // A known key is changed where it stands, with its own spacing ("Height = 22"), though the
    // quotes around Title go. New keys follow the last filled line of their section, before the
    // blank line that parts it from [Plugins].
    EXPECT_EQ(ReadAll(IniPath()),
              "; hand-written notes\n"
              "[Window]\n"
              "Height = 22\n"
              "FontName=Arial\n"
              "Colour=blue\n"
              "AlwaysOnTop=0\n"
              "junk line\n"
              "LiveControls=1\n"
              "RollUp=0\n"
              "NoNums=1\n"
              "AddQuotes=1\n"
              "AddReference=1\n"
              "XPos=5\n"
              "YPos=6\n"
              "Width=700\n"
              "\n"
              "[Plugins]\n"
              "Path=C:\\x\n"
              "[Text]\n"
              "Title=Old\n"
              "Extra=1\n"
              "LoadDefaultText=0\n");
}

// NoNums is the key; an older file with only NoNumbers keeps its choice.
TEST_F(SettingsTest, NoNumsFallsBackToNoNumbers) {
    struct Case {
        const char* lines;
        bool expected;
    };
    // NoNumbers is asked only when there is no NoNums line at all; with neither, the default is
    // true.
    const Case cases[] = {
        {"NoNumbers=0\n", false},
        {"NoNumbers=1\nNoNums=0\n", false},
        {"NoNumbers=0\nNoNums=1\n", true},
        {"NoNums=0\n", false},
        {"NoNums=word\nNoNumbers=0\n", true},  // NoNums stands, though unreadable
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ProfileFile file(Ini(std::string("[Window]\n") + c.lines));
        EXPECT_EQ(ReadOptions(file).NoNums, c.expected);
    }

    ProfileFile file(Ini("[Window]\nNoNumbers=0\n"));
    // Reading takes the choice from NoNumbers and saving writes it under NoNums too, leaving the
    // old line in place.
    SaveSettings(file, ReadOptions(file));
    EXPECT_NE(ReadAll(IniPath()).find("NoNumbers=0\n"), std::string::npos);
    EXPECT_NE(ReadAll(IniPath()).find("NoNums=0\n"), std::string::npos);
    EXPECT_FALSE(ReadOptions(file).NoNums);
}

}  // namespace
}  // namespace oramiq

namespace oramiq {
namespace {

TEST_F(SettingsTest, AVersionsNumberingIsNamedByItsFileInAnyCase) {
    // The value is a list of file=numbering pairs parted by bars. Blanks around the parts are
    // dropped, and a piece without an equals sign or without a file name matches nothing.
    const ProfileFile file(Ini("[Text]\r\nNumbering= web.txn = NRSVA | KJV.TXN=KJV|broken|=Synodal\r\n"));
    const Options options = ReadOptions(file);
    EXPECT_EQ(NumberingNamedFor(options, "web.txn"), "NRSVA");
    EXPECT_EQ(NumberingNamedFor(options, "WEB.TXN"), "NRSVA");
    EXPECT_EQ(NumberingNamedFor(options, "kjv.txn"), "KJV");
    // Only the last part of a path is compared, so the folder a version lies in makes no
    // difference.
    EXPECT_EQ(NumberingNamedFor(options, "/some/folder/kjv.txn"), "KJV");
    EXPECT_EQ(NumberingNamedFor(options, "rst.txn"), "");
    EXPECT_EQ(NumberingNamedFor(options, "broken"), "");
    EXPECT_EQ(NumberingNamedFor(Options{}, "web.txn"), "");
}

TEST_F(SettingsTest, TheNumberingKeyIsWrittenOnlyOnceSet) {
    ProfileFile file(IniPath());
    SaveSettings(file, Options{});
    EXPECT_EQ(ReadAll(IniPath()).find("Numbering"), std::string::npos);

    Options options;
    options.Numbering = "web.txn=NRSVA";
    SaveSettings(file, options);
    // The value has an equals sign of its own, so reading it back must split the line at the first
    // one only.
    EXPECT_NE(ReadAll(IniPath()).find("Numbering=web.txn=NRSVA\r\n"), std::string::npos);
    EXPECT_EQ(ReadOptions(file), options);

    // Emptied again: the key that stands in the file says so.
    SaveSettings(file, Options{});
    // As with the global keys, a line already there is emptied rather than left with the old
    // value.
    EXPECT_NE(ReadAll(IniPath()).find("Numbering=\r\n"), std::string::npos);
    EXPECT_EQ(ReadOptions(file), Options{});
}

}  // namespace
}  // namespace oramiq

namespace oramiq {
namespace {

TEST_F(SettingsTest, TheParallelVersionsAreNamedByTheirFilesAndAbsentOnesStay) {
    // Written by hand: blanks, another case, an empty piece.
    const ProfileFile file(Ini("[Text]\r\nParallelVersions= web.txn | KJV.TXN||gone.txn\r\n"));
    Options options = ReadOptions(file);
    EXPECT_TRUE(ReadInParallel(options, "WEB.txn"));
    EXPECT_TRUE(ReadInParallel(options, "/some/folder/kjv.txn"));
    EXPECT_FALSE(ReadInParallel(options, "rst.txn"));
    EXPECT_FALSE(ReadInParallel(Options{}, "web.txn"));

    // Ticking and unticking touch one name; a version not installed now
    // (gone.txn) keeps its place.
    const struct {
        const char* file;
        bool on;
        const char* list;
    } steps[] = {
        {"Web.TXN", false, "KJV.TXN|gone.txn"},        {"rst.txn", true, "KJV.TXN|gone.txn|rst.txn"},
        {"rst.txn", true, "KJV.TXN|gone.txn|rst.txn"}, {"kjv.txn", false, "gone.txn|rst.txn"},
        {"missing.txn", false, "gone.txn|rst.txn"},
    };
    for (const auto& step : steps) {
        SetReadInParallel(options, step.file, step.on);
        EXPECT_EQ(options.ParallelVersions, step.list) << step.file;
    }
}

TEST_F(SettingsTest, AFileWithoutParallelVersionsIsWrittenBackAsItWas) {
    const std::string before =
        "[Window]\r\nAlwaysOnTop=1\r\nLiveControls=1\r\nRollUp=0\r\nNoNums=1\r\nAddQuotes=1\r\nAddReference=1\r\n"
        "[Text]\r\nLoadDefaultText=0\r\nTitle=\r\n";
    ProfileFile file(Ini(before));
    Options options = ReadOptions(file);
    EXPECT_EQ(options.ParallelVersions, "");
    SaveSettings(file, options);
    // An empty list adds no ParallelVersions line, so an older file comes back byte for byte.
    EXPECT_EQ(ReadAll(IniPath()), before);

    SetReadInParallel(options, "web.txn", true);
    SaveSettings(file, options);
    EXPECT_NE(ReadAll(IniPath()).find("[Text]\r\nLoadDefaultText=0\r\nTitle=\r\nParallelVersions=web.txn\r\n"),
              std::string::npos);
    EXPECT_EQ(ReadOptions(file), options);
}

}  // namespace
}  // namespace oramiq

namespace oramiq {
namespace {

TEST_F(SettingsTest, TheVersionsReadInParallelAreTheInstalledOnesBesidesTheOneInUse) {
    Options options;
    options.ParallelVersions = "b.txn|gone.txn|A.TXN";
    // The list names b.txn before A.TXN and the catalogue has two b.txn in different folders,
    // which tells catalogue order from list order and file names from paths.
    const std::vector<VersionEntry> catalogue = {{"A", "a.txn", "/texts"},
                                                 {"B", "b.txn", "/texts"},
                                                 {"C", "c.txn", "/texts"},
                                                 {"B", "b.txn", "/home/texts"}};
    using Files = std::vector<std::filesystem::path>;
    // In the catalogue's order; the version in use never.
    EXPECT_EQ(ParallelVersionFiles(options, catalogue, "/texts/c.txn"),
              (Files{"/texts/a.txn", "/texts/b.txn", "/home/texts/b.txn"}));
    // Versions are chosen by file name, but the one in use is left out by its full path, so the
    // b.txn in the other folder stays.
    EXPECT_EQ(ParallelVersionFiles(options, catalogue, "/texts/b.txn"), (Files{"/texts/a.txn", "/home/texts/b.txn"}));
    EXPECT_EQ(ParallelVersionFiles(Options{}, catalogue, "/texts/c.txn"), Files{});
}

}  // namespace
}  // namespace oramiq
