#include "engine/references/reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
    EXPECT_EQ(SplitReference(W1251("Ин3:16–18")).VerseToText, "18");
    EXPECT_EQ(SplitReference(W1251("Ин3:16—18")).VerseToText, "18");
    EXPECT_EQ(SplitReference("x3:16-18").VerseToText, "18");
}

TEST(ReferenceRoutines, BookPartOfNamesKeepsBlanks) {
    EXPECT_EQ(ExtractBookPart(W1251("1 Царств")), W1251("1 Царств"));
    EXPECT_EQ(ExtractChapter("1"), "");
    EXPECT_EQ(ExtractChapter("13:4"), "3");
    EXPECT_EQ(StripSpaces(" a b\t c\xA0"), "ab\tc\xA0");
}

TEST(CanonicalReference, SingleVerseAndRange) {
    EXPECT_EQ(CanonicalReference("Jn", 3, 16, 16), "Jn 3:16");
    EXPECT_EQ(CanonicalReference("Jn", 3, 16, 18), "Jn 3:16-18");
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
    std::mt19937 rng(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string ref(rng() % (round % 100 == 0 ? 100000 : 64), '\0');
        for (char& c : ref) c = static_cast<char>(rng() % 4 == 0 ? "0123456789:,-\x96\x97 "[rng() % 16] : rng() % 256);
        const ReferenceParts p = SplitReference(ref);
        for (const std::string* digits : {&p.ChapterText, &p.VerseFromText, &p.VerseToText})
            ASSERT_TRUE(std::all_of(digits->begin(), digits->end(), [](char c) { return c >= '0' && c <= '9'; }));
        ASSERT_EQ(p.BookText.find(' '), std::string::npos);
        if (!p.BookText.empty()) {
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
