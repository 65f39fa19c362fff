/*
 * Checks how ShapeQuotation turns a pane's Windows-1251 text into a quotation under three
 * switches: numbers dropped, quotation marks added, reference appended. The tables build one
 * input, run it through combinations of the switches and convert the result to UTF-8, so that a
 * failure prints readable Russian. The later tests feed it line endings, trailing controls, an
 * empty text and its own output.
 */
#include "engine/quotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

// With numbers off, digits inside the verse text go as well: "Ибо так 3 раза." becomes "Ибо так
// раза.", and the line break, the 17 and the paragraph mark shrink to one blank. Quotation marks
// trim that result at the front; without them its leading blank stays.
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

// A list is shown with each passage's reference as a heading line; the
// headings keep their digits with every combination of the options.
TEST(ShapeQuotation, AListKeepsItsHeadingsWithEveryCombinationOfOptions) {
    // The 1 that ends verse 28 is dropped while the 1 of "1Кор" on the next line stays. The
    // closing line break tells the trimming apart: quotation marks remove it, otherwise it stays,
    // as one blank when numbers are off.
    const std::string list = W1251("Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь\r\n");
    const std::vector<std::string> headings = {W1251("Рим 8:28"), W1251("1Кор 13:4-7")};
    const std::string ref = W1251("Рим 8:28; 1Кор 13:4-7");
    struct Case {
        QuotationOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {{true, true, true}, "«Рим 8:28 Притом знаем 1Кор 13:4-7 Любовь» Рим 8:28; 1Кор 13:4-7"},
        {{true, true, false}, "«Рим 8:28 Притом знаем 1Кор 13:4-7 Любовь»"},
        {{true, false, true}, "Рим 8:28 Притом знаем 1Кор 13:4-7 Любовь  Рим 8:28; 1Кор 13:4-7"},
        {{true, false, false}, "Рим 8:28 Притом знаем 1Кор 13:4-7 Любовь "},
        {{false, true, true}, "«Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь» Рим 8:28; 1Кор 13:4-7"},
        {{false, true, false}, "«Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь»"},
        {{false, false, true}, "Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь\r\n Рим 8:28; 1Кор 13:4-7"},
        {{false, false, false}, "Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation(list, c.options, ref, headings)), c.expected)
            << c.options.NoNums << c.options.AddQuotes << c.options.AddReference;
    // A verse line is no heading, though its text were a reference.
    EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation(W1251("3\tРим 8:28"), {true, false, false}, "", headings)), " Рим : ");
}

// A carriage return with its line feed counts as one break, and a lone one as a break too.
TEST(ShapeQuotation, CarriageReturnsAndTrailingControls) {
    EXPECT_EQ(ShapeQuotation("1\tA\r\n2\tB\r", {true, false, false}, ""), " A B ");
    EXPECT_EQ(ShapeQuotation("\r\n  x \t\r", {false, true, false}, ""), "\xABx\xBB");
}

// Shaping a quotation again nests it: the first reference is now plain text, so "Ин 3:16" shrinks
// to "Ин :" inside new quotation marks.
TEST(ShapeQuotation, EmptyPaneAndASecondCopy) {
    const std::string ref = W1251("Ин 3:16");
    EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation("", {true, true, true}, ref)), "«» Ин 3:16");
    const std::string first = ShapeQuotation(W1251("16\tИбо так"), {true, true, true}, ref);
    EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation(first, {true, true, true}, ref)), "««Ибо так» Ин :» Ин 3:16");
}

}  // namespace
}  // namespace oramiq
