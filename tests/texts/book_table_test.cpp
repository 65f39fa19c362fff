/*
 * Loads small version files written to a temporary folder and checks which books the table then
 * holds, in what order and under which names. Headers may come in any order and with gaps; books
 * are listed by number, while positions count from 0 over the books present. The tests also load
 * into a table already filled, since a load must leave nothing of the version before it.
 */
#include "texts/book_table.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

// Goes through the table's own book list, so the result shows order as well as content; names are
// converted to UTF-8 to compare with the literals here.
std::vector<std::string> Names(const BookTable& t) {
    std::vector<std::string> names;
    for (int n : t.Books()) names.push_back(Windows1251ToUtf8(t.Entry(n).Name));
    return names;
}

TEST(LoadBookTable, BooksArePlacedByNumber) {
    TempDir dir;
    // Only the keys 3, 001 and 2 are numbers, so three books remain and the table sorts them as 1,
    // 2, 3.
    const auto file = dir.WriteVersion("v.txn",
                                       "#TITLE=T,\n"
                                       "#3=Левит,Лев\n"
                                       "#Font=Arial,10\n"
                                       "#001=Бытие, Быт\n"  // leading zeros; a blank stays in the abbreviation
                                       "#ab\n"              // too short
                                       "#note without equals sign\n"
                                       "#2=Исход,Исх\n"
                                       "<1>1\n1\tx\n");
    BookTable t;
    LoadBookTable(t, file);
    EXPECT_EQ(t.BookCount(), 3);
    EXPECT_EQ(Names(t), (std::vector<std::string>{"Бытие", "Исход", "Левит"}));
    EXPECT_EQ(t.Entry(1).Abbrev, W1251(" Быт"));
    EXPECT_EQ(BookAbbrev(t, 3), W1251("Лев"));
    for (int pos = 0; pos < 3; ++pos) EXPECT_EQ(t.BookAtPosition(pos), pos + 1);
    // One past the last position and one before the first both give 0, which is no book number.
    EXPECT_EQ(t.BookAtPosition(3), 0);
    EXPECT_EQ(t.BookAtPosition(-1), 0);
}

TEST(LoadBookTable, AReloadShowsOnlyTheNewVersionsBooks) {
    TempDir dir;
    std::string big = "#TITLE=Big,\n";
    // The first version has 11 books more than the second, so leftovers would show at 67 to 77.
    for (int n = 1; n <= 77; ++n)
        big += "#" + std::to_string(n) + "=Book" + std::to_string(n) + ",B" + std::to_string(n) + "\n";
    std::string small = "#TITLE=Small,\n";
    for (int n = 1; n <= 66; ++n)
        small += "#" + std::to_string(n) + "=Small" + std::to_string(n) + ",S" + std::to_string(n) + "\n";
    BookTable t;
    LoadBookTable(t, dir.WriteVersion("big.txn", big + "<1>1\n1\tx\n"));
    EXPECT_EQ(t.BookCount(), 77);
    LoadBookTable(t, dir.WriteVersion("small.txn", small + "<1>1\n1\tx\n"));
    EXPECT_EQ(t.BookCount(), 66);
    EXPECT_EQ(Names(t).back(), "Small66");
    EXPECT_FALSE(t.Has(67));
    EXPECT_EQ(t.Entry(67).Name, "");
}

TEST(LoadBookTable, HeadersThatBreakTheNumberingNeverLeaveTheTable) {
    TempDir dir;
    // Numbers 1 to 100 are the range: 0, 101 and the twenty-digit number are dropped, while 100 is
    // kept.
    const auto file = dir.WriteVersion("v.txn",
                                       "#0=Ноль,Н\n"
                                       "#101=Сто один,С\n"
                                       "#99999999999999999999=Огромный,О\n"
                                       "#5=Пятая,П\n"
                                       "#2=Вторая,В\n"
                                       "#5=Пятая снова,П2\n"  // a repeat replaces, and counts once
                                       "#100=Сотая,Сот\n");   // header only: no body at all
    BookTable t;
    LoadBookTable(t, file);
    EXPECT_EQ(Names(t), (std::vector<std::string>{"Вторая", "Пятая снова", "Сотая"}));
    EXPECT_EQ(t.BookCount(), 3);
    // The books are 2, 5 and 100, so book 5 stands at position 1; an absent or impossible number
    // gives -1.
    EXPECT_EQ(t.PositionOfBook(5), 1);
    EXPECT_EQ(t.PositionOfBook(3), -1);
    EXPECT_EQ(t.PositionOfBook(101), -1);
    // A book without an entry still gets a printable abbreviation made from its number, even
    // outside the range.
    EXPECT_EQ(BookAbbrev(t, 3), W1251("[книга 3]"));
    EXPECT_EQ(BookAbbrev(t, 0), W1251("[книга 0]"));
    EXPECT_EQ(BookAbbrev(t, 70000), W1251("[книга 70000]"));
}

TEST(LoadBookTable, EmptyBinaryAndMissingFiles) {
    TempDir dir;
    BookTable t;
    LoadBookTable(t, dir.Write("empty.txn", ""));
    EXPECT_EQ(t.BookCount(), 0);
    // The length is passed because the text starts with a zero byte, which would otherwise end it;
    // 12 takes in the literal's closing zero. The "#" is not at the start of the line, so no
    // header is read.
    LoadBookTable(t, dir.Write("binary.txn", std::string("\x00\x01\xFF#1=a,b\r\n", 12)));
    EXPECT_EQ(t.BookCount(), 0);
    // Fills the table again, so that the count of 0 after the failed load proves the reset.
    LoadBookTable(t, dir.WriteVersion("one.txn", "#1=Бытие,Быт\n"));
    EXPECT_EQ(t.BookCount(), 1);
    EXPECT_THROW(LoadBookTable(t, dir.path() / "missing.txn"), IoError);
    EXPECT_EQ(t.BookCount(), 0);  // reset before the file was opened
}

TEST(IsAllDigits, DigitsOnlyAndTheEmptyText) {
    // The empty text passes, so a caller that needs a number must check for emptiness itself.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123456789"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits(" 1"));
    EXPECT_FALSE(IsAllDigits("-1"));
}

}  // namespace
}  // namespace oramiq
