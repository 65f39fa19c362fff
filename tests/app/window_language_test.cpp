/*
 * Checks how the window's language follows from the chosen setting and the user's own language,
 * and how that choice is kept in the settings file. The first test feeds a table of pairs straight
 * to WindowLanguage. The second saves one Options object three times into the same file, so each
 * save works on what the one before left there.
 */
#include "app/window_language.h"

#include <gtest/gtest.h>

#include "app/profile_file.h"
#include "app/settings.h"
#include "support/temp_dir.h"

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;

TEST(WindowLanguage, TheSettingOverridesTheUsersLanguageItFollowsOtherwise) {
    const struct {
        const char* chosen;
        const char* user;
        const char* window;
    } cases[] = {
        {"", "ru", "ru"},     {"", "en", "en"},   {"", "", "ru"},  // no language named: the program's own
        {"", "de", "en"},     {"", "uk", "en"},   {"en", "ru", "en"},
        {" EN ", "ru", "en"}, {"Ru", "en", "ru"}, {"fr", "ru", "ru"},  // a language the window lacks is no choice
        {"", "EN", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowLanguage(c.chosen, c.user), c.window) << c.chosen << "/" << c.user;
}

TEST(WindowLanguage, TheLanguageIsKeptUnderProgramOnlyOnceChosen) {
    TempDir dir;
    ProfileFile file(dir.path() / "pelvar.ini");
    Options options;
    SaveSettings(file, options);
    // find gives npos when the key is nowhere in the raw bytes, so this checks the file itself and
    // not what ReadOptions makes of it.
    EXPECT_EQ(ReadAll(file.Path()).find("Language"), std::string::npos) << "a file that never chose one holds none";
    options.Language = "en";
    SaveSettings(file, options);
    EXPECT_NE(ReadAll(file.Path()).find("[Program]\r\nLanguage=en\r\n"), std::string::npos) << ReadAll(file.Path());
    EXPECT_EQ(ReadOptions(file).Language, "en");
    options.Language.clear();  // back to the user's: the key stays, empty
    SaveSettings(file, options);
    EXPECT_EQ(ReadOptions(file).Language, "");
}

}  // namespace
}  // namespace oramiq
