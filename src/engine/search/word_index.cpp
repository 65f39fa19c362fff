/*
 * Builds the arrays that let a term be traced to its verses and a verse to its terms. Build reads
 * the text once, line by line, giving each distinct term a number, then sorts the term texts and
 * fills the postings in two passes over the verses. FromData takes ready arrays instead and checks
 * them before use. FindTerm relies on the sorted order that Build leaves in TermOrder.
 */
#include "engine/search/word_index.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "texts/byte_hash.h"
#include "texts/chapter_marker.h"
#include "texts/text_errors.h"
#include "words/word_analyser.h"
#include "words/word_tokens.h"

namespace oramiq {
namespace {

// The forms of words already read, each with its term: every word of the
// text is looked up here, so the table is open-addressed, keyed by a hash
// of the word's bytes and the bytes themselves, which stay in the text.
class FormTable {
public:
    // The size stays a power of two, as Find and Grow take a slot by masking the hash with size -
    // 1.
    FormTable() : slots_(1u << 15), forms_(slots_.size()) {}

    // The term of `form`, made by `termOf` when the form is new.
    template <typename TermOf>
    std::uint32_t Find(std::string_view form, TermOf termOf) {
        const std::uint64_t h = ByteHash(form);
        const auto hash = static_cast<std::uint32_t>(h ^ (h >> 32)) | 1u;  // 0 marks a free slot
        std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        for (;; i = (i + 1) & mask) {
            const Slot slot = slots_[i];
            if (slot.Hash == 0) break;
            // Two forms may share a hash, so the bytes decide; the hash merely spares most
            // comparisons.
            if (slot.Hash == hash && forms_[i] == form) return slot.Term;
        }
        const std::uint32_t term = termOf(form);
        slots_[i] = {hash, term};
        forms_[i] = form;
        // Kept at most half full, so that probing meets a free slot and ends: with 32768 slots the
        // 16385th form doubles them.
        if (++used_ * 2 > slots_.size()) Grow();
        return term;
    }

private:
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t Term = 0;
    };

    void Grow() {
        std::vector<Slot> slots(slots_.size() * 2);
        std::vector<std::string_view> forms(slots.size());
        const std::size_t mask = slots.size() - 1;
        // The forms are distinct already, so each goes to the first free slot from its hash on,
        // with no bytes compared.
        for (std::size_t k = 0; k < slots_.size(); ++k) {
            if (slots_[k].Hash == 0) continue;
            std::size_t i = slots_[k].Hash & mask;
            while (slots[i].Hash != 0) i = (i + 1) & mask;
            slots[i] = slots_[k];
            forms[i] = forms_[k];
        }
        slots_.swap(slots);
        forms_.swap(forms);
    }

    std::vector<Slot> slots_;
    std::vector<std::string_view> forms_;  // the bytes of each slot's form, in the text
    std::size_t used_ = 0;
};

}  // namespace

WordIndex WordIndex::Build(std::string_view text) {
    WordIndex index;
    Data& d = index.d_;
    d.Language = LanguageOfText(text);
    WordAnalyser analyser(d.Language);
    // Each form as written is read once: its term is kept by its bytes.
    FormTable forms;
    std::unordered_map<std::string, std::uint32_t> termIds;
    termIds.reserve(1 << 16);
    // The map's size is read before the insertion, so new terms are numbered 0, 1, 2 and so on
    // without gaps; forms that share a term get the number it already has.
    const auto termOf = [&](std::string_view form) {
        return termIds.try_emplace(analyser.Term(form), static_cast<std::uint32_t>(termIds.size())).first->second;
    };
    d.Terms.reserve(text.size() / 5);
    // Verse v's terms run from VerseStart[v] up to VerseStart[v + 1], hence this leading 0 and one
    // entry more than there are verses.
    d.VerseStart.push_back(0);

    bool inChapter = false;
    ChapterMarkerNumbers chapter;
    std::uint32_t verse = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t eol = text.find('\n', p);
        const std::size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(p, eol - p);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsChapterMarkerLine(line)) {
            try {
                chapter = ParseChapterMarker(line);
            } catch (const ConversionError&) {
                // A malformed marker ends the reading; the verses before it stay indexed.
                break;
            }
            inChapter = true;
            verse = 0;
        } else if (inChapter) {
            // Any line in a chapter that is no marker counts, an empty one too, while lines before
            // the first marker are passed over.
            ++verse;
            d.Verses.push_back({static_cast<std::uint16_t>(chapter.Book), static_cast<std::uint16_t>(chapter.Chapter),
                                verse, static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(line.size())});
            const std::string_view words = VerseWords(line);
            ForEachWord(words,
                        [&](WordToken t) { d.Terms.push_back(forms.Find(words.substr(t.Offset, t.Length), termOf)); });
            // Pushed for a verse without words as well, whose range is then empty.
            d.VerseStart.push_back(static_cast<std::uint32_t>(d.Terms.size()));
        }
        p = next;
    }

    // The terms' texts, and their order for looking a term up.
    const std::size_t termCount = termIds.size();
    // The pointers lead to the map's own keys, which stay put as long as nothing is erased from
    // it.
    std::vector<const std::string*> byId(termCount);
    for (const auto& [term, id] : termIds) byId[id] = &term;
    d.TermOffset.reserve(termCount + 1);
    for (const std::string* term : byId) {
        d.TermOffset.push_back(static_cast<std::uint32_t>(d.TermText.size()));
        d.TermText += *term;
    }
    // The closing entry gives the last term its end, as the next term's start does for the others.
    d.TermOffset.push_back(static_cast<std::uint32_t>(d.TermText.size()));
    d.TermOrder.resize(termCount);
    for (std::uint32_t t = 0; t < termCount; ++t) d.TermOrder[t] = t;
    std::sort(d.TermOrder.begin(), d.TermOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return index.TermText(a) < index.TermText(b); });

    // The postings: each term's verses, counted, then placed in order.
    d.TermStart.assign(termCount + 1, 0);
    // Holds the verse each term was last met in, so that a word repeated within a verse is counted
    // once; ~0u means none yet.
    std::vector<std::uint32_t> lastVerse(termCount, ~0u);
    for (std::uint32_t v = 0; v < d.Verses.size(); ++v)
        for (std::uint32_t t : index.VerseTerms(v))
            if (lastVerse[t] != v) {
                lastVerse[t] = v;
                // Counted one place further on, so that the running sum below yields starts:
                // counts of 2, 1 and 3 stand as 0, 2, 1, 3 and become 0, 2, 3, 6.
                ++d.TermStart[t + 1];
            }
    for (std::size_t t = 0; t < termCount; ++t) d.TermStart[t + 1] += d.TermStart[t];
    d.Postings.resize(d.TermStart[termCount]);
    // The next free place for each term; a copy, since TermStart itself must keep the starts.
    std::vector<std::uint32_t> fill(d.TermStart.begin(), d.TermStart.end() - 1);
    // Without this reset, a term found in a single verse would look already placed there, and its
    // posting would never be written.
    std::fill(lastVerse.begin(), lastVerse.end(), ~0u);
    for (std::uint32_t v = 0; v < d.Verses.size(); ++v)
        for (std::uint32_t t : index.VerseTerms(v))
            if (lastVerse[t] != v) {
                lastVerse[t] = v;
                // Verses are visited in ascending order, so each term's postings come out
                // ascending too.
                d.Postings[fill[t]++] = v;
            }
    index.averageLength_ =
        d.Verses.empty() ? 0 : static_cast<double>(d.Terms.size()) / static_cast<double>(d.Verses.size());
    return index;
}

std::optional<WordIndex> WordIndex::FromData(Data data, std::size_t textSize) {
    // Every number that is used to reach into another part is checked, so
    // that a damaged file gives no index rather than a wrong read.
    const std::size_t verses = data.Verses.size(), terms = data.TermOrder.size();
    // The size is compared first, which also makes sure that front() and back() have an element to
    // read.
    const auto ascending = [](const std::vector<std::uint32_t>& starts, std::size_t count, std::size_t end) {
        if (starts.size() != count + 1 || starts.front() != 0 || starts.back() != end) return false;
        return std::is_sorted(starts.begin(), starts.end());
    };
    if (!ascending(data.VerseStart, verses, data.Terms.size()) ||
        !ascending(data.TermStart, terms, data.Postings.size()) ||
        !ascending(data.TermOffset, terms, data.TermText.size()))
        return std::nullopt;
    for (const IndexedVerse& v : data.Verses)
        if (static_cast<std::size_t>(v.LineOffset) + v.LineLength > textSize) return std::nullopt;
    for (std::uint32_t t : data.Terms)
        if (t >= terms) return std::nullopt;
    for (std::uint32_t v : data.Postings)
        if (v >= verses) return std::nullopt;
    // As many entries as terms, each in range and none twice, make TermOrder a permutation, so no
    // term is left out.
    std::vector<bool> seen(terms);
    for (std::uint32_t t : data.TermOrder) {
        if (t >= terms || seen[t]) return std::nullopt;
        seen[t] = true;
    }
    if (data.Language != WordLanguage::Russian && data.Language != WordLanguage::English) return std::nullopt;
    WordIndex index;
    index.d_ = std::move(data);
    // Worked out anew from the checked arrays; the terms are counted in index.d_, as `data` has
    // been moved from.
    index.averageLength_ = verses == 0 ? 0 : static_cast<double>(index.d_.Terms.size()) / static_cast<double>(verses);
    return index;
}

std::optional<std::uint32_t> WordIndex::FindTerm(std::string_view term) const {
    // A binary search over term numbers, comparing their texts; it stops at the first text not
    // below `term`, which may be a different one, hence the test for equality.
    const auto it = std::lower_bound(d_.TermOrder.begin(), d_.TermOrder.end(), term,
                                     [&](std::uint32_t t, std::string_view wanted) { return TermText(t) < wanted; });
    if (it == d_.TermOrder.end() || TermText(*it) != term) return std::nullopt;
    return *it;
}

std::size_t WordIndex::MemoryUsed() const {
    // Counts capacity rather than size, so memory reserved but not filled is included.
    return d_.Verses.capacity() * sizeof(IndexedVerse) + d_.TermText.capacity() +
           (d_.VerseStart.capacity() + d_.Terms.capacity() + d_.TermStart.capacity() + d_.Postings.capacity() +
            d_.TermOffset.capacity() + d_.TermOrder.capacity()) *
               sizeof(std::uint32_t);
}

}  // namespace oramiq
