// The words of a Windows-1251 text: runs of letters and digits, each with its
// place in the text.  Anything else (blanks, punctuation, dashes and hyphens,
// quotation marks, control characters) separates words; an apostrophe
// standing between two letters ("God's", "God’s") belongs to the word.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace oramiq {

struct WordToken {
    std::uint32_t Offset = 0;  // in the text
    std::uint32_t Length = 0;
};

// Whether the byte is a letter or a digit of code page 1251.  0x98, the byte
// that stands for a character the code page lacks, counts as a letter, so
// that a word holding one stays a word (that matches nothing).
extern const std::array<bool, 256> kWordBytes;
inline bool IsWordByte(unsigned char byte) { return kWordBytes[byte]; }

// Calls `each(token)` for every word of `text`, in order.
template <typename Each>
void ForEachWord(std::string_view text, Each each);

std::vector<WordToken> SplitWords(std::string_view text);

// The text of a verse line without the verse number and tab it may begin with.
std::string_view VerseWords(std::string_view line);

namespace detail {
inline bool IsApostrophe(unsigned char byte) { return byte == '\'' || byte == 0x92 || byte == 0x91; }
}  // namespace detail

template <typename Each>
void ForEachWord(std::string_view text, Each each) {
    const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (!IsWordByte(p[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        for (;;) {
            while (i < n && IsWordByte(p[i])) ++i;
            if (i + 1 < n && detail::IsApostrophe(p[i]) && IsWordByte(p[i + 1])) {
                ++i;
                continue;
            }
            break;
        }
        each(WordToken{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
    }
}

}  // namespace oramiq
