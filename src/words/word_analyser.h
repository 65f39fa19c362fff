// The whole reading of a word, the same for a version's text and for a
// phrase typed to search it: the word as written (word_tokens.h) is folded
// (word_folding.h), given its modern form (old_forms.h) and stemmed
// (word_stemmer.h).  Two words that give the same term are taken for forms
// of one word.
#pragma once

#include <string>
#include <string_view>

#include "words/text_language.h"
#include "words/word_stemmer.h"

namespace oramiq {

class WordAnalyser {
public:
    explicit WordAnalyser(WordLanguage language) : stemmer_(language) {}

    WordLanguage Language() const { return stemmer_.Language(); }

    // The term of a word as written.
    std::string Term(std::string_view word);

private:
    WordStemmer stemmer_;
    std::string folded_;
};

}  // namespace oramiq
