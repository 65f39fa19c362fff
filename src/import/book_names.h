// The book names and abbreviations an imported version is written with, and
// the check that keeps its references readable.
//
// Three sets of names: Russian (the traditional Synodal names with short
// abbreviations), English, and the module's own: the names and preferred
// abbreviations of the module's language as SWORD's locale for it gives them
// (sword_locale.h), and where it has none the English long names of the
// versification, with abbreviations derived from them.  The two built-in
// tables come from the program's book-name knowledge (engine/references/book_names.h),
// keyed by the OSIS book id the module's versification gives (Gen, Exod,
// ..., Rev, and the deuterocanonical books); a book that a table lacks keeps
// the module's own name.
//
// Every reference the program writes ("Abbrev k:v", by a look-up and in the
// search hits) has to resolve back to its own book through ParseReference:
// so an abbreviation holds no digit after its first character, no blank,
// comma, colon or dash, and no earlier book's name (nor an earlier book's
// abbreviation) begins with it, case aside.  NameBooks checks this for
// every book on the table it builds and lengthens an abbreviation that fails,
// letter by letter along the book's name, until it holds.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/sword_locale.h"
#include "import/transliteration.h"
#include "texts/book_table.h"

namespace oramiq {

enum class NameScheme { Russian, English, Module };

// "ru", "en", "module".
std::optional<NameScheme> ParseNameScheme(std::string_view text);
std::string_view NameSchemeKey(NameScheme scheme);

struct BuiltInBookName {
    std::string_view Osis;
    std::string_view Name;    // UTF-8
    std::string_view Abbrev;  // UTF-8
};

// The table of a scheme; empty for NameScheme::Module.
std::span<const BuiltInBookName> BuiltInBookNames(NameScheme scheme);
const BuiltInBookName* FindBuiltInBookName(NameScheme scheme, std::string_view osis);

// A book as the module's versification has it.
struct ModuleBook {
    std::string Osis;  // "Gen"
    std::string Name;  // UTF-8, "Genesis", "I Samuel"
};

// A book as the version file names it (Windows-1251).
struct BookNaming {
    std::string Name;
    std::string Abbrev;
};

struct AbbreviationChange {
    int Book = 0;      // 1-based
    std::string From;  // Windows-1251
    std::string To;
};

struct BookNames {
    std::vector<BookNaming> Books;               // in the module's order
    std::vector<int> NamedFromModule;            // books the chosen table (or locale) lacks
    std::vector<AbbreviationChange> Lengthened;  // abbreviations the check lengthened
    std::vector<int> Unresolved;                 // books still failing the check
};

// Names the books for the scheme, then checks and repairs the abbreviations.
// The module's names come from `locale` where it has them.  Module and
// locale names outside Windows-1251 are transliterated into `log`.
BookNames NameBooks(std::span<const ModuleBook> books, NameScheme scheme, ReplacementLog& log,
                    const SwordLocale* locale = nullptr);

// True when the abbreviation of book n (1-based) holds no blank and the
// canonical references written with it, "Abbrev 1:1", "Abbrev 12:34" and
// "Abbrev 12:34-36", split back to that chapter and those verses, and
// FindBook resolves their book text to n.
bool ReferenceResolvesBack(const BookTable& table, int book);

// The books (1-based) whose references do not resolve back.
std::vector<int> BooksNotResolvingBack(std::span<const BookNaming> books);

BookTable MakeBookTable(std::span<const BookNaming> books);

// The letters a book's abbreviation is taken from: a leading book number (a
// digit 1-9, or a Roman I to IV before a blank, written as its digit), then
// the letters of the name without blanks and punctuation.  Windows-1251.
// "I Samuel" gives "1Samuel", "Song of Solomon" "SongofSolomon".
std::string AbbreviationLetters(std::string_view name);

// The first three letters of AbbreviationLetters, after its book number.
std::string DeriveAbbreviation(std::string_view name);

}  // namespace oramiq
