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

// The notation's character classes (Windows-1251).
inline bool IsReferenceDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsVerseSeparator(char c) { return c == ',' || c == ':'; }
inline bool IsRangeDash(char c) { return c == '-' || c == '\x96' || c == '\x97'; }  // hyphen, en dash, em dash

// True when the text (blanks removed) is one whole reference of the
// notation: an optional leading book number, the book (no digits), and at
// most a chapter, then a verse separator and the first verse, then a range
// dash and the last verse.  A text without digits is a book alone.  Where
// SplitReference takes its parts from anywhere in a text, this says that
// nothing else stands in it.
bool IsWholeReference(std::string_view stripped);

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

// The one shape of a written reference: "Book k:v1" and, with
// `withLastVerse`, "-v2".  The book is an abbreviation in a canonical
// reference or a hit, a full name in a passage title.
std::string FormatReference(std::string_view book, int chapter, int verse1, int verse2, bool withLastVerse);

// "Abbrev k:v1" and, when v2 differs from v1, "-v2".
std::string CanonicalReference(std::string_view abbrev, int chapter, int verse1, int verse2);

// The verses of a canonical reference: "k:v1", "k:v1-v2" when v2 differs,
// "k:v1-l:v2" for a passage that runs from chapter k into chapter l.
std::string CanonicalVerses(int chapter, int verse1, int lastChapter, int verse2);

}  // namespace oramiq
