// Windows-1251 text: the single-byte encoding every version file, reference
// and quotation of the program is held in.  Case-insensitive comparisons use
// the ANSI upper-casing of code page 1251; conversions to Unicode happen only
// at the boundaries (console, window toolkit).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oramiq {

// Upper-casing table of code page 1251: Latin a-z and every lower-case
// Cyrillic letter of the code page to its capital (ё to Ё included); every
// other byte maps to itself.
extern const std::array<unsigned char, 256> kAnsiUpper;

inline char AnsiUpperChar(char c) { return static_cast<char>(kAnsiUpper[static_cast<unsigned char>(c)]); }

std::string AnsiUppercase(std::string_view text);

// The Unicode code point of a Windows-1251 byte.  0x98, which the code page
// leaves undefined, maps to U+0098 as the system's own conversion does.
char16_t Windows1251ToCodePoint(unsigned char byte);

// The Windows-1251 byte of a code point, or nothing when the code page has no
// such character.
std::optional<unsigned char> CodePointToWindows1251(char32_t codePoint);

std::string Windows1251ToUtf8(std::string_view text);
std::u16string Windows1251ToUtf16(std::string_view text);

// Result of a conversion into Windows-1251 that may fail.  On failure
// `text` is empty and `error` says which character could not be converted,
// in words the user can act on.
struct Windows1251Conversion {
    std::string text;
    std::string error;  // UTF-8, empty on success
    bool ok() const { return error.empty(); }
};

Windows1251Conversion Utf8ToWindows1251(std::string_view utf8);

// The program's own fixed texts, written in the sources as UTF-8 literals
// (every one of them representable in Windows-1251).
std::string W1251(std::string_view utf8Literal);
Windows1251Conversion Utf16ToWindows1251(std::u16string_view utf16);

}  // namespace oramiq
