/*
 * Checks where the user's settings and texts belong on Windows, and that the test for a writable
 * folder really works there. The second test uses Cyrillic folder names, which a narrow path in
 * the system's code page could lose.
 */
#include "platform/user_dirs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "support/temp_dir.h"

namespace oramiq {
namespace {

using testing::TempDir;

TEST(UserDirsWindows, UnderTheRoamingApplicationData) {
    const std::filesystem::path config = UserConfigDirectory();
    ASSERT_FALSE(config.empty());
    EXPECT_EQ(config.filename(), L"Oramiq");
    EXPECT_TRUE(std::filesystem::is_directory(config.parent_path())) << config;
    EXPECT_EQ(UserDataDirectory(), config / L"Texts");
}

TEST(UserDirsWindows, WritabilityIsTriedInFoldersOfAnyName) {
    TempDir dir;
    const std::filesystem::path cyrillic = dir.path() / std::filesystem::u8path("Тексты Библии");
    ASSERT_TRUE(std::filesystem::create_directory(cyrillic));
    EXPECT_TRUE(IsWritableDirectory(cyrillic));
    // Writability is tried by creating a file, which must be gone again afterwards.
    EXPECT_TRUE(std::filesystem::is_empty(cyrillic)) << "the probe file stayed behind";
    EXPECT_FALSE(IsWritableDirectory(cyrillic / L"нет такой"));
}

}  // namespace
}  // namespace oramiq
