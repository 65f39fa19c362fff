/*
 * Checks which entry of a version list a user starts on for a given language code, and which
 * titles count as Cyrillic. Version() turns a UTF-8 title into Windows-1251 and leaves the third
 * field empty, so the results here hang on the title and the language alone. The expected values
 * are indexes into the list handed in.
 */
#include "texts/starting_version.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

VersionEntry Version(std::string_view utf8Title, const char* file) { return VersionEntry{W1251(utf8Title), file, {}}; }

TEST(StartingVersion, RussianUsersOpenOnTheFirstRussianTextOthersOnTheFirstListed) {
    // Two Russian titles stand at 2 and 3, so an answer of 2 shows that the first of them wins.
    const std::vector<VersionEntry> englishFirst = {
        Version("World English Bible", "web.txn"), Version("King James", "kjv.txn"),
        Version("Синодальный перевод", "rst.txn"), Version("Современный перевод", "srp.txn")};
    struct Case {
        std::string_view language;
        std::size_t expected;
    };
    // The code has to be exactly "ru", in either case: the longer "rus" and the shorter "r" both
    // fall back to index 0.
    for (const Case& c :
         {Case{"ru", 2}, Case{"RU", 2}, Case{"en", 0}, Case{"uk", 0}, Case{"", 0}, Case{"rus", 0}, Case{"r", 0}}) {
        EXPECT_EQ(StartingVersion(englishFirst, c.language), c.expected) << "language \"" << c.language << "\"";
    }
}

TEST(StartingVersion, WithoutARussianTextTheFirstIsKept) {
    const std::vector<VersionEntry> versions = {Version("World English Bible", "web.txn"), Version("", "empty.txn"),
                                                Version("Luther 1912", "luther.txn")};
    EXPECT_EQ(StartingVersion(versions, "ru"), 0u);
    EXPECT_EQ(StartingVersion({Version("Синодальный", "rst.txn")}, "en"), 0u);
}

TEST(HasCyrillicTitle, AnyCyrillicLetterOfTheCodePageCounts) {
    EXPECT_TRUE(HasCyrillicTitle(Version("Синодальный перевод", "a.txn")));
    // In Windows-1251 ё (B8) and Ё (A8) lie outside the unbroken run from А to я (C0 to FF), so a
    // check of that run alone would miss them.
    EXPECT_TRUE(HasCyrillicTitle(Version("ё", "a.txn")));
    EXPECT_TRUE(HasCyrillicTitle(Version("Ё", "a.txn")));
    EXPECT_TRUE(HasCyrillicTitle(Version("RST (я)", "a.txn")));
    EXPECT_FALSE(HasCyrillicTitle(Version("World English Bible", "a.txn")));
    EXPECT_FALSE(HasCyrillicTitle(Version("«Bible» — 1912 №", "a.txn")));  // punctuation of the code page only
    EXPECT_FALSE(HasCyrillicTitle(Version("", "a.txn")));
}

}  // namespace
}  // namespace oramiq
