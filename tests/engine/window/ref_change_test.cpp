#include "engine/window/ref_change.h"

#include <gtest/gtest.h>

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
TEST(RefChange, SequenceOfTypedReferences) {
    const BookTable books = RussianBooks();
    LookupSelection sel;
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
        const RefChangeResult r = RefChange(W1251(c.ref), books, sel);
        EXPECT_EQ(r.CurrentRef, W1251(c.ref));
        EXPECT_EQ(sel.BookIndex, c.e.bookIndex) << c.ref;
        EXPECT_EQ(sel.Chapter.Value(), c.e.chapter) << c.ref;
        EXPECT_EQ(sel.Verse1().Value(), c.e.verse1) << c.ref;
        EXPECT_EQ(sel.Verse2().Value(), c.e.verse2) << c.ref;
        EXPECT_EQ(Windows1251ToUtf8(r.PassageTitle), c.e.title) << c.ref;
        EXPECT_EQ(r.ApplicationTitle, r.PassageTitle + " - Oramiq");
    }
}

TEST(RefChange, ListPositionFollowsTheBooksTheHeaderNamed) {
    // Books 1 and 3 only: book 3 stands at list position 1.
    const BookTable books = testing::MakeBooks({{1, "Бытие", "Быт"}, {3, "Левит", "Лев"}});
    LookupSelection sel;
    RefChange(W1251("Лев 2:1"), books, sel);
    EXPECT_EQ(sel.BookIndex, 1);
    EXPECT_EQ(Windows1251ToUtf8(RefChange(W1251("Лев 2:1"), books, sel).PassageTitle), "Левит 2:1");
}

}  // namespace
}  // namespace oramiq
