// The ranked search: the verses that hold the words of a phrase in any form
// and any order, best first, beside the exact hits of the phrase search.
//
// A verse is weighed by BM25 over its words' terms (a rare word weighs much,
// a common one little but something), plus a bonus for the phrase's words
// standing in the phrase's order and close together.  A word of the phrase
// missing from the verse, or a word the verse has beyond the phrase, costs a
// little.  Verses that hold too little of the phrase are not listed at all.
// Given a thesaurus, a word's synonym stands in for the word where the verse
// lacks it, weighing at most half as much, so that the verses with the words
// typed, in any form, keep their places.
// A verse where the phrase's words, in their order and one after the other,
// make a whole clause (a saying as the verse quotes it, with its own
// punctuation) comes before the others, as an exact hit would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search/search_query.h"
#include "engine/search/word_index.h"

namespace oramiq {

class OpenVersion;
class Thesaurus;

// How many near matches the window lists, and the command line by default.
inline constexpr std::size_t kNearHitsListed = 50;
inline constexpr std::size_t kNearHitsPrinted = 20;

struct RankedVerse {
    std::uint32_t Verse = 0;  // in the index
    float Score = 0;
    bool WholeClause = false;  // the phrase's words stand in it as a whole clause, one after the other
};

// At most `limit` verses of `index` (over `text`, the version's text), best
// first; the verses whose line holds `exactPhrase` as the phrase search finds
// it are left out, as they are listed as exact hits already.
std::vector<RankedVerse> RankVerses(const WordIndex& index, std::string_view text, const SearchQuery& query,
                                    std::string_view exactPhrase, std::size_t limit);

struct NearSearch {
    std::vector<std::string> Entries;  // "Abbrev k:v", best first
    std::vector<std::string> Terms;    // the phrase's terms and its synonyms', to mark the words that matched
    WordLanguage Language = WordLanguage::Russian;
    bool Shortened = false;  // only the phrase's first kMostQueryWords words were weighed
};

// The near matches of a phrase in the open version, beside its exact hits;
// with the synonyms of `thesaurus` (of the version's language) where given.
NearSearch SearchNear(const OpenVersion& version, std::string_view phrase, std::size_t limit,
                      const Thesaurus* thesaurus = nullptr);

}  // namespace oramiq
