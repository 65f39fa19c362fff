// The 64-bit FNV-1a hash of a string of bytes: quick, well spread over short
// keys (the words of a text), and the same on every machine, so that a hash
// kept in a file (a cache file's name and check sum) reads back the same.
#pragma once

#include <cstdint>
#include <string_view>

namespace oramiq {

inline constexpr std::uint64_t kByteHashStart = 14695981039346656037ull;

// The hash of `bytes`; given the hash of what came before them as `start`,
// the hash of the whole.
constexpr std::uint64_t ByteHash(std::string_view bytes, std::uint64_t start = kByteHashStart) {
    std::uint64_t h = start;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

}  // namespace oramiq
