// The words of a shown text whose terms are among a phrase's: what the text
// pane marks in a verse the ranked search found, whatever form the words
// take there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/text_language.h"
#include "words/word_tokens.h"

namespace oramiq {

std::vector<WordToken> MatchedWords(std::string_view text, WordLanguage language,
                                    const std::vector<std::string>& terms);

}  // namespace oramiq
