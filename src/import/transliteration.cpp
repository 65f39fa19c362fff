/*
 * Turns UTF-8 into Windows-1251 one character at a time. ASCII is copied, other characters are
 * looked up in the code page, and what it lacks goes through the tables here. Each use of the
 * tables, and each invalid byte, is counted in the caller's ReplacementLog, which can thus gather
 * the changes of many texts. DescribeCodePoint puts a logged character into readable form.
 */
#include "import/transliteration.h"

#include <array>
#include <cstdio>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

// U+00A0..U+00FF: what the code page lacks of Latin-1.  nullptr where the
// code page has the character itself.
constexpr std::array<const char*, 96> kLatin1{
    // A0-AF:   ¡    ¢    £         ¥         ¨         ª              ¯
    nullptr, "!", "c", "L", nullptr, "Y", nullptr, nullptr, "\"", nullptr, "a", nullptr, nullptr, nullptr, nullptr, "-",
    // B0-BF:          ²    ³    ´              ¸    ¹    º         ¼      ½      ¾      ¿
    nullptr, nullptr, "2", "3", "'", nullptr, nullptr, nullptr, ",", "1", "o", nullptr, "1/4", "1/2", "3/4", "?",
    // C0-CF: ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    // D0-DF: ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
    // E0-EF: àáâãäåæçèéêëìíîï
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // F0-FF: ðñòóôõö÷øùúûüýþÿ
    "d", "n", "o", "o", "o", "o", "o", ":", "o", "u", "u", "u", "u", "y", "th", "y"};

// U+0100..U+017F, Latin Extended-A, by their base letters.
constexpr std::array<const char*, 128> kLatinExtendedA{
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c",  "C", "c", "C", "c", "D", "d",   // 0100
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e",  "E", "e", "G", "g", "G", "g",   // 0110
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i",  "I", "i", "I", "i", "I", "i",   // 0120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L",  "l", "L", "l", "L", "l", "L",   // 0130
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "'n", "N", "n", "O", "o", "O", "o",   // 0140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r",  "S", "s", "S", "s", "S", "s",   // 0150
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u",  "U", "u", "U", "u", "U", "u",   // 0160
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z",  "z", "Z", "z", "Z", "z", "s"};  // 0170

// The text is in bytes of the code page, not UTF-8: U+0463 gives E5, the Cyrillic letter "е".
struct Mapping {
    char32_t codePoint;
    const char* text;  // Windows-1251
};

// Everything else the table knows, in code point order.
constexpr Mapping kOthers[] = {
    {0x0192, "f"},    {0x02B9, "'"},    {0x02BB, "'"},    {0x02BC, "'"},    {0x02C6, "^"},    {0x02C8, "'"},
    {0x02DC, "~"},    {0x0400, "\xC5"}, {0x040D, "\xC8"}, {0x0450, "\xE5"}, {0x045D, "\xE8"}, {0x0462, "\xC5"},
    {0x0463, "\xE5"}, {0x0466, "\xDF"}, {0x0467, "\xFF"}, {0x0472, "\xD4"}, {0x0473, "\xF4"}, {0x0474, "\xC8"},
    {0x0475, "\xE8"}, {0x1E0C, "D"},    {0x1E0D, "d"},    {0x1E24, "H"},    {0x1E25, "h"},    {0x1E62, "S"},
    {0x1E63, "s"},    {0x1E6C, "T"},    {0x1E6D, "t"},    {0x1E92, "Z"},    {0x1E93, "z"},    {0x2010, "-"},
    {0x2011, "-"},    {0x2012, "-"},    {0x2015, "\x97"}, {0x201B, "'"},    {0x201F, "\""},   {0x2024, "."},
    {0x2025, ".."},   {0x2027, "\xB7"}, {0x2032, "'"},    {0x2033, "\""},   {0x2043, "-"},    {0x2044, "/"},
    {0x2212, "-"},    {0x2215, "/"},    {0x2217, "*"},    {0x2219, "\xB7"}, {0x2236, ":"},    {0x2E3A, "\x97\x97"},
};

bool IsDropped(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F)     // combining diacritical marks
           || (c >= 0x200B && c <= 0x200F)  // zero-width characters, direction marks
           || c == 0x2060 || c == 0xFEFF;
}

// The no-break space U+00A0 is not listed, as the code page has it.
bool IsSpace(char32_t c) {
    return (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

// The replacement is stored at the first call for a code point; later calls only raise the counts.
// That is sound as long as a code point is always replaced by the same text, as it is below.
void ReplacementLog::Add(char32_t codePoint, std::string_view replacement) {
    auto [it, inserted] = entries_.try_emplace(codePoint);
    if (inserted) {
        it->second.CodePoint = codePoint;
        it->second.Replacement = std::string(replacement);
    }
    ++it->second.Count;
    ++total_;
}

std::vector<CharacterReplacement> ReplacementLog::Entries() const {
    std::vector<CharacterReplacement> out;
    out.reserve(entries_.size());
    for (const auto& [codePoint, entry] : entries_) out.push_back(entry);
    return out;
}

// Meant for characters already looked up in the code page without success. One that the code page
// has, such as U+00A9, finds a nullptr in kLatin1 and ends as "?".
std::string TransliterateCodePoint(char32_t c) {
    // For é, U+00E9, the index is E9 - A0 = 49 hexadecimal, or 73, which holds "e".
    if (c >= 0xA0 && c <= 0xFF && kLatin1[c - 0xA0] != nullptr) return kLatin1[c - 0xA0];
    // This table has no gaps, so no null test is needed: U+0141 is at 41 hexadecimal, or 65, and
    // gives "L".
    if (c >= 0x100 && c <= 0x17F) return kLatinExtendedA[c - 0x100];
    if (IsDropped(c)) return {};
    if (IsSpace(c)) return " ";
    for (const Mapping& m : kOthers)
        if (m.codePoint == c) return m.text;
    return "?";
}

std::string ToWindows1251Lossy(std::string_view utf8, ReplacementLog& log) {
    std::string out;
    // An estimate, not a limit: "½" takes two bytes in UTF-8 and becomes the three of "1/2".
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const unsigned char b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) {  // the common case
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // Moves pos past what was read, so this branch does not advance it itself.
        const char32_t c = DecodeUtf8(utf8, pos);
        // U+FFFD stands for a broken byte but is also a character of its own, EF BF BD. Only the
        // three bytes tell the two apart.
        const bool invalid = c == 0xFFFD && !(pos - start == 3 && utf8.substr(start, 3) == "\xEF\xBF\xBD");
        if (!invalid) {
            if (const auto direct = CodePointToWindows1251(c)) {
                out += static_cast<char>(*direct);
                continue;
            }
        }
        const std::string replacement = invalid ? std::string("?") : TransliterateCodePoint(c);
        // Broken bytes and real U+FFFD characters share one entry; both are written as "?".
        log.Add(c, replacement);
        out += replacement;
    }
    return out;
}

std::string DescribeCodePoint(char32_t c) {
    // Room enough for any value: "U+", at most eight digits and the closing zero.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    std::string out = code;
    // Control characters and invisible marks are shown by number alone; a combining accent would
    // settle on the blank before it.
    if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0x0300 && c <= 0x036F) &&
        !(c >= 0x200B && c <= 0x200F) && c != 0xFEFF && c != 0x2060) {
        out += ' ';
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace oramiq
