#include "engine/references/find_book.h"

#include <gtest/gtest.h>

#include "support/sample_books.h"

namespace oramiq {
namespace {

using testing::MakeBooks;
using testing::RussianBooks;

TEST(FindBook, AbbreviationExactNamePrefixWithoutCase) {
    const BookTable books = RussianBooks();
    struct Case {
        const char* text;
        int book;
    };
    const Case cases[] = {
        {"Ин", 4},                // abbreviation
        {"ин", -1},               // case counts for the abbreviation, and no name begins with ИН
        {"иоа", 4},               // the name's beginning, without regard to case
        {"ИОАН", 4}, {"Ис", 2},   // Исход's name begins with Ис before Исаия's abbreviation is tried
        {"1Цар", 3}, {"1Ц", -1},  // neither the abbreviation nor the name's beginning: the name has a blank
        {"1", 3},                 // the name 1 Царств begins with 1
        {"1Кор", 5}, {"Откр", 7}, {"Мф", -1}, {"", -1}, {"help", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindBook(books, W1251(c.text)), c.book) << c.text;
}

TEST(FindBook, BlanksInTheAbbreviationDoNotCount) {
    const BookTable books = MakeBooks({{1, "Первая", " 1 Пр"}, {2, "", ""}});
    EXPECT_EQ(FindBook(books, W1251("1Пр")), 1);
    EXPECT_EQ(FindBook(books, ""), 2);  // an empty text equals an empty abbreviation
}

TEST(FindBook, CyrillicCaseIncludesYo) {
    const BookTable books = MakeBooks({{1, "Ёлка", "Ёл"}});
    EXPECT_EQ(FindBook(books, W1251("ёлк")), 1);
}

}  // namespace
}  // namespace oramiq
