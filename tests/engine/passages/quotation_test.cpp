#include "engine/passages/quotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A list is shown with each passage's reference as a heading line; the
// headings keep their digits with every combination of the options, and the
// guillemets open before the text, after the heading over it.
TEST(ShapeQuotation, AListKeepsItsHeadingsWithEveryCombinationOfOptions) {
    const std::string list = W1251("Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь\r\n");
    const std::vector<std::string> headings = {W1251("Рим 8:28"), W1251("1Кор 13:4-7")};
    const std::string ref = W1251("Рим 8:28; 1Кор 13:4-7");
    struct Case {
        QuotationOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {{true, true, true}, "Рим 8:28 «Притом знаем 1Кор 13:4-7 Любовь» Рим 8:28; 1Кор 13:4-7"},
        {{true, true, false}, "Рим 8:28 «Притом знаем 1Кор 13:4-7 Любовь»"},
        {{true, false, true}, "Рим 8:28 Притом знаем 1Кор 13:4-7 Любовь  Рим 8:28; 1Кор 13:4-7"},
        {{true, false, false}, "Рим 8:28 Притом знаем 1Кор 13:4-7 Любовь "},
        {{false, true, true}, "Рим 8:28\n«28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь» Рим 8:28; 1Кор 13:4-7"},
        {{false, true, false}, "Рим 8:28\n«28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь»"},
        {{false, false, true}, "Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь\r\n Рим 8:28; 1Кор 13:4-7"},
        {{false, false, false}, "Рим 8:28\n28\tПритом знаем 1\n1Кор 13:4-7\n4\tЛюбовь\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation(list, c.options, ref, headings)), c.expected)
            << c.options.NoNums << c.options.AddQuotes << c.options.AddReference;
    // A selection that starts inside the text, or a passage across chapters
    // whose chapter mark stands inside it, opens with the text.
    EXPECT_EQ(
        Windows1251ToUtf8(ShapeQuotation(W1251("знаем 1\n1Кор 13:4-7\n4\tЛюбовь"), {true, true, false}, ref, headings)),
        "«знаем 1Кор 13:4-7 Любовь»");
    // A verse line is no heading, though its text were a reference.
    EXPECT_EQ(Windows1251ToUtf8(ShapeQuotation(W1251("3\tРим 8:28"), {true, false, false}, "", headings)), " Рим : ");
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

// A right click on a quotation already made copies that quotation again as
// it is, however often, with every combination of the options; a part of it
// selected is copied as it is; once the pane shows something else, that is
// made a quotation afresh.
TEST(QuotationCopy, AQuotationOnShowIsCopiedAgainUnchanged) {
    const std::string passage = W1251("16\tИбо так возлюбил\n17\tИбо не послал");
    const std::vector<std::string> noHeadings;
    const std::string ref = W1251("Ин 3:16-17");
    for (const bool noNums : {false, true})
        for (const bool addQuotes : {false, true})
            for (const bool addReference : {false, true}) {
                const QuotationOptions options{noNums, addQuotes, addReference};
                QuotationCopy copy;
                const std::string first = copy.Make(passage, true, options, ref, noHeadings);
                EXPECT_EQ(first, ShapeQuotation(passage, options, ref));
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(copy.Make(first, true, options, ref, noHeadings), first)
                        << noNums << addQuotes << addReference;
                // Other options chosen meanwhile do not shape it again.
                EXPECT_EQ(copy.Make(first, true, {true, true, true}, ref, noHeadings), first);
                // A part of it, and that part on show afterwards.
                const std::string part = first.substr(1, 5);
                EXPECT_EQ(copy.Make(part, false, options, ref, noHeadings), part);
                EXPECT_EQ(copy.Make(part, true, options, ref, noHeadings), part);
                // The passage shown again is quoted afresh.
                copy.PaneRewritten();
                const std::string verse = W1251("16\tИбо");
                EXPECT_EQ(copy.Make(verse, false, options, ref, noHeadings), ShapeQuotation(verse, options, ref));
            }
}

}  // namespace
}  // namespace oramiq
