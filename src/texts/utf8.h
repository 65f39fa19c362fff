// UTF-8, the encoding of the console, the command lines and SWORD's texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace oramiq {

// One code point of UTF-8 text starting at `pos`, which advances past it.
// An invalid, overlong or truncated sequence, or an encoded surrogate, gives
// U+FFFD, advances by one byte and, when `valid` is given, clears it.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos, bool* valid = nullptr);

void AppendUtf8(std::string& out, char32_t codePoint);

// The offset of the first byte that does not start a valid sequence, or npos
// when the whole text is valid UTF-8.
std::size_t FirstInvalidUtf8(std::string_view text);

}  // namespace oramiq
