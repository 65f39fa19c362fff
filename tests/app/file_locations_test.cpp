#include "app/file_locations.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

TEST(LocateFiles, PortableCopyKeepsEverythingBesideTheProgram) {
    const FileLocations where = LocateFiles("/opt/oramiq", true, "/home/u/.config/oramiq", "/home/u/.local/share/oramiq");
    EXPECT_EQ(where.SettingsFile, std::filesystem::path("/opt/oramiq/pelvar.ini"));
    EXPECT_EQ(where.TextDirectories, std::vector<std::filesystem::path>{"/opt/oramiq"});
    EXPECT_EQ(where.DocumentDirectory, std::filesystem::path("/opt/oramiq"));
}

TEST(LocateFiles, ASystemWideInstallUsesTheUsersFolders) {
    const FileLocations where = LocateFiles("/usr/lib/oramiq", false, "/home/u/.config/oramiq", "/home/u/.local/share/oramiq");
    EXPECT_EQ(where.SettingsFile, std::filesystem::path("/home/u/.config/oramiq/pelvar.ini"));
    EXPECT_EQ(where.TextDirectories,
              (std::vector<std::filesystem::path>{"/usr/lib/oramiq", "/home/u/.local/share/oramiq"}));
    EXPECT_EQ(where.DocumentDirectory, std::filesystem::path("/usr/lib/oramiq"));

    // Without a home folder there is nowhere else: the program directory it is.
    EXPECT_EQ(LocateFiles("/usr/lib/oramiq", false, "", "").SettingsFile,
              std::filesystem::path("/usr/lib/oramiq/pelvar.ini"));
}

}  // namespace
}  // namespace oramiq
