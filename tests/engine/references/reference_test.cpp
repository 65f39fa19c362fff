/*
 * Tests how a typed Bible reference is cut into book, chapter and verses, how references are
 * written from numbers, and that both directions agree. SplitReference is checked first on its
 * text parts alone, with fixed and then random input; ParseReference adds the book's number from a
 * table and the converted numbers; the last test sends passages through the writer and back
 * through the reader. Literals are UTF-8 and mostly pass through W1251, because the tested
 * routines take Windows-1251 bytes.
 */
#include "engine/references/reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "engine/references/reference_reading.h"
#include "support/citation_version.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

TEST(SplitReference, TypedForms) {
    struct Case {
        const char* ref;
        const char* book;
        const char* chapter;
        const char* from;
        const char* to;
    };
    // The first character goes to the book even when it is a digit: "13:4" gives book "1", chapter
    // "3", verse "4", and "12" gives book "1", chapter "2". In ":5" the colon is the book and
    // still separates, so the one 5 is read as chapter and as first verse. "Ин3-5" has no first
    // verse, and its 5 becomes the last verse. Leading zeros survive, as in "016", since the parts
    // are texts, not numbers.
    const Case cases[] = {
        {"1Кор13:4-7", "1Кор", "13", "4", "7"},
        {"Ин 3, 16", "Ин", "3", "16", ""},
        {"И н 3 : 1 6", "Ин", "3", "16", ""},
        {"Ин3-5", "Ин", "3", "", "5"},
        {"Ин3:x:16", "Ин", "3", "", ""},
        {"13:4", "1", "3", "4", ""},
        {"0Кор1", "", "1", "", ""},
        {"12", "1", "2", "", ""},
        {"Ин3:16-016", "Ин", "3", "16", "016"},
        {"", "", "", "", ""},
        {"   ", "", "", "", ""},
        {"help", "help", "", "", ""},
        {"Ин\t3:16", "Ин\t", "3", "16", ""},  // a TAB is no blank
        {":5", ":", "5", "5", ""},
        {"Быт 1, 1", "Быт", "1", "1", ""},
    };
    for (const auto& c : cases) {
        const ReferenceParts p = SplitReference(W1251(c.ref));
        EXPECT_EQ(p.BookText, W1251(c.book)) << c.ref;
        EXPECT_EQ(p.ChapterText, c.chapter) << c.ref;
        EXPECT_EQ(p.VerseFromText, c.from) << c.ref;
        EXPECT_EQ(p.VerseToText, c.to) << c.ref;
    }
}

TEST(SplitReference, EnAndEmDashesAreRangeDashesLikeTheHyphen) {
    // In UTF-8 each of these dashes takes three bytes; W1251 makes them the single bytes 0x96 and
    // 0x97.
    EXPECT_EQ(SplitReference(W1251("Ин3:16–18")).VerseToText, "18");
    EXPECT_EQ(SplitReference(W1251("Ин3:16—18")).VerseToText, "18");
    EXPECT_EQ(SplitReference("x3:16-18").VerseToText, "18");
}

TEST(ReferenceRoutines, BookPartOfNamesKeepsBlanks) {
    EXPECT_EQ(ExtractBookPart(W1251("1 Царств")), W1251("1 Царств"));
    EXPECT_EQ(ExtractChapter("1"), "");
    EXPECT_EQ(ExtractChapter("13:4"), "3");
    // Only the plain blank is removed: the TAB and the no-break space 0xA0 stay where they were.
    EXPECT_EQ(StripSpaces(" a b\t c\xA0"), "ab\tc\xA0");
}

TEST(CanonicalReference, SingleVerseAndRange) {
    EXPECT_EQ(CanonicalReference("Jn", 3, 16, 16), "Jn 3:16");
    EXPECT_EQ(CanonicalReference("Jn", 3, 16, 18), "Jn 3:16-18");
    // A last verse below the first is written as given, neither swapped nor dropped. Only equal
    // verses shorten to a single one.
    EXPECT_EQ(CanonicalReference("Jn", 3, 16, 10), "Jn 3:16-10");
}

TEST(CanonicalReference, VersesWithinAndAcrossChapters) {
    EXPECT_EQ(CanonicalVerses(3, 16, 3, 16), "3:16");
    EXPECT_EQ(CanonicalVerses(3, 16, 3, 18), "3:16-18");
    EXPECT_EQ(CanonicalVerses(3, 36, 4, 2), "3:36-4:2");
    EXPECT_EQ(CanonicalVerses(3, 2, 4, 2), "3:2-4:2");  // the same verse number in the next chapter
}

}  // namespace
}  // namespace oramiq

namespace oramiq {
namespace {

// References of any length and any bytes: the parts keep their shapes.
TEST(SplitReference, AnyBytesAnyLength) {
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 rng(2024);
    for (int round = 0; round < 3000; ++round) {
        // Every hundredth round may reach 99,999 bytes, the others at most 63; zero is possible in
        // both.
        std::string ref(rng() % (round % 100 == 0 ? 100000 : 64), '\0');
        // About a quarter of the bytes come from the sixteen characters of the notation, so that
        // digits and separators meet often; the rest take any value, NUL included.
        for (char& c : ref) c = static_cast<char>(rng() % 4 == 0 ? "0123456789:,-\x96\x97 "[rng() % 16] : rng() % 256);
        const ReferenceParts p = SplitReference(ref);
        for (const std::string* digits : {&p.ChapterText, &p.VerseFromText, &p.VerseToText})
            ASSERT_TRUE(std::all_of(digits->begin(), digits->end(), [](char c) { return c >= '0' && c <= '9'; }));
        ASSERT_EQ(p.BookText.find(' '), std::string::npos);
        if (!p.BookText.empty()) {
            // A digit may stand only at the start of a book's text, as in "1Кор", so the look for
            // digits begins at index 1.
            ASSERT_EQ(p.BookText.find_first_of("0123456789", 1), std::string::npos);
        }
        ASSERT_LE(p.BookText.size(), ref.size());
    }
}

TEST(IsWholeReference, TheNotationAndNothingElse) {
    struct Case {
        const char* text;  // blanks already removed
        bool whole;
    };
    // These texts skip W1251, so the dashes are given as raw bytes. Their literals are cut in two
    // because a hex escape would otherwise swallow the digits of "18". A separator needs a number
    // after it: "Ин3:" and "Ин3:16-" fail, while the empty text passes.
    const Case cases[] = {
        {"Ин3:16-18", true},
        {"Ин3:16\x96"
         "18",
         true},
        {"Ин3:16\x97"
         "18",
         true},
        {"1Кор13,4", true},
        {"Ин3-5", true},
        {"Ин", true},
        {"Ин3", true},
        {"", true},
        {"Ин3:", false},
        {"Ин3:16-", false},
        {"Ин3:16;17", false},
        {"Ин3:16-18-20", false},
        {"Ин3:16Мф", false},
        {"Ин3:16\x96", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWholeReference(c.text), c.whole) << c.text;
    // The dashes it takes are those SplitReference reads a last verse after.
    for (const char* dash : {"-", "\x96", "\x97"})
        EXPECT_EQ(SplitReference(std::string("Ин3:16") + dash + "18").VerseToText, "18");
}

}  // namespace
}  // namespace oramiq

namespace oramiq {
namespace {

// The typed text is read once into its value: the parts as typed, the book
// they name and the numbers, and what the reading of a look-up asks of it.
TEST(ParseReference, TheValueOfATypedText) {
    const BookTable books = testing::CitationBookTable();
    struct Case {
        const char* text;
        int book;
        std::optional<int> chapter, verse1, verse2;
        bool withLastVerse, whole, numbered, namesVerses;
    };
    const std::optional<int> none;
    // Without a typed last verse, Verse2 repeats Verse1 and WithLastVerse stays false: "Ин3:16"
    // gives 16, 16, false. A chapter of 99999999999 gets no value, yet Numbered remains true. Book
    // -1 means that no book was recognised, which leaves the numbers readable, as in "Xyz 3:16".
    const Case cases[] = {
        {"Ин 3:16-18", 11, 3, 16, 18, true, true, true, true},
        {"Ин3:16", 11, 3, 16, 16, false, true, true, true},
        {"Ин3:16-016", 11, 3, 16, 16, true, true, true, true},  // the texts differ
        {"Ин 3", 11, 3, none, none, false, true, true, false},
        {"Ин3-5", 11, 3, none, 5, true, true, true, true},
        {"1Кор13:4", 14, 13, 4, 4, false, true, true, true},
        {"Ин 99999999999:1", 11, none, 1, 1, false, true, true, true},  // too long to convert
        {"Ин 3:16, 18", 11, 3, 16, 16, false, false, true, true},       // a list: not the notation whole
        {"Евангелие от Иоанна", -1, none, none, none, false, true, false, false},
        {"иоан 3:16", 11, 3, 16, 16, false, true, true, true},  // a name's beginning
        {"Мф3:16", 9, 3, 16, 16, false, true, true, true},
        {"Xyz 3:16", -1, 3, 16, 16, false, true, true, true},
    };
    for (const Case& c : cases) {
        const TypedReference typed = ParseReference(W1251(c.text), books);
        EXPECT_EQ(typed.Parts.BookText, SplitReference(W1251(c.text)).BookText) << c.text;
        EXPECT_EQ(typed.Book, c.book) << c.text;
        EXPECT_EQ(typed.Chapter, c.chapter) << c.text;
        EXPECT_EQ(typed.Verse1, c.verse1) << c.text;
        EXPECT_EQ(typed.Verse2, c.verse2) << c.text;
        EXPECT_EQ(typed.WithLastVerse, c.withLastVerse) << c.text;
        EXPECT_EQ(typed.Whole, c.whole) << c.text;
        EXPECT_EQ(typed.Numbered, c.numbered) << c.text;
        EXPECT_EQ(typed.NamesVerses(), c.namesVerses) << c.text;
        EXPECT_FALSE(typed.Blank) << c.text;
    }
    EXPECT_TRUE(ParseReference("  ", books).Blank);
    EXPECT_TRUE(ParseReference("", books).Whole);
}

// Every form the one writer gives a passage or a list of them reads back as
// the same passages, by the reading a look-up gives it.
TEST(ReferenceWriter, EveryWrittenFormReadsBackAsItsPassages) {
    const BookTable books = testing::CitationBookTable();
    const VersionContents contents = testing::CitationContents();
    const CitationReader reader(books, contents);
    struct Case {
        std::vector<CitedPassage> passages;
        const char* written;
        const char* title;
    };
    // A passage is book, first chapter and verse, last chapter and verse. Within one chapter the
    // writer joins by a comma and leaves the chapter out; a new chapter or book follows a
    // semicolon, and the book is repeated only when it changes: "1Кор 8:1,10; 10:23; Рим 5:9".
    const Case cases[] = {
        {{{11, 3, 16, 3, 16}}, "Ин 3:16", "Иоанна 3:16"},
        {{{11, 3, 16, 3, 18}}, "Ин 3:16-18", "Иоанна 3:16-18"},
        {{{1, 1, 31, 2, 3}}, "Быт 1:31-2:3", "Бытие 1:31-2:3"},
        {{{11, 3, 16, 3, 18}, {11, 3, 20, 3, 21}}, "Ин 3:16-18,20-21", "Иоанна 3:16-18,20-21"},
        {{{14, 8, 1, 8, 1}, {14, 8, 10, 8, 10}, {14, 10, 23, 10, 23}, {13, 5, 9, 5, 9}},
         "1Кор 8:1,10; 10:23; Рим 5:9",
         "1 Коринфянам 8:1,10; 10:23; Римлянам 5:9"},
        {{{11, 3, 36, 4, 2}, {11, 5, 1, 5, 2}}, "Ин 3:36-4:2; 5:1-2", "Иоанна 3:36-4:2; 5:1-2"},
        {{{12, 1, 3, 1, 3}}, "Иуда 1:3", "Иуда 1:3"},  // a shared abbreviation: written by the name
    };
    for (const Case& c : cases) {
        const std::string written = PassageListReference(books, c.passages);
        EXPECT_EQ(Windows1251ToUtf8(written), c.written);
        EXPECT_EQ(Windows1251ToUtf8(PassageListReference(books, c.passages, BookWord::Name)), c.title);
        // Only the form with abbreviations is read back; the form with full names is compared as
        // text alone.
        EXPECT_EQ(ReferencePassages(written, reader), c.passages) << c.written;
        if (c.passages.size() == 1) {
            EXPECT_EQ(PassageReference(books, c.passages.front()), written);
        }
    }
    // The other forms come from the same writer.
    EXPECT_EQ(Windows1251ToUtf8(ChapterReference(books, 1, 2)), "Быт 2");
    EXPECT_EQ(CanonicalReference(BookAbbrev(books, 11), 3, 16, 18), PassageReference(books, {11, 3, 16, 3, 18}));
    // With true as its last argument the range is written even when both verses are equal, where
    // CanonicalReference would give one verse.
    EXPECT_EQ(Windows1251ToUtf8(FormatReference(W1251("Иоанна"), 3, 16, 16, true)), "Иоанна 3:16-16");
    // A verse title read back by the notation names the same verse.
    const TypedReference back = ParseReference(CanonicalReference(BookAbbrev(books, 11), 3, 16, 18), books);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(NotationPassage(back), (CitedPassage{11, 3, 16, 3, 18}));
}

}  // namespace
}  // namespace oramiq
