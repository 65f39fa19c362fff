/*
 * Builds the table of word bytes that ForEachWord scans with, collects its tokens into a vector,
 * and strips verse numbers from lines. Tokens hold offsets into the text, not copies, so they have
 * meaning only beside the text they were made from.
 */
#include "words/word_tokens.h"

namespace oramiq {
namespace {

constexpr std::array<bool, 256> MakeWordBytes() {
    std::array<bool, 256> word{};
    for (int c = '0'; c <= '9'; ++c) word[static_cast<std::size_t>(c)] = true;
    // Lower-case ASCII letters lie 32 above their capitals, so one pass marks both.
    for (int c = 'A'; c <= 'Z'; ++c) word[static_cast<std::size_t>(c)] = word[static_cast<std::size_t>(c + 32)] = true;
    for (int c = 0xC0; c <= 0xFF; ++c) word[static_cast<std::size_t>(c)] = true;  // А..я
    // The other Cyrillic letters of the code page (Ё ё, Ukrainian,
    // Belarusian, Serbian and Macedonian letters), and 0x98.
    for (int c : {0x80, 0x81, 0x83, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xA1,
                  0xA2, 0xA3, 0xA5, 0xA8, 0xAA, 0xAF, 0xB2, 0xB3, 0xB4, 0xB8, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF})
        word[static_cast<std::size_t>(c)] = true;
    return word;
}

}  // namespace

const std::array<bool, 256> kWordBytes = MakeWordBytes();

std::vector<WordToken> SplitWords(std::string_view text) {
    std::vector<WordToken> words;
    ForEachWord(text, [&](WordToken t) { words.push_back(t); });
    return words;
}

std::string_view VerseWords(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // Digits go only when a tab follows them: "16\tFor God" loses three bytes and becomes "For
    // God", while "40 days" and a line of digits alone stay whole.
    if (digits > 0 && digits < line.size() && line[digits] == '\t') line.remove_prefix(digits + 1);
    return line;
}

}  // namespace oramiq
