/*
 * Checks that chapter markers are written, compared and parsed by their whole numbers.
 */
#include "texts/chapter_marker.h"

#include <gtest/gtest.h>

#include "texts/text_errors.h"

namespace oramiq {
namespace {

TEST(ChapterMarker, OnlyTheWholeNumberMatches) {
    EXPECT_EQ(ChapterMarker(43, 3), "<43>3");
    EXPECT_TRUE(IsMarkerOf("<1>1", "<1>1"));
    // A trailing blank is tolerated when comparing but refused when parsing, as the next test
    // shows.
    EXPECT_TRUE(IsMarkerOf("<1>1 ", "<1>1"));
    // "<1>1" begins "<1>10" too, so a matching prefix is not enough.
    EXPECT_FALSE(IsMarkerOf("<1>10", "<1>1"));
    EXPECT_FALSE(IsMarkerOf("<11>1", "<1>1"));
    EXPECT_FALSE(IsMarkerOf(" <1>1", "<1>1"));
}

TEST(ParseChapterMarker, Numbers) {
    EXPECT_EQ(ParseChapterMarker("<43>3").Book, 43);
    EXPECT_EQ(ParseChapterMarker("<43>3").Chapter, 3);
    EXPECT_THROW(ParseChapterMarker("<43>3 "), ConversionError);
    EXPECT_THROW(ParseChapterMarker("<a>3"), ConversionError);
}

}  // namespace
}  // namespace oramiq
