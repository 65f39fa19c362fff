// The words of a version, indexed for the ranked search: each verse as the
// sequence of its words' terms (words/word_analyser.h), and for each term the
// verses that hold it.  Built once from the open version's text; every verse
// line counts as the phrase search counts it, so a verse the index names is
// the one the phrase search would name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "words/text_language.h"

namespace oramiq {

struct IndexedVerse {
    std::uint16_t Book = 0;
    std::uint16_t Chapter = 0;
    std::uint32_t Verse = 0;
    std::uint32_t LineOffset = 0;  // the verse's line in the text, without its line end
    std::uint32_t LineLength = 0;
};

class WordIndex {
public:
    // Indexes a version's whole text, in the language its letters tell.  The
    // text after a malformed chapter marker is left out, as the phrase search
    // stops there.
    static WordIndex Build(std::string_view text);

    WordLanguage Language() const { return language_; }

    std::size_t VerseCount() const { return verses_.size(); }
    const IndexedVerse& Verse(std::size_t v) const { return verses_[v]; }
    // The terms of verse v's words, in order.
    std::span<const std::uint32_t> VerseTerms(std::size_t v) const {
        return {terms_.data() + verseStart_[v], verseStart_[v + 1] - verseStart_[v]};
    }
    double AverageVerseLength() const { return averageLength_; }

    std::size_t TermCount() const { return termStart_.empty() ? 0 : termStart_.size() - 1; }
    std::optional<std::uint32_t> FindTerm(const std::string& term) const;
    // The verses that hold term t, in the text's order.
    std::span<const std::uint32_t> VersesWith(std::uint32_t t) const {
        return {postings_.data() + termStart_[t], termStart_[t + 1] - termStart_[t]};
    }

    // The bytes the index holds, roughly.
    std::size_t MemoryUsed() const;

private:
    WordLanguage language_ = WordLanguage::Russian;
    std::vector<IndexedVerse> verses_;
    std::vector<std::uint32_t> verseStart_;  // into terms_, one more than the verses
    std::vector<std::uint32_t> terms_;
    std::unordered_map<std::string, std::uint32_t> termIds_;
    std::vector<std::uint32_t> termStart_;  // into postings_, one more than the terms
    std::vector<std::uint32_t> postings_;
    double averageLength_ = 0;
};

}  // namespace oramiq
