/*
 * Converts text to signed 32-bit numbers, returning nothing for text that does not fit the form or
 * the range. ParseDigits() takes bare digits; ParseWholeNumber() strips blanks and a sign, then
 * takes either the hexadecimal or the decimal path.
 */
#include "texts/integer_text.h"

namespace oramiq {

std::optional<std::int32_t> ParseDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested at each digit, so the 64-bit value never grows past ten times the limit and
        // cannot overflow, however long the text is.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text, HexPrefixes hex) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string_view rest = text.substr(i);
    if (hex == HexPrefixes::Accepted) {
        size_t prefix = 0;
        if (!rest.empty() && rest[0] == '$')
            prefix = 1;
        else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
            prefix = 2;
        if (prefix != 0) {
            rest.remove_prefix(prefix);
            if (rest.empty() || rest.size() > 8) {
                // More than eight hex digits: only leading zeros may pad it.
                size_t z = 0;
                while (z + 8 < rest.size() && rest[z] == '0') ++z;
                // "$0000000012" has ten digits; two zeros go, and "00000012" gives 18. A ninth
                // significant digit fails below, as does a prefix with nothing after it.
                rest.remove_prefix(z);
                if (rest.empty() || rest.size() > 8) return std::nullopt;
            }
            std::uint32_t value = 0;
            for (char c : rest) {
                int d;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                else
                    return std::nullopt;
                value = value * 16 + static_cast<std::uint32_t>(d);
            }
            // Negated as unsigned, where wrapping is well defined: "-$1" becomes FFFFFFFF, which
            // is -1 as a signed number.
            if (negative) value = 0u - value;
            return static_cast<std::int32_t>(value);
        }
    }
    if (rest.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One past INT32_MAX is let through because the sign is applied only afterwards:
        // "-2147483648" is valid, while the same digits without the minus fail the range test
        // below.
        if (value > static_cast<std::int64_t>(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace oramiq
