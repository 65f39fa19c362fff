/*
 * Pins down the rules of a bounded number field and of the verse pair built from two of them,
 * where the first verse sets the minimum of the last.
 */
#include "engine/window/lookup_selection.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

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
    // The result tells whether the value had to move, not whether the minimum was taken: 3 is
    // stored, yet the call returns false.
    EXPECT_FALSE(s.SetMinimum(3));
    EXPECT_EQ(s.Minimum(), 3);
    EXPECT_EQ(s.Value(), 20);
    EXPECT_FALSE(s.SetMinimum(500));  // the maximum itself is no minimum
    EXPECT_EQ(s.Minimum(), 3);
    s.SetValue(2);
    EXPECT_EQ(s.Value(), 3);
}

TEST(LookupSelection, TheLastVerseFollowsTheFirst) {
    LookupSelection sel;
    sel.SetVerse2(5);
    sel.SetVerse1(20);
    EXPECT_EQ(sel.Verse2().Value(), 20);
    // Lowering the first verse only lowers the minimum, so the last verse keeps the 20 it was
    // pushed to.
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
