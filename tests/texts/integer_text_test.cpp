/*
 * Checks the two readers of integers: a strict one for runs of digits, and a looser one that also
 * takes a sign, a leading blank and, on request, hexadecimal prefixes. Both return no value,
 * rather than a default, for text they refuse.
 */
#include "texts/integer_text.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

TEST(IntegerText, DigitRunsOfAReference) {
    EXPECT_EQ(ParseDigits("16"), 16);
    EXPECT_EQ(ParseDigits("016"), 16);
    EXPECT_EQ(ParseDigits("2147483647"), 2147483647);
    EXPECT_EQ(ParseDigits("99999999999"), std::nullopt);  // beyond 32 bits: ignored, not clamped
    EXPECT_EQ(ParseDigits(""), std::nullopt);
    EXPECT_EQ(ParseDigits("1a"), std::nullopt);
}

TEST(IntegerText, WholeNumbersAsTheSystemConversionReadsThem) {
    struct Case {
        const char* text;
        HexPrefixes hex;
        std::optional<int> expected;
    };
    // Blanks may lead but not follow. Decimals must fit a signed 32-bit integer, whereas
    // hexadecimal may fill all 32 bits and is then read as signed: $FFFFFFFF is -1, and $100000000
    // needs a 33rd bit. Leading zeros do not count towards that limit. The lowest value is written
    // as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"14", HexPrefixes::Rejected, 14},
        {" 14", HexPrefixes::Rejected, 14},
        {"-3", HexPrefixes::Rejected, -3},
        {"+3", HexPrefixes::Rejected, 3},
        {"14pt", HexPrefixes::Rejected, std::nullopt},
        {"14 ", HexPrefixes::Rejected, std::nullopt},
        {"", HexPrefixes::Rejected, std::nullopt},
        {" ", HexPrefixes::Rejected, std::nullopt},
        {"-", HexPrefixes::Rejected, std::nullopt},
        {"0x10", HexPrefixes::Rejected, std::nullopt},
        {"0x10", HexPrefixes::Accepted, 16},
        {"0X1f", HexPrefixes::Accepted, 31},
        {"$10", HexPrefixes::Accepted, 16},
        {"$", HexPrefixes::Accepted, std::nullopt},
        {"0xg", HexPrefixes::Accepted, std::nullopt},
        {"ten", HexPrefixes::Accepted, std::nullopt},
        {"2147483647", HexPrefixes::Rejected, 2147483647},
        {"-2147483648", HexPrefixes::Rejected, -2147483647 - 1},
        {"2147483648", HexPrefixes::Rejected, std::nullopt},
        {"99999999999999999999", HexPrefixes::Rejected, std::nullopt},
        {"$FFFFFFFF", HexPrefixes::Accepted, -1},
        {"$100000000", HexPrefixes::Accepted, std::nullopt},
        {"$00000000010", HexPrefixes::Accepted, 16},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text, c.hex), c.expected) << "'" << c.text << "'";
}

}  // namespace
}  // namespace oramiq
