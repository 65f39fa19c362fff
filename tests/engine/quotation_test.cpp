#include "engine/quotation.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

TEST(ShapeQuotation, OptionsAloneAndTogether) {
    const std::string twoVerses = W1251("16\tИбо так 3 раза.\n17\t¶ Ибо не послал.");
    const std::string ref = W1251("Ин 3:16-17");
    struct Case {
        QuotationOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {{true, true, true}, "«Ибо так раза. Ибо не послал.» Ин 3:16-17"},
        {{true, false, false}, " Ибо так раза. Ибо не послал."},  // the first number's blank stays
        {{false, true, false}, "«16\tИбо так 3 раза.\n17\t¶ Ибо не послал.»"},
        {{false, false, true}, "16\tИбо так 3 раза.\n17\t¶ Ибо не послал. Ин 3:16-17"},
        {{false, false, false}, "16\tИбо так 3 раза.\n17\t¶ Ибо не послал."},
    };
    for (const auto& c : cases) EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation(twoVerses, c.options, ref)), c.expected);
}

TEST(ShapeQuotation, CarriageReturnsAndTrailingControls) {
    EXPECT_EQ(ShapeQuotation("1\tA\r\n2\tB\r", {true, false, false}, ""), " A B ");
    EXPECT_EQ(ShapeQuotation("\r\n  x \t\r", {false, true, false}, ""), "\xABx\xBB");
}

TEST(ShapeQuotation, EmptyPaneAndASecondCopy) {
    const std::string ref = W1251("Ин 3:16");
    EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation("", {true, true, true}, ref)), "«» Ин 3:16");
    const std::string first = ShapeQuotation(W1251("16\tИбо так"), {true, true, true}, ref);
    EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation(first, {true, true, true}, ref)), "««Ибо так» Ин :» Ин 3:16");
}

}  // namespace
}  // namespace oramiq
