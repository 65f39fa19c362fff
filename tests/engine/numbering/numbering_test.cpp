// The numbering systems and the verse mapping between them, on the verses
// where the Synodal and the English (KJV) numberings part.
#include "engine/numbering/numbering.h"

#include <gtest/gtest.h>

#include "engine/references/book_names.h"

namespace oramiq {
namespace {

// The book number that the counts and MapVerse take, looked up from the OSIS name so that no test
// depends on the order of the books.
int Book(std::string_view osis) { return KnownBookByOsis(osis); }

TEST(Numbering, SystemsAreFoundByNameInAnyCase) {
    ASSERT_NE(FindNumberingSystem("Synodal"), nullptr);
    // Pointers are compared, not names: every spelling must lead to the same system object.
    EXPECT_EQ(FindNumberingSystem("synodal"), FindNumberingSystem("SYNODAL"));
    EXPECT_EQ(FindNumberingSystem("kjva")->Name(), "KJVA");
    // The whole name must match; a beginning of it, like the empty name, finds nothing.
    EXPECT_EQ(FindNumberingSystem("Synod"), nullptr);
    EXPECT_EQ(FindNumberingSystem(""), nullptr);
}

TEST(Numbering, ChaptersAndVersesDifferWhereTheNumberingsPart) {
    const NumberingSystem& synodal = *FindNumberingSystem("Synodal");
    const NumberingSystem& kjv = *FindNumberingSystem("KJV");
    EXPECT_EQ(synodal.ChapterCount(Book("Ps")), 151);
    EXPECT_EQ(kjv.ChapterCount(Book("Ps")), 150);
    EXPECT_EQ(synodal.VerseCount(Book("3John"), 1), 15);
    EXPECT_EQ(kjv.VerseCount(Book("3John"), 1), 14);
    // The three verses that close Romans stand in the Synodal text as 14:24-26 and in the KJV as
    // 16:25-27, so chapter 14 ends at 26 in the one and chapter 16 at 27 in the other.
    EXPECT_EQ(synodal.VerseCount(Book("Rom"), 14), 26);
    EXPECT_EQ(kjv.VerseCount(Book("Rom"), 16), 27);
    EXPECT_EQ(kjv.VerseCount(Book("Tob"), 1), 0);  // no deuterocanon
    EXPECT_EQ(kjv.ChapterCount(Book("Tob")), 0);
    // A chapter past the last, or a negative book, counts 0 verses, so callers may ask without
    // checking the range first.
    EXPECT_EQ(kjv.VerseCount(Book("Ps"), 151), 0);
    EXPECT_EQ(kjv.VerseCount(-1, 1), 0);
}

TEST(Numbering, VersesMapBetweenSynodalAndKjv) {
    const NumberingSystem& syn = *FindNumberingSystem("Synodal");
    const NumberingSystem& kjv = *FindNumberingSystem("KJV");
    const int ps = Book("Ps"), rom = Book("Rom"), john3 = Book("3John");
    struct Case {
        const NumberingSystem& from;
        int book, chapter, verse;
        const NumberingSystem& to;
        // Book, chapter, first and last verse in the numbering of `to`. One verse may become a
        // span: Synodal Psalm 22:1 gives {ps, 23, 0, 1}, where verse 0 is the heading, while KJV
        // 23:1 gives back the single verse {ps, 22, 1, 1}.
        VerseSpan expected;
    };
    // clang-format off
    const Case cases[] = {
        {syn, ps, 22, 1, kjv, {ps, 23, 0, 1}},     // the shepherd psalm, its heading with its first verse
        {kjv, ps, 23, 1, syn, {ps, 22, 1, 1}},
        {syn, ps, 50, 3, kjv, {ps, 51, 1, 1}},     // the penitential psalm
        {kjv, ps, 51, 1, syn, {ps, 50, 3, 3}},
        {syn, ps, 9, 22, kjv, {ps, 10, 1, 1}},     // one Greek psalm, two Hebrew ones
        {syn, john3, 1, 15, kjv, {john3, 1, 14, 14}},
        {syn, rom, 14, 24, kjv, {rom, 16, 25, 25}},
        {kjv, rom, 16, 27, syn, {rom, 14, 26, 26}},
        {syn, Book("John"), 3, 16, kjv, {Book("John"), 3, 16, 16}},
        {syn, ps, 22, 1, syn, {ps, 22, 1, 1}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(MapVerse(c.from, c.book, c.chapter, c.verse, c.to), c.expected)
            << c.from.Name() << " " << c.chapter << ":" << c.verse;
}

}  // namespace
}  // namespace oramiq
