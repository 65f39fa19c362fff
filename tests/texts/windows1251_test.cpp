/*
 * Checks the conversions between Windows-1251 bytes, UTF-8, UTF-16 and code points, and the
 * upper-casing of Windows-1251 text. The decoding table is compared byte by byte with the
 * operating system's converter, reached through SystemDecode, which has one body for Windows and
 * one for iconv. The other tests need no system converter: they check the casing against pairs of
 * letters, the round trips against the input, and the errors by what their messages mention.
 */
#include "texts/windows1251.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace oramiq {
namespace {

// The system's own decoder of code page 1251 is the reference for our table.
#ifdef _WIN32
char32_t SystemDecode(unsigned char byte) {
    const char in[1] = {static_cast<char>(byte)};
    wchar_t out[2] = {};
    // One byte must give exactly one UTF-16 unit. Anything else, an error's 0 included, becomes
    // 0xFFFFFFFF, which is no code point and so cannot match a decoded character.
    if (MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, in, 1, out, 2) != 1) return 0xFFFFFFFF;
    return static_cast<char32_t>(out[0]);
}
#else
char32_t SystemDecode(unsigned char byte) {
    // Naming the byte order keeps iconv from writing a byte order mark, so one character fits the
    // four bytes of out.
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = 4;
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return 0xFFFFFFFF;
    // The bytes are joined lowest first, as UTF-32LE lays them out, so the result does not depend
    // on the byte order of the machine.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}
#endif

TEST(Windows1251, DecodingAgreesWithTheSystemConverter) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // undefined in the code page
        EXPECT_EQ(static_cast<char32_t>(Windows1251ToCodePoint(static_cast<unsigned char>(b))),
                  SystemDecode(static_cast<unsigned char>(b)))
            << "byte " << b;
    }
}

TEST(Windows1251, UpperCasingMapsEveryLowerCaseLetterAndNothingElse) {
    // Pairs given as UTF-8 so that the test reads as the letters it checks.
    const std::string lower = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓљњќћџўјґєіїѕ";
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЉЊЌЋЏЎЈҐЄІЇЅ";
    EXPECT_EQ(AnsiUppercase(W1251(lower)), W1251(upper));
    // Capitals are left alone, so upper-casing twice gives the same as upper-casing once.
    EXPECT_EQ(AnsiUppercase(W1251(upper)), W1251(upper));

    // Every byte that is not such a lower-case letter stays as it is.
    const std::string lowered = W1251(lower);
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<char>(b);
        if (AnsiUpperChar(c) != c) {
            ++changed;
            EXPECT_NE(lowered.find(c), std::string::npos) << "byte " << b << " changed";
        }
    }
    // 26 Latin, 33 Russian and 14 further Cyrillic letters make 73 changes. With the search above
    // this proves that no letter is missed and no other byte touched.
    EXPECT_EQ(changed, 26 + 33 + 14);
    EXPECT_EQ(AnsiUppercase(W1251("µ¶«»№0123456789")), W1251("µ¶«»№0123456789"));
}

TEST(Windows1251, EveryByteRoundTripsThroughUtf8AndUtf16) {
    std::string all;
    // Includes the zero byte, so the conversions must go by length and not stop at a terminator,
    // and 0x98, which has to survive although the code page leaves it undefined.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const auto back8 = Utf8ToWindows1251(Windows1251ToUtf8(all));
    ASSERT_TRUE(back8.ok()) << back8.error;
    EXPECT_EQ(back8.text, all);
    const auto back16 = Utf16ToWindows1251(Windows1251ToUtf16(all));
    ASSERT_TRUE(back16.ok()) << back16.error;
    EXPECT_EQ(back16.text, all);
}

TEST(Windows1251, UnrepresentableTextIsAnErrorNotAGuess) {
    struct Case {
        const char* utf8;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"Ин 3:16 ä", "U+00E4"},    // a Latin letter the code page lacks
        {"мир 😀", "U+1F600"},       // outside the BMP
        {"\xD0", "UTF-8"},          // truncated sequence
        {"\xC0\xAF", "UTF-8"},      // overlong form
        {"\xED\xA0\x80", "UTF-8"},  // encoded surrogate
    };
    for (const auto& c : cases) {
        const auto r = Utf8ToWindows1251(c.utf8);
        EXPECT_FALSE(r.ok()) << c.utf8;
        // A failure gives no partial text, even where the first characters could be converted, as
        // in the first two cases.
        EXPECT_TRUE(r.text.empty());
        EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << r.error;
    }
    // The UTF-16 path must refuse the same way: four Cyrillic letters convert, the last character
    // does not, and the message names it by its code point.
    const auto u16 = Utf16ToWindows1251(u"свет \u4E16");
    EXPECT_FALSE(u16.ok());
    EXPECT_NE(u16.error.find("U+4E16"), std::string::npos);
}

}  // namespace
}  // namespace oramiq
