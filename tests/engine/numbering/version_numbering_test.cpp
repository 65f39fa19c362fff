// A version's numbering system, found from its own chapters and verses: the
// whole Synodal text, small versions written here, and the rule's tie-breaks.
#include "engine/numbering/version_numbering.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/references/book_names.h"
#include "support/temp_dir.h"

namespace oramiq {
namespace {

using testing::TempDir;

// A version file (UTF-8 text here) with the given books, each of one or more
// chapters of so many verses.
struct FixtureBook {
    const char* name;
    std::vector<int> verses;  // of chapters 1, 2, ...
};

std::string VersionText(std::initializer_list<FixtureBook> books) {
    std::string text = "#TITLE=Проба,\n";
    int n = 0;
    for (const FixtureBook& b : books) text += "#" + std::to_string(++n) + "=" + b.name + "\n";
    n = 0;
    for (const FixtureBook& b : books) {
        ++n;
        for (std::size_t k = 0; k < b.verses.size(); ++k) {
            text += "<" + std::to_string(n) + ">" + std::to_string(k + 1) + "\n";
            for (int v = 1; v <= b.verses[k]; ++v) text += std::to_string(v) + "\tстих\n";
        }
    }
    return text;
}

std::string_view NumberingOf(const TempDir& dir, std::initializer_list<FixtureBook> books) {
    const NumberingFit fit = ReadVersionNumbering(dir.WriteVersion("v.txn", VersionText(books)));
    return fit.System != nullptr ? fit.System->Name() : "";
}

TEST(VersionNumbering, SmallVersionsFollowTheSystemTheirVersesFit) {
    TempDir dir;
    const std::vector<int> synodalRomans{32, 29, 31, 25, 21, 23, 25, 39, 33, 21, 36, 21, 14, 26, 33, 24};
    const std::vector<int> englishRomans{32, 29, 31, 25, 21, 23, 25, 39, 33, 21, 36, 21, 14, 23, 33, 27};
    const std::vector<int> synodalTobit{22, 14, 17, 21, 22, 18, 17, 21, 6, 13, 18, 22, 18, 15};
    const std::vector<int> kjvaTobit{22, 14, 17, 21, 22, 17, 18, 21, 6, 12, 19, 22, 18, 15};
    // Romans 14 and 16 part the Synodal numbering from the English ones, 3
    // John the KJV from the NRSV, Tobit the Synodal from the KJVA.
    EXPECT_EQ(NumberingOf(dir, {{"Римлянам,Рим", synodalRomans}, {"Товит,Тов", synodalTobit}}), "Synodal");
    // Without the deuterocanon still Synodal: SWORD's SynodalProt would not
    // be mapped.
    EXPECT_EQ(NumberingOf(dir, {{"Римлянам,Рим", synodalRomans}}), "Synodal");
    EXPECT_EQ(NumberingOf(dir, {{"Romans,Rom", englishRomans}, {"3 John,3John", {14}}}), "KJV");
    EXPECT_EQ(NumberingOf(dir, {{"Romans,Rom", englishRomans}, {"3 John,3John", {15}}}), "NRSV");
    EXPECT_EQ(NumberingOf(dir, {{"3 John,3John", {14}}, {"Tobit,Tob", kjvaTobit}}), "KJVA");
    // One chapter off the Synodal counts still finds the Synodal numbering.
    std::vector<int> offByOne = synodalTobit;
    ++offByOne[0];
    EXPECT_EQ(NumberingOf(dir, {{"Римлянам,Рим", synodalRomans}, {"Товит,Тов", offByOne}}), "Synodal");
}

TEST(VersionNumbering, EqualFitsGoToTheFewerMissingBooksThenThePreferredSystem) {
    TempDir dir;
    // Jude has 25 verses everywhere: the 66-book systems lack the fewest
    // chapters, and of them KJV comes first.
    EXPECT_EQ(NumberingOf(dir, {{"Jude,Jude", {25}}}), "KJV");
}

TEST(VersionNumbering, AVersionFarFromEverySystemOrWithoutKnownBooksHasNone) {
    TempDir dir;
    EXPECT_EQ(NumberingOf(dir, {{"Бытие,Быт", {2, 1}}, {"Исход,Исх", {1}}}), "");
    EXPECT_EQ(NumberingOf(dir, {{"Бытие,Быт", {31, 1}}, {"Исход,Исх", {5}}}), "");   // one of three agrees
    EXPECT_NE(NumberingOf(dir, {{"Бытие,Быт", {31, 25}}, {"Исход,Исх", {1}}}), "");  // two of three
    const NumberingFit fit = ReadVersionNumbering(dir.WriteVersion("v.txn", VersionText({{"Нечто,Нч", {3}}})));
    EXPECT_EQ(fit.System, nullptr);
    EXPECT_EQ(ClosestNumbering({}).System, nullptr);
}

TEST(VersionNumbering, TheSynodalTextIsSynodal) {
    if (!std::filesystem::exists(testing::SharedText())) GTEST_SKIP() << "no shared Synodal text";
    const NumberingFit fit = ReadVersionNumbering(testing::SharedText());
    ASSERT_NE(fit.System, nullptr);
    EXPECT_EQ(fit.System->Name(), "Synodal");
    RecordProperty("DifferingChapters", fit.DifferingChapters);
    EXPECT_LT(fit.DifferingChapters, 20);
}

}  // namespace
}  // namespace oramiq
