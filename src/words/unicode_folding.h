// Unicode text brought to one spelling for matching, by utf8proc: two texts
// match where their folds are equal.  Every function takes and gives UTF-8;
// a byte that is not valid UTF-8 reads as U+FFFD.
//
// The folds agree with the folding of words in Windows-1251 (word_folding.h)
// on what that code page can spell: case goes, «ё» becomes «е», the
// typographic apostrophes become "'", and the Cyrillic letters with a mark
// of their own (й, ї, ў, ѓ, ќ) stay the letters they are.  Beyond that, a
// mark a letter carries (an accent, a breathing, a Hebrew vowel point or
// cantillation mark) goes in FoldForMatching and stays in FoldKeepingMarks.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

// Normalization form C: precomposed and decomposed spellings of a letter
// become one, the form the program stores and shows.
std::string NormalizeNfc(std::string_view utf8);

// Case folded, marks removed: «Amó» and «amo», «λόγος» and «ΛΟΓΟΣ»,
// «בְּרֵאשִׁית» and «בראשית» fold to the same text.
std::string FoldForMatching(std::string_view utf8);

// Case folded, marks kept (in normalization form C): what a phrase typed with
// its accents is compared in.
std::string FoldKeepingMarks(std::string_view utf8);

// True when the text holds a mark that FoldForMatching would remove: a
// phrase typed with such marks asks for them.
bool HasRemovableMarks(std::string_view utf8);

}  // namespace oramiq
