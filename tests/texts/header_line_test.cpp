/*
 * Checks how a header line is cut into a key and two values.
 */
#include "texts/header_line.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

TEST(SplitHeaderLine, WorkedCases) {
    struct Case {
        const char* line;
        const char* key;
        const char* value1;
        const char* value2;
    };
    // The key runs from "#" to the first "=", and the rest is cut at its first comma. Without a
    // comma all of it goes to the second value. Without "=" the key is empty and the "#" stays in
    // the text, so "#a,b" gives "#a" and "b".
    const Case cases[] = {
        {"#1=Genesis,Gen", "1", "Genesis", "Gen"},
        {"#TITLE=Version,", "TITLE", "Version", ""},
        {"#TITLE=Version", "TITLE", "", "Version"},
        {"#Font=Arial,12", "Font", "Arial", "12"},
        {"#12=Genesis, Gen", "12", "Genesis", " Gen"},  // nothing is trimmed
        {"#5=x,y,z", "5", "x", "y,z"},
        {"#note", "", "", "#note"},
        {"#a,b", "", "#a", "b"},
        {"#x=1", "x", "", "1"},
        {"#=ab,c", "", "ab", "c"},  // "=" right after "#": empty key
        {"#k=a=b,c=d", "k", "a=b", "c=d"},
        {"#abc", "", "", "#abc"},  // four characters, no "="
    };
    for (const auto& c : cases) {
        const auto parts = SplitHeaderLine(c.line);
        // Stops the test here, since the lines below dereference the result.
        ASSERT_TRUE(parts) << c.line;
        EXPECT_EQ(parts->Key, c.key) << c.line;
        EXPECT_EQ(parts->Value1, c.value1) << c.line;
        EXPECT_EQ(parts->Value2, c.value2) << c.line;
    }
}

TEST(SplitHeaderLine, LinesShorterThanFourCharactersCarryNothing) {
    EXPECT_FALSE(SplitHeaderLine("#=1"));
    EXPECT_FALSE(SplitHeaderLine(""));
}

}  // namespace
}  // namespace oramiq
