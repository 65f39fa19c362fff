#include "texts/windows1251.h"

#include <algorithm>
#include <cstdio>

#include "texts/utf8.h"

namespace oramiq {
namespace {

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr char16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 32);
    for (int c = 0xE0; c <= 0xFF; ++c) t[c] = static_cast<unsigned char>(c - 32);  // а..я
    // The other lower-case Cyrillic letters of the code page.
    constexpr unsigned char pairs[][2] = {
        {0x90, 0x80},  // ђ Ђ
        {0x83, 0x81},  // ѓ Ѓ
        {0x9A, 0x8A},  // љ Љ
        {0x9C, 0x8C},  // њ Њ
        {0x9D, 0x8D},  // ќ Ќ
        {0x9E, 0x8E},  // ћ Ћ
        {0x9F, 0x8F},  // џ Џ
        {0xA2, 0xA1},  // ў Ў
        {0xBC, 0xA3},  // ј Ј
        {0xB4, 0xA5},  // ґ Ґ
        {0xB8, 0xA8},  // ё Ё
        {0xBA, 0xAA},  // є Є
        {0xBF, 0xAF},  // ї Ї
        {0xB3, 0xB2},  // і І
        {0xBE, 0xBD},  // ѕ Ѕ
    };
    for (const auto& p : pairs) t[p[0]] = p[1];
    return t;
}

std::string DescribeCodePoint(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    std::string shown;
    if (cp >= 0x20 && cp != 0x7F && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF) {
        shown = "«";
        AppendUtf8(shown, cp);
        shown += "» ";
    }
    return "символ " + shown + "(" + code + ") не представим в кодировке Windows-1251";
}

// Appends the byte of `cp`; a code point the code page lacks ends the
// conversion with no text and the error that names it.
bool Append(Windows1251Conversion& result, char32_t cp) {
    const auto byte = CodePointToWindows1251(cp);
    if (!byte) {
        result.text.clear();
        result.error = DescribeCodePoint(cp);
        return false;
    }
    result.text += static_cast<char>(*byte);
    return true;
}

}  // namespace

const std::array<unsigned char, 256> kAnsiUpper = MakeUpperTable();

std::string AnsiUppercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AnsiUpperChar(c);
    return out;
}

char16_t Windows1251ToCodePoint(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    return kHighHalf[byte - 0x80];
}

std::optional<unsigned char> CodePointToWindows1251(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kHighHalf[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string Windows1251ToUtf8(std::string_view text) {
    // Every byte's UTF-8 (one to three bytes), made once: a whole version
    // text is converted a byte at a time.
    struct Table {
        std::array<std::array<char, 3>, 256> Bytes{};
        std::array<unsigned char, 256> Size{};
        Table() {
            for (int b = 0; b < 256; ++b) {
                std::string one;
                AppendUtf8(one, Windows1251ToCodePoint(static_cast<unsigned char>(b)));
                std::copy(one.begin(), one.end(), Bytes[static_cast<std::size_t>(b)].begin());
                Size[static_cast<std::size_t>(b)] = static_cast<unsigned char>(one.size());
            }
        }
    };
    static const Table table;
    std::string out(text.size() * 3, '\0');
    char* at = out.data();
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const auto& bytes = table.Bytes[b];
        at[0] = bytes[0];
        at[1] = bytes[1];
        at[2] = bytes[2];
        at += table.Size[b];
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

std::u16string Windows1251ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) out += Windows1251ToCodePoint(static_cast<unsigned char>(c));
    return out;
}

Windows1251Conversion Utf8ToWindows1251(std::string_view in) {
    Windows1251Conversion result;
    result.text.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const size_t start = i;
        bool valid = true;
        const char32_t cp = DecodeUtf8(in, i, &valid);
        if (!valid) {
            result.text.clear();
            result.error = "текст не в кодировке UTF-8 (байт " + std::to_string(start + 1) + ")";
            return result;
        }
        if (!Append(result, cp)) return result;
    }
    return result;
}

std::string W1251(std::string_view utf8Literal) { return Utf8ToWindows1251(utf8Literal).text; }

Windows1251Conversion Utf16ToWindows1251(std::u16string_view in) {
    Windows1251Conversion result;
    result.text.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        }
        if (!Append(result, cp)) return result;
    }
    return result;
}

}  // namespace oramiq
