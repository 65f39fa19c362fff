/*
 * Walks the phrase word by word, turning each into its term and, through the thesaurus if given,
 * its synonyms' terms; MarkedTerms later flattens both into one list.
 */
#include "engine/search/search_query.h"

#include <algorithm>

#include "words/thesaurus.h"
#include "words/word_analyser.h"
#include "words/word_tokens.h"

namespace oramiq {

SearchQuery ReadSearchQuery(std::string_view phrase, WordLanguage language, const Thesaurus* thesaurus) {
    SearchQuery query;
    WordAnalyser analyser(language);
    ForEachWord(phrase, [&](WordToken t) {
        // Words past the limit only set the flag, so a 65th word adds neither a term nor a synonym
        // list.
        if (query.Terms.size() == kMostQueryWords) {
            query.Shortened = true;
            return;
        }
        const std::string_view word = phrase.substr(t.Offset, t.Length);
        query.Terms.push_back(analyser.Term(word));
        // Added even without a thesaurus, so that Synonyms[i] stands beside Terms[i] for every i.
        std::vector<std::string>& synonyms = query.Synonyms.emplace_back();
        if (!thesaurus) return;
        for (const std::string& synonym : thesaurus->SynonymsOf(word, analyser)) {
            std::string term = analyser.Term(synonym);
            if (term != query.Terms.back() && std::find(synonyms.begin(), synonyms.end(), term) == synonyms.end())
                synonyms.push_back(std::move(term));
        }
    });
    return query;
}

std::vector<std::string> MarkedTerms(SearchQuery query) {
    std::vector<std::string> terms = std::move(query.Terms);
    for (std::vector<std::string>& synonyms : query.Synonyms)
        for (std::string& term : synonyms) terms.push_back(std::move(term));
    return terms;
}

}  // namespace oramiq
