// Chapter markers: the line "<b>k" that opens chapter k of book b in a
// version file.  Every line that begins with "<" is read as a marker.
//
// A marker line is read in one of two ways, both here: the look-up's, which
// finds chapter k of book b at the first line that begins with "<b>k" and no
// further digit (the numbers as the program writes them), and the phrase
// search's, which converts the texts between "<" and ">" and after ">" as
// whole numbers and fails on a line that holds none.
#pragma once

#include <optional>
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

// The look-up's reading: the book (1..100) and chapter (1..10000) whose
// look-up takes this line as the chapter's start, or nothing.  "<01>1" and
// "<1>1x2" start no look-up's chapter; "<1>1 " and "<1>1a" start chapter 1.
std::optional<ChapterMarkerNumbers> LookUpMarkerNumbers(std::string_view line);

// Where a chapter's verses end.  A look-up, and everything that counts a
// chapter's verses as a look-up shows them (the version index, the citation
// check), ends a chapter at an empty line or at the next marker line; the
// phrase search ends it only at the next marker line and numbers an empty
// line as a verse like any other, so that the verses after an empty line are
// found one number higher than a look-up shows them.  This is the one place
// where the two differ.
inline bool EndsChapterForLookUp(std::string_view line) { return line.empty() || IsChapterMarkerLine(line); }
inline bool EndsChapterForSearch(std::string_view line) { return IsChapterMarkerLine(line); }

// Book and chapter of a marker line "<b>k", each a whole number (also in
// hexadecimal after "$" or "0x").  Throws ConversionError when either is not
// a whole number (no ">", letters, nothing).
ChapterMarkerNumbers ParseChapterMarker(std::string_view line);

}  // namespace oramiq
