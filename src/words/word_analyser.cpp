/*
 * Reduces a word to its term in folded_, a buffer reused between calls: modernising and stemming
 * follow only when InScriptOf accepts the folded word.
 */
#include "words/word_analyser.h"

#include "words/old_forms.h"
#include "words/word_folding.h"

namespace oramiq {

std::string WordAnalyser::Term(std::string_view word) {
    folded_.clear();
    AppendFoldedWord(word, folded_);
    if (!InScriptOf(Language(), folded_)) return folded_;
    ModerniseWord(Language(), folded_);
    return stemmer_.Stem(folded_);
}

}  // namespace oramiq
