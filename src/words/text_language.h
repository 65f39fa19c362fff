// The language of a version, told by the script of its letters: a text
// written mostly in Cyrillic letters is read as Russian, one written mostly
// in Latin letters as English.  It chooses the word forms the search knows.
#pragma once

#include <string_view>

namespace oramiq {

enum class WordLanguage { Russian, English };

// The language of the letters of `text` (a version's whole text, or a
// phrase); Russian when there are none.
WordLanguage LanguageOfText(std::string_view text);

// Whether a folded word is written in the script of `language`.
bool InScriptOf(WordLanguage language, std::string_view word);

}  // namespace oramiq
