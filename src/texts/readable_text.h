// Text from outside the program (the clipboard, the command line) taken into
// Windows-1251 for reading references in it.  Characters the code page lacks
// but that stand for one it has become that one: the typographic spaces
// (thin, hair, figure, narrow no-break...) a blank; the figure dash, minus
// sign, hyphen and non-breaking hyphen a hyphen-minus; the horizontal bar an
// em dash; full-width colon, comma and period their plain forms.  Marks that
// carry nothing here (zero-width spaces, the soft hyphen, combining stress
// accents) are dropped.  The letters of the old spelling become the
// letters that replaced them (ѣ е, ѳ ф, ѵ и), ψ (the Psalter's sigla) Пс, and
// Greek letters that look like Cyrillic ones (Μ, Ο, α, ο...) those.  Any other character the code page lacks becomes
// 0x98, the one byte the code page leaves undefined, which no name, digit or
// separator holds.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

// The plain character a code point is read as; 0 when it is dropped.  Code
// points without a plain form are returned as they are.
char32_t PlainCharacter(char32_t codePoint);

std::string ReadableWindows1251(std::u16string_view utf16);
// `valid`, when given, is cleared if the text is not well-formed UTF-8 (the
// bad bytes are read as U+FFFD).
std::string ReadableWindows1251FromUtf8(std::string_view utf8, bool* valid = nullptr);

}  // namespace oramiq
