// Older and other forms of words as readers remember them, read as the form
// a modern translation writes: the English of the older Bibles ("thou
// shalt", "giveth", "unto", "hath"), the common past forms of the strong
// English verbs ("gave", "taken"), Church Slavonic words and endings in
// Russian («аще», «святаго», «небесех»), and the divine name as translations
// write it ("Yahweh", "Jehovah" read as "Lord"; «Иегова» as «Господь»).
//
// A folded word (word_folding.h) goes in; what comes out goes to the
// stemmer.  The same reading is given to the text and to the phrase, so a
// form read wrongly only joins words, and never loses one.
#pragma once

#include <string>

#include "words/text_language.h"

namespace oramiq {

// Rewrites a folded word of `language` to its modern form, in place.
void ModerniseWord(WordLanguage language, std::string& word);

}  // namespace oramiq
