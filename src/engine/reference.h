// Splitting a typed reference such as "Ин 3:16-18" or "1Кор13:4" into its
// book, chapter and verse texts, and the forms in which references are
// written back.  All texts are Windows-1251.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

struct ReferenceParts {
    std::string BookText;       // the book as typed, blanks removed
    std::string ChapterText;    // digits only
    std::string VerseFromText;  // digits only
    std::string VerseToText;    // digits only
};

// The text without blanks (0x20 only; TAB and no-break space stay).
std::string StripSpaces(std::string_view text);

// The book part: an optional leading 1-9, then everything up to the first
// digit.  "1Кор13:4" gives "1Кор", "12" gives "1", "0Кор1" gives "".
std::string ExtractBookPart(std::string_view text);

// The first run of digits from the second character on.
std::string ExtractChapter(std::string_view text);

// The digits right after the first verse separator (comma or colon).
std::string ExtractVerseFrom(std::string_view text);

// The digits right after the first range dash (hyphen, en dash, em dash).
std::string ExtractVerseTo(std::string_view text);

ReferenceParts SplitReference(std::string_view reference);

// "Abbrev k:v1" and, when v2 differs from v1, "-v2".
std::string CanonicalReference(std::string_view abbrev, int chapter, int verse1, int verse2);

}  // namespace oramiq
