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
    // What an index holds, as it is kept in memory and in its cache file.
    struct Data {
        WordLanguage Language = WordLanguage::Russian;
        std::vector<IndexedVerse> Verses;
        std::vector<std::uint32_t> VerseStart;  // into Terms, one more than the verses
        std::vector<std::uint32_t> Terms;       // each verse's words' terms, in order
        std::vector<std::uint32_t> TermStart;   // into Postings, one more than the terms
        std::vector<std::uint32_t> Postings;    // each term's verses, in the text's order
        std::string TermText;                   // the terms' texts, one after the other
        std::vector<std::uint32_t> TermOffset;  // into TermText, one more than the terms
        std::vector<std::uint32_t> TermOrder;   // the terms, in the order of their texts
    };

    // Indexes a version's whole text, in the language its letters tell.  The
    // text after a malformed chapter marker is left out, as the phrase search
    // stops there.
    static WordIndex Build(std::string_view text);

    // An index from its parts (read from a cache file) for a text of
    // `textSize` bytes; nothing when they do not make a whole index.
    static std::optional<WordIndex> FromData(Data data, std::size_t textSize);
    const Data& Parts() const { return d_; }

    WordLanguage Language() const { return d_.Language; }

    std::size_t VerseCount() const { return d_.Verses.size(); }
    const IndexedVerse& Verse(std::size_t v) const { return d_.Verses[v]; }
    // The terms of verse v's words, in order.
    std::span<const std::uint32_t> VerseTerms(std::size_t v) const {
        return {d_.Terms.data() + d_.VerseStart[v], d_.VerseStart[v + 1] - d_.VerseStart[v]};
    }
    double AverageVerseLength() const { return averageLength_; }

    std::size_t TermCount() const { return d_.TermOrder.size(); }
    std::optional<std::uint32_t> FindTerm(std::string_view term) const;
    // The verses that hold term t, in the text's order.
    std::span<const std::uint32_t> VersesWith(std::uint32_t t) const {
        return {d_.Postings.data() + d_.TermStart[t], d_.TermStart[t + 1] - d_.TermStart[t]};
    }

    // The bytes the index holds.
    std::size_t MemoryUsed() const;

private:
    std::string_view TermText(std::uint32_t t) const {
        return std::string_view(d_.TermText).substr(d_.TermOffset[t], d_.TermOffset[t + 1] - d_.TermOffset[t]);
    }

    Data d_;
    double averageLength_ = 0;
};

}  // namespace oramiq
