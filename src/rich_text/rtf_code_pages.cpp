#include "rich_text/rtf_code_pages.h"

#include "texts/windows1251.h"

namespace oramiq::rtf {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five bytes it
// leaves undefined keep their C1 code points.
constexpr char16_t kWestern80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

}  // namespace

int CodePageOfCharset(int charset) {
    switch (charset) {
        case 204:  // RUSSIAN_CHARSET
            return kCyrillicCodePage;
        case 0:  // ANSI_CHARSET: the document's own code page
        case 1:  // DEFAULT_CHARSET
            return 0;
        default: return kWesternCodePage;
    }
}

char16_t DecodeByte(int codePage, unsigned char byte) {
    if (codePage == kCyrillicCodePage) return Windows1251ToCodePoint(byte);
    if (byte >= 0x80 && byte <= 0x9F) return kWestern80To9F[byte - 0x80];
    return static_cast<char16_t>(byte);
}

}  // namespace oramiq::rtf
