/*
 * Reduces each word of the text to its term and keeps, in text order, the tokens whose term is
 * listed.
 */
#include "engine/search/matched_words.h"

#include <algorithm>

#include "words/word_analyser.h"

namespace oramiq {

std::vector<WordToken> MatchedWords(std::string_view text, WordLanguage language,
                                    const std::vector<std::string>& terms) {
    std::vector<WordToken> matched;
    if (terms.empty()) return matched;
    WordAnalyser analyser(language);
    ForEachWord(text, [&](WordToken t) {
        // The comparison is exact, so `terms` must hold analysed terms of this language, not words
        // as typed.
        const std::string term = analyser.Term(text.substr(t.Offset, t.Length));
        if (std::find(terms.begin(), terms.end(), term) != terms.end()) matched.push_back(t);
    });
    return matched;
}

}  // namespace oramiq
