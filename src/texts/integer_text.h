// Whole numbers written as text: in chapter markers, font lines, references
// and the settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oramiq {

// Digits only (0-9, at least one), within the signed 32-bit range.  Leading
// zeros are allowed.  Used for the digit runs split out of a reference.
std::optional<std::int32_t> ParseDigits(std::string_view text);

enum class HexPrefixes { Rejected, Accepted };

// A whole number as the system's string-to-integer conversion reads it:
// blanks before it, an optional sign, decimal digits, and with
// HexPrefixes::Accepted also hexadecimal digits after "$", "0x" or "0X".
// Nothing may follow the digits.  Values beyond the signed 32-bit range fail
// (hexadecimal up to FFFFFFFF wraps as the system's conversion does).
std::optional<std::int32_t> ParseWholeNumber(std::string_view text, HexPrefixes hex);

}  // namespace oramiq
