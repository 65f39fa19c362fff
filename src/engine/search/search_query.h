// The phrase of a ranked search, read: the terms of its words in the order
// typed (words/word_analyser.h), read as the version's words are read.
// Whatever the phrase holds (control characters, characters the code page
// lacks, punctuation alone, thousands of words), reading it gives an answer
// at once: words are runs of letters and digits, and only the first
// kMostQueryWords of them are weighed.
//
// Given a thesaurus, each word brings the terms of its synonyms too, which
// the ranked search weighs below the word typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "words/text_language.h"

namespace oramiq {

class Thesaurus;

inline constexpr std::size_t kMostQueryWords = 64;

struct SearchQuery {
    std::vector<std::string> Terms;  // one a word, in the phrase's order
    bool Shortened = false;          // the phrase had more words than are weighed
    // Beside each of Terms, the terms of its synonyms (none without a
    // thesaurus), each once and none the word's own term.
    std::vector<std::vector<std::string>> Synonyms = {};
};

SearchQuery ReadSearchQuery(std::string_view phrase, WordLanguage language, const Thesaurus* thesaurus = nullptr);

// The terms whose words a verse found shows marked: the phrase's and its
// synonyms'.
std::vector<std::string> MarkedTerms(SearchQuery query);

}  // namespace oramiq
