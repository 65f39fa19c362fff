/*
 * Decodes, checks and writes UTF-8. DecodeUtf8 holds the rules of validity, and FirstInvalidUtf8
 * runs it along the text, stepping over ASCII itself. AppendUtf8 goes the other way.
 */
#include "texts/utf8.h"

namespace oramiq {

// The caller must keep pos below text.size(): the lead byte is read without a check.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos, bool* valid) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, minimum = 0x10000;
    } else {
        ++pos;
        if (valid != nullptr) *valid = false;
        return 0xFFFD;
    }
    if (pos + length > text.size()) {
        ++pos;
        if (valid != nullptr) *valid = false;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0u) != 0x80u) {
            // Moving one byte only lets the byte that broke the sequence be read afresh: C3 41
            // gives U+FFFD, then "A".
            ++pos;
            if (valid != nullptr) *valid = false;
            return 0xFFFD;
        }
        // Each following byte adds six bits: D0 96 starts as 0x10 and becomes 0x400 | 0x16 =
        // 0x416, Ж.
        c = (c << 6) | (b & 0x3Fu);
    }
    // Well-shaped sequences can still be wrong: E0 80 80 yields 0, below the 0x800 a three-byte
    // form must reach, and ED A0 80 yields the surrogate 0xD800.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        if (valid != nullptr) *valid = false;
        return 0xFFFD;
    }
    pos += length;
    return c;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // The flag decides, not the result, since U+FFFD may itself stand correctly encoded in the
        // text.
        bool valid = true;
        DecodeUtf8(text, pos, &valid);
        if (!valid) return start;
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace oramiq
