// The numbering systems (versifications) the program knows, as plain data:
// generated from the SWORD library's own versification data into
// numbering_data.cpp (by oramiq-numbering-data, src/import).  numbering.h
// reads it; nothing else should.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace oramiq {

inline constexpr std::uint16_t kNoNumberingBook = 0xFFFF;

struct NumberingSystemData {
    std::string_view Name;  // SWORD's name: "Synodal", "KJVA"
    // Book after book: its index into NumberingDataBooks, its chapter count,
    // the verses of each chapter.
    std::span<const std::uint16_t> Chapters;
    // Rows of eight: source book, chapter, first verse, count of verses,
    // target book, chapter, first verse, last verse of a target range (0 when
    // each source verse goes to one verse, the next ones to the verses after
    // it); target book kNoNumberingBook for verses that have no counterpart.
    // Only verses that are not at the same place stand here.
    std::span<const std::uint16_t> ToHub;
    std::span<const std::uint16_t> FromHub;
};

// The system every mapping goes through.
std::string_view NumberingHubName();

// OSIS ids of the books the systems hold.
std::span<const std::string_view> NumberingDataBooks();

// Every system, by name.
std::span<const NumberingSystemData> NumberingDataSystems();

}  // namespace oramiq
