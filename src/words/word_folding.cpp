/*
 * Folds Windows-1251 words one byte to one byte through a table built once, so a folded word keeps
 * its length and offsets.
 */
#include "words/word_folding.h"

#include <array>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::array<unsigned char, 256> MakeFolding() {
    std::array<unsigned char, 256> fold{};
    for (int b = 0; b < 256; ++b) fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    // Each capital to the letter that upper-cases to it.
    for (int b = 0; b < 256; ++b) {
        const unsigned char upper = kAnsiUpper[static_cast<std::size_t>(b)];
        // Bytes without a case pair keep the identity mapping set above.
        if (upper != b) fold[upper] = static_cast<unsigned char>(b);
    }
    // Set after the case pairs so that they cannot overwrite it: Ё (0xA8) and ё (0xB8) both end as
    // 0xE5.
    fold[0xA8] = fold[0xB8] = 0xE5;  // Ё, ё: е
    fold[0x92] = fold[0x91] = '\'';  // ’ ‘
    return fold;
}

const std::array<unsigned char, 256> kFolding = MakeFolding();

}  // namespace

void AppendFoldedWord(std::string_view word, std::string& out) {
    for (char c : word) out += static_cast<char>(kFolding[static_cast<unsigned char>(c)]);
}

std::string FoldWord(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    AppendFoldedWord(word, out);
    return out;
}

}  // namespace oramiq
