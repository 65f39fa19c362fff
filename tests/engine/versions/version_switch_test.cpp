/*
 * Checks how a passage picked in one translation is carried into another. In-memory Russian book
 * tables serve as the source and a small English version file as the target; the result gives the
 * passage under the target's abbreviation, a Russian message on what the target lacks, or both.
 */
#include "engine/versions/version_switch.h"

#include <gtest/gtest.h>

#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

BookTable Books(std::initializer_list<std::pair<const char*, const char*>> books) {
    BookTable table;
    int n = 0;
    for (const auto& [name, abbrev] : books) table.Set(++n, W1251(name), W1251(abbrev));
    return table;
}

TEST(CarryPassageOver, TheSamePassageOrOneLineSayingWhatIsMissing) {
    TempDir dir;
    const auto file =
        dir.WriteVersion("en.txn", "#TITLE=English,\n#1=Genesis,Gen\n#2=Exodus,Exo\n<1>1\n1\tA.\n2\tB.\n");
    const std::shared_ptr<const OpenVersion> english = OpenVersion::Open(file);
    const BookTable russian = Books({{"Бытие", "Быт"}, {"Исход", "Исх"}});
    const BookTable gospels = Books({{"Матфея", "Мф"}});

    // Chapter 1 of the file ends at verse 2, yet 2-5 counts as present.
    CarriedPassage c = CarryPassageOver(russian, 1, 1, 2, 5, W1251("Быт 1:2-5"), *english);
    EXPECT_EQ(c.Book, 1);
    EXPECT_EQ(c.Reference, "Gen 1:2-5");
    EXPECT_EQ(c.Missing, "");

    c = CarryPassageOver(russian, 1, 2, 1, 1, W1251("Быт 2:1"), *english);
    EXPECT_EQ(c.Reference, "Gen 2:1");
    EXPECT_EQ(Windows1251ToUtf8(c.Missing), "В переводе «English» нет места Gen 2:1.");

    // Number 1 is Genesis in the file, so equal numbers alone make no match; Book 0 marks the
    // failure.
    c = CarryPassageOver(gospels, 1, 1, 1, 1, W1251("Мф 1:1"), *english);
    EXPECT_EQ(c.Book, 0);
    EXPECT_EQ(Windows1251ToUtf8(c.Reference), "Мф 1:1");
    EXPECT_EQ(Windows1251ToUtf8(c.Missing), "В переводе «English» нет книги «Матфея».");
}

}  // namespace
}  // namespace oramiq
