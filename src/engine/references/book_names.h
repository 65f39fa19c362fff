// What the program knows of the names of the books of the Bible: every book of
// the Synodal and Protestant canons and of the deuterocanon, keyed by its OSIS
// id, with the names and abbreviations Russian and English texts cite it by
// (full names, genitive forms, short and long abbreviations, with or without a
// period, with a number or a Roman numeral before them).
//
// One table serves the importer (the names it writes a version with) and the
// citation reader (the names it recognises in any text).  The books of a
// version are matched to this table through the names and abbreviations of
// its header, so a version whose names the table does not know is still read
// by its own names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "texts/book_table.h"

namespace oramiq {

struct KnownBook {
    std::string_view Osis;           // "Gen", "1Cor", "Jdt"
    std::string_view RussianName;    // UTF-8: the name a Russian version is written with
    std::string_view RussianAbbrev;  // UTF-8
    std::string_view EnglishName;    // UTF-8
    std::string_view EnglishAbbrev;  // UTF-8
    // Further names and abbreviations, '|' between them (UTF-8).  A leading
    // book number is written as a digit and also stands for its Roman numeral
    // and its ordinal word ("1 Кор": "I Кор.", "Первое ... Коринфянам").
    std::string_view OtherNames;
    bool Deuterocanonical;
};

// Every known book, protocanonical books first in the Protestant order, then
// the deuterocanon.  Index into it is a book's identity.
std::span<const KnownBook> KnownBooks();

// The identity of an OSIS id; -1 when unknown.
int KnownBookByOsis(std::string_view osis);

// The key a book name is compared by (Windows-1251 in, out): a leading book
// number as its digit (from "1", "1-е", "I", "II", "Первое", "Second"...),
// then the letters of the name upper-cased, without blanks, periods or other
// marks, Ё read as Е.  "I Кор." and "1Кор" both give "1КОР".  Empty when
// the name has no letters.
std::string BookNameKey(std::string_view name);

// A letter of a book name: Latin, Cyrillic (Ё, ё and the Ukrainian and
// Belarusian letters of the code page included).  Windows-1251; one table
// lookup, for scans of long texts.
inline constexpr std::array<bool, 256> kNameLetters = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 ||
                                         c == 0xB8 || c == 0xB2 || c == 0xB3 || c == 0xAA || c == 0xBA || c == 0xAF ||
                                         c == 0xBF || c == 0xA1 || c == 0xA2;
    return t;
}();

inline bool IsNameLetter(char c) { return kNameLetters[static_cast<unsigned char>(c)]; }

// A name's letter as keys hold it: upper-cased, Ё read as Е.
char NameKeyLetter(char c);

// The value of a word that stands for a book number: "I".."IV", "1".."4",
// "Первое", "Вторая", "Third"...  (upper-cased Windows-1251 letters, as
// BookNameKey makes them); 0 when it is none.
int OrdinalWordValue(std::string_view upperWord);

// The identities whose names or abbreviations have this key (BookNameKey), in
// table order.  Empty when none.
std::span<const std::int16_t> KnownBooksByKey(std::string_view key);

struct KnownBookKey {
    std::string Key;  // BookNameKey of one of its names
    std::int16_t Identity;
    bool FullName;  // one of the names a version is written with
};

// Every key of every known name, in table order.
std::span<const KnownBookKey> KnownBookKeys();

// The identity of each book of a version (by book number), matched by the
// key of its name, else by the key of its abbreviation; a name or
// abbreviation with a number inside ("Psalm 151") only as a whole known name;
// -1 for a book the table does not know.
std::vector<int> IdentifyVersionBooks(const BookTable& books);

// The book of `to` that is book `book` of `from`: the same book of the Bible
// as the names of both versions tell it (book_names.h), else, for a book the
// names do not tell, the one with the same abbreviation, else the same name
// (letter case aside), else, when both versions hold the same number of books
// and so the same order, the one with the same number; never one the names
// tell to be another book.  0 when there is none.
int SameBookIn(const BookTable& from, int book, const BookTable& to);

}  // namespace oramiq
