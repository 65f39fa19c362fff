#include "engine/search/search_query.h"

#include "words/word_analyser.h"
#include "words/word_tokens.h"

namespace oramiq {

SearchQuery ReadSearchQuery(std::string_view phrase, WordLanguage language) {
    SearchQuery query;
    WordAnalyser analyser(language);
    ForEachWord(phrase, [&](WordToken t) {
        if (query.Terms.size() == kMostQueryWords) {
            query.Shortened = true;
            return;
        }
        query.Terms.push_back(analyser.Term(phrase.substr(t.Offset, t.Length)));
    });
    return query;
}

}  // namespace oramiq
