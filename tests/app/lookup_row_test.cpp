#include "app/lookup_row.h"

#include <gtest/gtest.h>

#include "app/tray_tip.h"
#include "engine/references/reference_reading.h"
#include "support/sample_books.h"

namespace oramiq {
namespace {

using testing::RussianBooks;

struct Expected {
    int bookIndex;
    int chapter, verse1, verse2;
    const char* title;
};

// Each case starts from the row the previous case left, as in the window.
TEST(LookupRow, SequenceOfTypedReferences) {
    const BookTable books = RussianBooks();
    LookupRow sel;
    struct Case {
        const char* ref;
        Expected e;
    };
    const Case cases[] = {
        {"1Кор13:4-7", {4, 13, 4, 7, "1 Коринфянам 13:4-7"}},
        {"Ин 3:16", {3, 3, 16, 16, "Иоанна 3:16"}},
        {"Ин3:16-16", {3, 3, 16, 16, "Иоанна 3:16"}},
        {"Ин3:16-016", {3, 3, 16, 16, "Иоанна 3:16-16"}},  // texts differ, so the suffix shows
        {"Ин3:16-10", {3, 3, 16, 16, "Иоанна 3:16-16"}},   // raised to the first verse
        {"Ин3-5", {3, 3, 16, 16, "Иоанна 3:16-16"}},       // 5 is below the first verse's 16
        {"Ин3:2", {3, 3, 2, 2, "Иоанна 3:2"}},             // the minimum falls, then the last verse is set
        {"Ин3-5", {3, 3, 2, 5, "Иоанна 3:2-5"}},           // no first verse: it keeps its value
        {"Ин3:0", {3, 3, 1, 1, "Иоанна 3:1"}},
        {"Ин3:900", {3, 3, 500, 500, "Иоанна 3:500"}},
        {"Ин 99999999999:1", {3, 3, 1, 1, "Иоанна 3:1"}},  // too long: the chapter stays
        {"Мф 5:3", {-1, 5, 3, 3, " 5:3"}},                 // no book: nothing selected
        {"", {-1, 5, 3, 3, " 5:3"}},
        {"help", {-1, 5, 3, 3, " 5:3"}},  // no digits: the spinners stay
        {"13:4", {2, 3, 4, 4, "1 Царств 3:4"}},
    };
    for (const auto& c : cases) {
        const TypedReference typed = ParseReference(W1251(c.ref), books);
        sel.Take(typed, books);
        const std::string title = RowTitle(sel, typed, books);
        EXPECT_EQ(sel.BookIndex, c.e.bookIndex) << c.ref;
        EXPECT_EQ(sel.Chapter.Value(), c.e.chapter) << c.ref;
        EXPECT_EQ(sel.Verse1().Value(), c.e.verse1) << c.ref;
        EXPECT_EQ(sel.Verse2().Value(), c.e.verse2) << c.ref;
        EXPECT_EQ(Windows1251ToUtf8(title), c.e.title) << c.ref;
        EXPECT_EQ(ComposeApplicationTitle(title), title + " - Oramiq");
    }
}

// A look-up without a row reads the text's own passage: what a fresh row
// holds once it took the reference, the whole chapter where no verse was
// typed.  The two readings must not drift apart.
TEST(LookupRow, AFreshRowHoldsTheReferencesOwnPassage) {
    const BookTable books = RussianBooks();
    for (const char* text : {"Ин 3:16-18", "Ин 3", "Ин3:900", "Ин3:0", "Ин3:16-10", "Ин3-5", "Ин 3:500-99999999999",
                             "Ин3:500-7", "Ин 3:499-2", "Мф", "", "13:4", "Ин 99999999999:1", "Ин 3:16-016", "Ин 0"}) {
        const TypedReference typed = ParseReference(W1251(text), books);
        LookupRow fresh;
        fresh.Take(typed, books);
        if (!typed.NamesVerses()) fresh.SetVerse2(kHighestNumber);
        EXPECT_EQ(fresh.Passage(books), NotationPassage(typed)) << text;
    }
}

TEST(LookupRow, ListPositionFollowsTheBooksTheHeaderNamed) {
    // Books 1 and 3 only: book 3 stands at list position 1.
    const BookTable books = testing::MakeBooks({{1, "Бытие", "Быт"}, {3, "Левит", "Лев"}});
    LookupRow sel;
    const TypedReference typed = ParseReference(W1251("Лев 2:1"), books);
    sel.Take(typed, books);
    EXPECT_EQ(sel.BookIndex, 1);
    EXPECT_EQ(Windows1251ToUtf8(RowTitle(sel, typed, books)), "Левит 2:1");
    // The look-up takes the book by its number, and a passage shown puts it
    // back at its position.
    EXPECT_EQ(sel.Passage(books), (CitedPassage{3, 2, 1, 2, 1}));
    LookupRow shown;
    shown.Show({3, 4, 2, 4, 7}, books);
    EXPECT_EQ(shown.BookIndex, 1);
    EXPECT_EQ(shown.Passage(books), (CitedPassage{3, 4, 2, 4, 7}));
}

TEST(SpinEditModel, ClampsAndReadsBadTextAsTheMinimum) {
    SpinEditModel s;
    EXPECT_EQ(s.Value(), 1);
    s.SetValue(0);
    EXPECT_EQ(s.Value(), 1);
    s.SetValue(900);
    EXPECT_EQ(s.Value(), 500);
    s.SetFromText("");
    EXPECT_EQ(s.Value(), 1);
    s.SetFromText("42");
    EXPECT_EQ(s.Value(), 42);
    s.SetFromText("4x");
    EXPECT_EQ(s.Value(), 1);
    s.SetFromText("-7");
    EXPECT_EQ(s.Value(), 1);
}

TEST(SpinEditModel, ANewMinimumTakesEffectOnlyBelowTheMaximum) {
    SpinEditModel s;
    s.SetValue(10);
    EXPECT_TRUE(s.SetMinimum(20));
    EXPECT_EQ(s.Value(), 20);
    EXPECT_FALSE(s.SetMinimum(3));
    EXPECT_EQ(s.Minimum(), 3);
    EXPECT_EQ(s.Value(), 20);
    EXPECT_FALSE(s.SetMinimum(500));  // the maximum itself is no minimum
    EXPECT_EQ(s.Minimum(), 3);
    s.SetValue(2);
    EXPECT_EQ(s.Value(), 3);
}

TEST(LookupRow, TheLastVerseFollowsTheFirst) {
    LookupRow sel;
    sel.SetVerse2(5);
    sel.SetVerse1(20);
    EXPECT_EQ(sel.Verse2().Value(), 20);
    sel.SetVerse1(3);
    EXPECT_EQ(sel.Verse2().Value(), 20);
    EXPECT_EQ(sel.Verse2().Minimum(), 3);
    sel.SetVerse2(1);
    EXPECT_EQ(sel.Verse2().Value(), 3);

    sel.SetVerse2(10);
    sel.SetVerse1(500);  // the minimum may not reach the maximum: the last verse stays below
    EXPECT_EQ(sel.Verse2().Value(), 10);
    EXPECT_EQ(sel.Verse2().Minimum(), 3);
}

}  // namespace
}  // namespace oramiq
