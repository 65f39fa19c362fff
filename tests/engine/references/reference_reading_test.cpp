// Which reading a look-up takes: the program's own notation while it reads
// the whole text and finds a passage, the citation reader's otherwise.
#include "engine/references/reference_reading.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/passages/passage_retrieval.h"
#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "engine/versions/open_version.h"
#include "support/citation_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

TEST(ReferenceReading, TheNotationHoldsWhileItReadsEverythingAndFindsThePassage) {
    const BookTable books = testing::CitationBookTable();
    const VersionContents contents = testing::CitationContents();
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {"Ин 3:16-18", true},
        {"Ин 3:16–18", true},  // an en dash is a range dash like the hyphen
        {"Ин3:16", true},
        {"иоан 3:16", true},  // a name beginning: Иоанна
        {"И н 3 : 1 6", true},
        {"Ин 3, 16", true},
        {"Ин 3", true},
        {"Ин 3:16-99", true},
        {"Ин", true},
        {"", true},
        {"ver", false},                  // no book: left to the reader, which finds nothing (below)
        {"Евангелие от Иоанна", false},  // no book as the notation reads it
        {"Иоанна", true},
        {"Исх 2:1", true},
        {"Ин. 3:16", false},  // no book: "Ин."
        {"Ин 30:1", false},   // no such chapter
        {"Ин 3:37", false},   // no such verse
        {"Ин 3.16", false},   // '.' between chapter and verse
        {"Ин 3:16, 18", false},
        {"Ин 3:16-4:2", false},
        {"Ин 3:16 и далее", false},
        {"Ис 6:8", false},  // Исаия's abbreviation, which Исход's name begins
        {"Иуд 3", false},   // two books share "Иуд"
        {"Ин\t3:16", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotationReadingHolds(ParseReference(W1251(c.text), books), books, contents), c.holds) << c.text;

    const CitationReader reader(books, contents);
    EXPECT_TRUE(ChooseReading(W1251("Ин 3:16"), reader).Notation);
    const ReferenceReading list = ChooseReading(W1251("Ин 3:16, 18"), reader);
    EXPECT_FALSE(list.Notation);
    EXPECT_EQ(list.Passages.size(), 2u);
    // Words alone: the citation reader's when it finds a passage.
    EXPECT_FALSE(ChooseReading(W1251("сто третий псалом"), reader).Notation);
    EXPECT_TRUE(ChooseReading(W1251("Евангелие от Иоанна"), reader).Notation);
    EXPECT_TRUE(ChooseReading(W1251("ver"), reader).Notation);
    // Neither reads it: the notation's reading, and with it the look-up's message.
    EXPECT_TRUE(ChooseReading(W1251("Быт 51:1"), reader).Notation);
}

// The reference a look-up writes back reads, on Enter, as the same book and
// chapter, in every version at hand: also where two books share an
// abbreviation (the Synodal header gives "Иуд" to Иудифь and to Иуда).
TEST(ReferenceReading, EveryBooksWrittenReferenceReadsBackAsThatBook) {
    testing::TempDir dir;
    std::vector<std::filesystem::path> versions = {
        dir.Write("cite.txn", testing::CitationVersionFile()),
        std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "versions" / "synodal_excerpt.txn"};
    if (std::filesystem::exists(testing::SharedText())) versions.push_back(testing::SharedText());
    for (const auto& file : versions) {
        BookTable books;
        LoadBookTable(books, file);
        const std::shared_ptr<const OpenVersion> version = OpenVersion::Open(file);
        const VersionContents& contents = version->Contents();
        const CitationReader reader(books, contents);
        int checked = 0;
        for (int n : books.Books()) {
            for (int k = 1; k <= contents.LastChapter(n); ++k) {
                const int verses = contents.VerseCount(n, k);
                if (verses == 0) continue;
                const PassageLookup written = LookupPassage(*version, n, k, verses, verses);
                ASSERT_TRUE(written.Found);
                const ReferenceReading reading = ChooseReading(written.CanonicalRef, reader);
                int book = 0, chapter = 0;
                if (reading.Notation) {
                    book = reading.Typed.Book;
                    chapter = reading.Typed.Chapter.value_or(0);
                } else {
                    ASSERT_FALSE(reading.Passages.empty()) << Windows1251ToUtf8(written.CanonicalRef);
                    book = reading.Passages.front().Book;
                    chapter = reading.Passages.front().Chapter;
                }
                EXPECT_EQ(book, n) << file.filename() << ": " << Windows1251ToUtf8(written.CanonicalRef);
                EXPECT_EQ(chapter, k) << file.filename() << ": " << Windows1251ToUtf8(written.CanonicalRef);
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << file.filename();
    }
}

TEST(VersionContents, ChaptersAsALookUpFindsThem) {
    testing::TempDir dir;
    const auto file = dir.WriteVersion("v.txn",
                                       "#1=Бытие,Быт\n"
                                       "<1>1\n1\ta\n2\tb\n"
                                       "<1>10\n1\ta\n"
                                       "<1>2\n1\ta\n2\tb\n\n3\tc\n"  // an empty line ends the chapter
                                       "<1>2\n1\tx\n"                // a second marker: the first counts
                                       "<01>3\n1\ta\n"               // no look-up finds "<1>3" here
                                       "<2>1\n");                    // a chapter without verses
    const VersionContents c = ReadVersionContents(file);
    EXPECT_EQ(c.VerseCount(1, 1), 2);
    EXPECT_EQ(c.VerseCount(1, 10), 1);
    EXPECT_EQ(c.VerseCount(1, 2), 2);
    EXPECT_EQ(c.VerseCount(1, 3), 0);
    EXPECT_EQ(c.VerseCount(2, 1), 0);
    EXPECT_EQ(c.LastChapter(1), 10);
    EXPECT_FALSE(c.HasOneChapter(1));
    EXPECT_EQ(c.VerseCount(-1, 1) + c.VerseCount(1, -1) + c.VerseCount(101, 1), 0);
}

}  // namespace
}  // namespace oramiq
