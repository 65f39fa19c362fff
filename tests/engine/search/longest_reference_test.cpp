/*
 * Checks a list with one reference for each book in a version, joined from the book's last chapter
 * and the largest verse count among its chapters, so the verse named need not exist. Two tests
 * fill the contents by hand; the third reads the shared text and is skipped where that file is
 * absent.
 */
#include "engine/search/longest_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/sample_books.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::MakeBooks;

std::vector<std::string> Utf8(const std::vector<std::string>& references) {
    std::vector<std::string> out;
    for (const auto& r : references) out.push_back(Windows1251ToUtf8(r));
    return out;
}

TEST(LongestReferences, EachBookWithItsLastChapterAndItsMostVerses) {
    const BookTable books = MakeBooks({{1, "Бытие", "Быт"}, {20, "Притчи", "Притч"}, {66, "Откровение", "Откр"}});
    VersionContents contents;
    contents.Add(1, 1, 31);
    // Add takes book, chapter and verse count. Chapter 50 is the last and has 26 verses, but
    // chapter 1 has 31, so the entry becomes 50:31.
    contents.Add(1, 50, 26);
    // The longest chapter is not the last one, and its verses outnumber the
    // chapter's number.
    contents.Add(20, 8, 36);
    contents.Add(20, 10, 32);
    contents.Add(20, 31, 31);
    contents.Add(66, 22, 21);

    EXPECT_EQ(Utf8(LongestReferences(books, contents)),
              (std::vector<std::string>{"Быт 50:31", "Притч 31:36", "Откр 22:21"}));
}

TEST(LongestReferences, BooksWithoutChaptersInTheVersionAreLeftOut) {
    const BookTable books = MakeBooks({{1, "Бытие", "Быт"}, {2, "Исход", "Исх"}});
    VersionContents contents;
    contents.Add(2, 3, 5);
    EXPECT_EQ(Utf8(LongestReferences(books, contents)), std::vector<std::string>{"Исх 3:5"});
    EXPECT_TRUE(LongestReferences(books, VersionContents()).empty());
}

TEST(LongestReferences, TheWholeSynodalTextHasTheWellKnownLongestChapters) {
    const std::filesystem::path file = testing::SharedText();
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the whole text is not there: no " << file.string();
    BookTable books;
    LoadBookTable(books, file);
    const std::vector<std::string> references = Utf8(LongestReferences(books, ReadVersionContents(file)));
    ASSERT_FALSE(references.empty());
    // Psalm 118 (119 in other numberings) has 176 verses; the Psalter ends at 151.
    EXPECT_NE(std::find(references.begin(), references.end(), "Пс 151:176"), references.end());
    // Genesis ends at chapter 50, while the 67 verses are those of chapter 24.
    EXPECT_EQ(references.front(), "Быт 50:67");
}

}  // namespace
}  // namespace oramiq
