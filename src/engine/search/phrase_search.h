// Phrase search: one pass over the version file listing every verse whose
// line contains the phrase, as single-verse references in file order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "texts/book_table.h"

namespace oramiq {

// The shortest phrase that is searched at all.
inline constexpr std::size_t kMinimumPhraseLength = 3;

struct PhraseSearch {
    bool Ran = false;                  // false: the phrase is too short, nothing changes
    std::vector<std::string> Entries;  // the hits: "Abbrev k:v" each, in file order
    bool NotFound = false;             // the search ran to the end and found nothing
    std::string Error;                 // UTF-8: a malformed marker ended the scan; the hits so far stay
    // What Error says, for the window to word: the marker's line (from 1)
    // and the text in it that is no number (Windows-1251).
    std::uint64_t BadMarkerLine = 0;
    std::string BadMarkerText;
};

class OpenVersion;

// Searches the open version's text.
PhraseSearch SearchPhrase(const OpenVersion& version, std::string_view phrase);

// Searches the version file.  The file is opened before anything else, so a
// file that cannot be opened throws IoError with nothing changed.
PhraseSearch SearchPhrase(const std::filesystem::path& file, std::string_view phrase, const BookTable& books);

// "1 стих", "3 стиха", "25 стихов": the number of hits as the window shows it
// (Windows-1251).
std::string HitCountText(std::size_t hits);

// The text of the verse a hit entry names, as choosing the entry would show
// it, without the verse number and tab the line may begin with; empty when
// the entry names no verse of the file.  Throws IoError.
std::string HitVerseText(const OpenVersion& version, std::string_view entry);

}  // namespace oramiq
