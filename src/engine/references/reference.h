// A reference as a value: a typed reference such as "Ин 3:16-18" or
// "1Кор13:4" read once by the program's notation (ParseReference), the
// passages a reference stands for (CitedPassage), and the one writer of every
// form in which references are written back.  All texts are Windows-1251.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "texts/book_table.h"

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

// The four parts of a text: the first step of ParseReference.
ReferenceParts SplitReference(std::string_view reference);

// The numbers a look-up takes run from 1 to 500: the look-up row's spin edits
// and a look-up without a row (NotationPassage) bring any other number to the
// nearer end.
inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 500;

// A typed text as the notation reads it: its parts, the book they name, and
// their numbers.  A number that is missing or does not convert is absent.
struct TypedReference {
    ReferenceParts Parts;   // the texts as typed (SplitReference)
    bool Blank = true;      // nothing but blanks
    bool Numbered = false;  // a digit stands anywhere in it
    bool Whole = false;     // IsWholeReference: nothing but the notation stands in it
    int Book = -1;          // FindBook of the book text: a book number, or -1
    std::optional<int> Chapter;
    std::optional<int> Verse1;
    std::optional<int> Verse2;   // the first verse's text when no last verse was typed
    bool WithLastVerse = false;  // the two verse texts differ: a title shows "-v2"

    // A first or a last verse was typed; without, a look-up of the reference
    // asks for the whole chapter.
    bool NamesVerses() const { return !Parts.VerseFromText.empty() || !Parts.VerseToText.empty(); }
};

// The one reading of a typed text by the notation, against the book table.
// Whoever takes a typed reference reads it here once and passes the value on.
TypedReference ParseReference(std::string_view text, const BookTable& books);

// A passage of a version: book, chapter and verses, possibly running into
// later chapters.
struct CitedPassage {
    int Book = 0;
    int Chapter = 0;
    int Verse1 = 0;
    int LastChapter = 0;  // Chapter, unless the passage runs into later chapters
    int Verse2 = 0;       // the last verse, of LastChapter

    bool CrossesChapters() const { return LastChapter != Chapter; }
    friend bool operator==(const CitedPassage&, const CitedPassage&) = default;
};

// ---- The one writer of references ----

// The one shape of a written reference: "Book k:v1" and, with
// `withLastVerse`, "-v2".  The book is an abbreviation in a canonical
// reference or a hit, a full name in a passage title.
std::string FormatReference(std::string_view book, int chapter, int verse1, int verse2, bool withLastVerse);

// "Abbrev k:v1" and, when v2 differs from v1, "-v2".
std::string CanonicalReference(std::string_view abbrev, int chapter, int verse1, int verse2);

// The verses of a canonical reference: "k:v1", "k:v1-v2" when v2 differs,
// "k:v1-l:v2" for a passage that runs from chapter k into chapter l.
std::string CanonicalVerses(int chapter, int verse1, int lastChapter, int verse2);

// A chapter's mark where a passage runs into it: "Abbrev k" (BookAbbrev).
std::string ChapterReference(const BookTable& books, int book, int chapter);

// How a written passage names its book: by the abbreviation that references
// write (BookAbbrev), or by the full name that titles show (the abbreviation
// where the header gives the book no name).
enum class BookWord { Abbreviation, Name };

// "Abbrev C:V1", "Abbrev C:V1-V2", or across chapters "Abbrev C1:V1-C2:V2".
std::string PassageReference(const BookTable& books, const CitedPassage& passage,
                             BookWord word = BookWord::Abbreviation);

// The passages as one reference, the book and chapter written once for the
// passages that share them: "1Кор 8:1,10; 10:23; Рим 5:9".  The citation
// reader reads it back as the same passages.  With the books' names it is
// the title of the passages: "1 Коринфянам 8:1,10; 10:23; Римлянам 5:9".
std::string PassageListReference(const BookTable& books, std::span<const CitedPassage> passages,
                                 BookWord word = BookWord::Abbreviation);

}  // namespace oramiq
