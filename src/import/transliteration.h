// Bringing text from a SWORD module (UTF-8) into Windows-1251, the encoding of
// every version file.  Characters the code page has are converted as they
// are; a small table writes some others as their nearest Windows-1251 form
// (é as e, ‐ as -, a combining accent as nothing), and whatever is left
// becomes "?".  Every character that was not converted as it is gets counted,
// so that the import can say what it changed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "texts/utf8.h"

namespace oramiq {

struct CharacterReplacement {
    char32_t CodePoint = 0;   // U+FFFD for a byte that is not valid UTF-8
    std::string Replacement;  // Windows-1251, possibly empty
    std::uint64_t Count = 0;
};

class ReplacementLog {
public:
    void Add(char32_t codePoint, std::string_view replacement);

    // One entry per character, in code point order.
    std::vector<CharacterReplacement> Entries() const;

    // Characters replaced in all.
    std::uint64_t Total() const { return total_; }

private:
    std::map<char32_t, CharacterReplacement> entries_;
    std::uint64_t total_ = 0;
};

// The Windows-1251 form the table gives for a code point that the code page
// does not have: one or more characters, an empty text for marks that are
// dropped (combining accents, zero-width characters), or "?".
std::string TransliterateCodePoint(char32_t codePoint);

// The text in Windows-1251; every character that needed the table, and every
// invalid UTF-8 byte (written as "?"), is added to the log.
std::string ToWindows1251Lossy(std::string_view utf8, ReplacementLog& log);

// "U+00E9 é" for reports: the code point and the character itself (UTF-8).
std::string DescribeCodePoint(char32_t codePoint);

}  // namespace oramiq
