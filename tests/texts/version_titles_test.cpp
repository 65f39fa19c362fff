/*
 * Checks that TitlesShared returns one flag for each version, in the order given, and sets it
 * where another version has the same title.
 */
#include "texts/version_titles.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

VersionEntry Version(const char* title, const char* file) { return {title, file, "/texts"}; }

TEST(TitlesShared, OnlyTitlesThatOtherVersionsHaveToo) {
    const std::vector<VersionEntry> versions = {Version("Synodal", "rst.txn"),   Version("WEB", "web.txn"),
                                                Version("Synodal", "rst2.txn"),  Version("", "a.txn"),
                                                Version("synodal", "lower.txn"), Version("", "b.txn")};
    // Entries 0 and 2 share "Synodal", entries 3 and 5 share the empty title. Lower-case "synodal"
    // stays alone, since case counts.
    EXPECT_EQ(TitlesShared(versions), (std::vector<bool>{true, false, true, true, false, true}));
    EXPECT_EQ(TitlesShared({Version("WEB", "web.txn")}), std::vector<bool>{false});
    EXPECT_TRUE(TitlesShared({}).empty());
}

}  // namespace
}  // namespace oramiq
