// The single-byte code pages a rich-text document may write its \'hh bytes
// in.  Windows-1251 (Cyrillic) is the program's own and the default;
// Windows-1252 (Western) serves every other code page, which Russian
// documents hardly use.
#pragma once

namespace oramiq::rtf {

inline constexpr int kCyrillicCodePage = 1251;
inline constexpr int kWesternCodePage = 1252;

// The code page of a font's character set (\fcharsetN), or 0 when the
// character set leaves the document's code page in force.
int CodePageOfCharset(int charset);

// The UTF-16 unit of a byte in the code page (1251, or 1252 for any other).
char16_t DecodeByte(int codePage, unsigned char byte);

}  // namespace oramiq::rtf
