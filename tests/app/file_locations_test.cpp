/*
 * Checks how the folders for settings, texts, documents and thesauri are chosen. Most tests hand
 * LocateFiles fixed paths and a portable flag and compare the returned FileLocations, so those
 * paths need not exist. The last test goes through LocateProgramFiles, which settles the portable
 * question from the real folder and takes the user's folders from the environment, and then passes
 * the result to CreateUserFolders. The order of the text and thesaurus folders is part of what is
 * checked, because whole vectors are compared.
 */
#include "app/file_locations.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace oramiq {
namespace {

TEST(LocateFiles, PortableCopyKeepsEverythingBesideTheProgram) {
    const FileLocations where =
        LocateFiles("/opt/oramiq", true, "/home/u/.config/oramiq", "/home/u/.local/share/oramiq");
    // The user's folders are passed in above, yet the portable flag outranks them: the settings
    // stay in /opt/oramiq, not in /home/u/.config/oramiq.
    EXPECT_EQ(where.SettingsFile, std::filesystem::path("/opt/oramiq/pelvar.ini"));
    EXPECT_EQ(where.TextDirectories, std::vector<std::filesystem::path>{"/opt/oramiq"});
    EXPECT_EQ(where.DocumentDirectory, std::filesystem::path("/opt/oramiq"));
}

TEST(LocateFiles, ASystemWideInstallUsesTheUsersFolders) {
    const FileLocations where =
        LocateFiles("/usr/lib/oramiq", false, "/home/u/.config/oramiq", "/home/u/.local/share/oramiq");
    EXPECT_EQ(where.SettingsFile, std::filesystem::path("/home/u/.config/oramiq/pelvar.ini"));
    EXPECT_EQ(where.TextDirectories,
              (std::vector<std::filesystem::path>{"/usr/lib/oramiq", "/home/u/.local/share/oramiq"}));
    // Only settings and the user's texts move to the home folder; the document folder stays with
    // the program even in an installed copy.
    EXPECT_EQ(where.DocumentDirectory, std::filesystem::path("/usr/lib/oramiq"));

    EXPECT_EQ(where.UserTextDirectory, std::filesystem::path("/home/u/.local/share/oramiq"));

    // Without a home folder there is nowhere else: the program directory it is.
    EXPECT_EQ(LocateFiles("/usr/lib/oramiq", false, "", "").SettingsFile,
              std::filesystem::path("/usr/lib/oramiq/pelvar.ini"));
}

TEST(LocateFiles, ThePackagesSharedTextsComeBetweenTheProgramsAndTheUsers) {
    const std::filesystem::path shared = "/usr/share/oramiq/texts";
    const FileLocations installed =
        LocateFiles("/usr/lib/oramiq", false, "/home/u/.config/oramiq", "/home/u/.local/share/oramiq", shared);
    EXPECT_EQ(installed.TextDirectories,
              (std::vector<std::filesystem::path>{"/usr/lib/oramiq", shared, "/home/u/.local/share/oramiq"}));
    // Adding the shared folder must not change which folder is the user's own: it remains the last
    // entry of the list, not the package's.
    EXPECT_EQ(installed.UserTextDirectory, std::filesystem::path("/home/u/.local/share/oramiq"));
    EXPECT_EQ(installed.DocumentDirectory, std::filesystem::path("/usr/lib/oramiq"));

    // Without a home folder the shared texts are still read.
    EXPECT_EQ(LocateFiles("/usr/lib/oramiq", false, "", "", shared).TextDirectories,
              (std::vector<std::filesystem::path>{"/usr/lib/oramiq", shared}));

    // A copy the user can write to is portable: it reads its own folder alone.
    const FileLocations portable =
        LocateFiles("/home/u/oramiq", true, "/home/u/.config/oramiq", "/home/u/.local/share/oramiq", shared);
    EXPECT_EQ(portable.TextDirectories, std::vector<std::filesystem::path>{"/home/u/oramiq"});
    EXPECT_TRUE(portable.UserTextDirectory.empty());
}

TEST(LocateFiles, ThesauriAreLookedForBesideTheProgramThenInTheSharedFolders) {
    const std::filesystem::path shared = "/usr/share/oramiq/texts";
#ifdef _WIN32
    const std::vector<std::filesystem::path> system;
#else
    const std::vector<std::filesystem::path> system{"/usr/share/mythes"};
#endif
    // The list is taken by value, so the platform's folders can be appended to the copy; where
    // system is empty the list comes back unchanged.
    const auto expected = [&](std::vector<std::filesystem::path> dirs) {
        dirs.insert(dirs.end(), system.begin(), system.end());
        return dirs;
    };
    // The user's data folder is passed in but is absent from the expected list: unlike texts,
    // thesauri are not looked for there.
    EXPECT_EQ(LocateFiles("/usr/lib/oramiq", false, "/home/u/.config/oramiq", "/home/u/.local/share/oramiq", shared)
                  .ThesaurusDirectories,
              expected({"/usr/lib/oramiq", shared}));
    EXPECT_EQ(LocateFiles("/home/u/oramiq", true, "", "").ThesaurusDirectories, expected({"/home/u/oramiq"}));
}

TEST(LocateProgramFiles, AProgramFolderThatCannotBeWrittenSendsTheUserHome) {
#ifdef _WIN32
    GTEST_SKIP() << "the user's folders come from the shell here, not from the XDG variables";
#else
    const testing::TempDir home;
    // Both variables must be set before LocateProgramFiles runs. They name the parent folders, and
    // the program's own "oramiq" is appended: config becomes config/oramiq.
    const testing::ScopedEnv config("XDG_CONFIG_HOME", (home.path() / "config").string());
    const testing::ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());

    const FileLocations portable = LocateProgramFiles(home.path());
    EXPECT_EQ(portable.SettingsFile, home.path() / "pelvar.ini");
    EXPECT_EQ(portable.TextDirectories, std::vector<std::filesystem::path>{home.path()});
    // A portable copy has no user folder to make, so the call must leave the data folder uncreated
    // although XDG_DATA_HOME names it.
    CreateUserFolders(portable);
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data"));

    // No file can be made in a folder that is not there, not even by root.
    const std::filesystem::path installed = home.path() / "usr" / "lib" / "oramiq";
    const FileLocations where = LocateProgramFiles(installed);
    EXPECT_EQ(where.SettingsFile, home.path() / "config" / "oramiq" / "pelvar.ini");
    EXPECT_EQ(where.TextDirectories, (std::vector<std::filesystem::path>{installed, home.path() / "data" / "oramiq"}));
    EXPECT_EQ(where.DocumentDirectory, installed);
    // Neither user folder exists yet, nor do their parents config and data, so the whole chain has
    // to be created.
    CreateUserFolders(where);
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "config" / "oramiq"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "data" / "oramiq"));
    EXPECT_FALSE(std::filesystem::exists(installed)) << "the program's own folder is no user folder";

    // The shared texts are the package's: the user's folders are made, never
    // theirs.
    const std::filesystem::path shared = home.path() / "usr" / "share" / "oramiq" / "texts";
    CreateUserFolders(
        LocateFiles(installed, false, home.path() / "config" / "oramiq", home.path() / "data" / "oramiq", shared));
    EXPECT_FALSE(std::filesystem::exists(shared));
#endif
}

}  // namespace
}  // namespace oramiq
