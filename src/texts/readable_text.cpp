/*
 * Turns UTF-16 or UTF-8 text into Windows-1251 bytes, one code point at a time. Both entry points
 * decode and hand each code point to Append, which deals with what depends on the output so far or
 * yields two bytes, and leaves the rest to PlainCharacter and the code page. Nothing is looked up
 * ahead: a combining mark changes the byte already written.
 */
#include "texts/readable_text.h"

#include "texts/utf8.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// Marks rely on the byte layout: и is 0xE8 and й 0xE9, so a breve adds 1, while ё (0xB8) and Ё
// (0xA8) lie apart from е and Е and are set outright. After any other letter the mark is dropped.
void Append(std::string& out, char32_t codePoint) {
    // A decomposed й or ё: the letter and its combining breve or diaeresis.
    if ((codePoint == 0x0306 || codePoint == 0x0308) && !out.empty()) {
        char& last = out.back();
        const bool breve = codePoint == 0x0306;
        if (breve && (last == '\xE8' || last == '\xC8')) last = static_cast<char>(last + 1);
        if (!breve && last == '\xE5') last = '\xB8';
        if (!breve && last == '\xC5') last = '\xA8';
        return;
    }
    // ψ, the sigla of the Psalter: "ψ. 90:1".
    if (codePoint == 0x03C8 || codePoint == 0x03A8) {
        // Handled before PlainCharacter, which returns a single character and would pass ψ through
        // unchanged.
        out += "\xCF\xF1";  // Пс
        return;
    }
    const char32_t plain = PlainCharacter(codePoint);
    // A U+0000 in the input is dropped here too, as 0 is the sign for dropping.
    if (plain == 0) return;
    const auto byte = CodePointToWindows1251(plain);
    out += static_cast<char>(byte ? *byte : 0x98);
}

}  // namespace

char32_t PlainCharacter(char32_t c) {
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0x1680) return U' ';
    switch (c) {
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2212:
        case 0xFE63:
        case 0xFF0D:
        case 0x2043: return U'-';
        case 0x2015:
        case 0x2E3A: return 0x2014;
        case 0xFE58: return 0x2014;
        case 0xFF1A:
        case 0x2236:
        case 0xFE55: return U':';
        case 0xFF0C:
        case 0xFE50: return U',';
        case 0xFF0E:
        case 0x2024: return U'.';
        case 0xFF1B:
        case 0xFE54: return U';';
        case 0x200B:
        case 0x200C:
        case 0x200D:
        case 0x2060:
        case 0xFEFF:
        case 0x00AD: return 0;
        default: break;
    }
    if (c >= 0x0300 && c <= 0x036F) return 0;  // combining marks: the stress accents of Russian texts
    // Letters of the old spelling the code page lacks: ѣ is е, ѳ is ф, ѵ is и.
    switch (c) {
        case 0x0462: return U'Е';
        case 0x0463: return U'е';
        case 0x0472: return U'Ф';
        case 0x0473: return U'ф';
        case 0x0474:
        case 0x0476: return U'И';
        case 0x0475:
        case 0x0477: return U'и';
        default: break;
    }
    // Greek letters that look like Cyrillic ones, typed into Russian words.
    if (c >= 0x0391 && c <= 0x03C9) {
        static constexpr struct {
            char32_t greek, cyrillic;
        } kLookAlikes[] = {{0x0391, U'А'}, {0x0392, U'В'}, {0x0395, U'Е'}, {0x0397, U'Н'},
                           {0x039A, U'К'}, {0x039C, U'М'}, {0x039F, U'О'}, {0x03A1, U'Р'},
                           {0x03A4, U'Т'}, {0x03A7, U'Х'}, {0x03B1, U'а'}, {0x03B5, U'е'},
                           {0x03BA, U'к'}, {0x03BF, U'о'}, {0x03C1, U'р'}, {0x03C7, U'х'}};
        for (const auto& l : kLookAlikes)
            if (l.greek == c) return l.cyrillic;
    }
    return c;
}

std::string ReadableWindows1251(std::u16string_view in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        // A surrogate pair makes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600, and the extra step skips the low half. A lone surrogate is passed on as it
        // stands.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        }
        Append(out, cp);
    }
    return out;
}

std::string ReadableWindows1251FromUtf8(std::string_view in, bool* valid) {
    std::string out;
    out.reserve(in.size());
    // The loop has no step of its own: DecodeUtf8 moves i on by at least one byte, even over bad
    // input. It only ever clears valid, so the caller must set it to true beforehand.
    for (std::size_t i = 0; i < in.size();) Append(out, DecodeUtf8(in, i, valid));
    return out;
}

}  // namespace oramiq
