// Chapter markers: the line "<b>k" that opens chapter k of book b in a
// version file.  Every line that begins with "<" is read as a marker.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

// The character a marker line begins with.
inline constexpr char kChapterMarkerStart = '<';

// True when the line is a marker line, well formed or not.
inline bool IsChapterMarkerLine(std::string_view line) { return !line.empty() && line.front() == kChapterMarkerStart; }

// "<b>k": the text a chapter's marker line begins with.
std::string ChapterMarker(int book, int chapter);

// True when the line is the marker of that chapter: it begins with the marker
// text and no further digit follows (so "<1>10" is not chapter 1's marker).
bool IsMarkerOf(std::string_view line, std::string_view marker);

struct ChapterMarkerNumbers {
    int Book = 0;
    int Chapter = 0;
};

// Book and chapter of a marker line "<b>k", each a whole number (also in
// hexadecimal after "$" or "0x").  Throws ConversionError when either is not
// a whole number (no ">", letters, nothing).
ChapterMarkerNumbers ParseChapterMarker(std::string_view line);

}  // namespace oramiq
