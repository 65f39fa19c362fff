/*
 * Builds a search index over a version's text in one pass over its lines and two over the verses
 * found. The first pass splits verse lines into words, turns each word into a term number and
 * appends it to one flat array, with a start position for each verse. The later passes turn that
 * around into postings, the verses of each term. FormTable saves analysing a word again when the
 * same bytes return.
 */
#include "engine/word_index.h"

#include <cstring>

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
    // The slot count must be a power of two, since probing wraps with size - 1 as a mask.
    FormTable() : slots_(1u << 15), forms_(slots_.size()) {}

    // The term of `form`, made by `termOf` when the form is new.
    template <typename TermOf>
    std::uint32_t Find(std::string_view form, TermOf termOf) {
        std::uint64_t h = 14695981039346656037ull;
        for (char c : form) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        const auto hash = static_cast<std::uint32_t>(h ^ (h >> 32)) | 1u;  // 0 marks a free slot
        std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        // The walk ends because at least half the slots are free: with 32768 slots, the 16385th
        // form makes the table grow.
        for (;; i = (i + 1) & mask) {
            const Slot slot = slots_[i];
            if (slot.Hash == 0) break;
            if (slot.Hash == hash && forms_[i] == form) return slot.Term;
        }
        const std::uint32_t term = termOf(form);
        slots_[i] = {hash, term};
        forms_[i] = form;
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
        for (std::size_t k = 0; k < slots_.size(); ++k) {
            if (slots_[k].Hash == 0) continue;
            // Forms in the table are all different, so moving them needs only a free slot and no
            // comparison.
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
    index.language_ = LanguageOfText(text);
    WordAnalyser analyser(index.language_);
    // Each form as written is read once: its term is kept by its bytes.
    FormTable forms;
    const auto termOf = [&](std::string_view form) {
        // A new term gets the count of terms so far, giving 0, 1, 2 and so on without gaps.
        // Different forms with the same term share its number.
        return index.termIds_.try_emplace(analyser.Term(form), static_cast<std::uint32_t>(index.termIds_.size()))
            .first->second;
    };
    index.termIds_.reserve(1 << 16);
    index.terms_.reserve(text.size() / 5);
    // Verse v has the terms from verseStart_[v] up to verseStart_[v + 1]; this first 0 makes that
    // hold for verse 0.
    index.verseStart_.push_back(0);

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
                // A marker whose numbers do not convert ends the reading, and the verses gathered
                // before it are still indexed.
                break;
            }
            inChapter = true;
            verse = 0;
        } else if (inChapter) {
            // An empty line counts as a verse too, so the numbers after it stay right; lines
            // before the first chapter marker are passed over.
            ++verse;
            index.verses_.push_back({static_cast<std::uint16_t>(chapter.Book),
                                     static_cast<std::uint16_t>(chapter.Chapter), verse, static_cast<std::uint32_t>(p),
                                     static_cast<std::uint32_t>(line.size())});
            const std::string_view words = VerseWords(line);
            ForEachWord(words, [&](WordToken t) {
                index.terms_.push_back(forms.Find(words.substr(t.Offset, t.Length), termOf));
            });
            // Pushed even when the verse has no words, which gives it an empty range.
            index.verseStart_.push_back(static_cast<std::uint32_t>(index.terms_.size()));
        }
        p = next;
    }

    // The postings: each term's verses, counted, then placed in order.
    const std::size_t termCount = index.termIds_.size();
    index.termStart_.assign(termCount + 1, 0);
    // Remembers the last verse counted for each term, so that a word repeated in a verse is
    // counted once. The starting value stands for no verse.
    std::vector<std::uint32_t> lastVerse(termCount, ~0u);
    for (std::uint32_t v = 0; v < index.verses_.size(); ++v)
        for (std::uint32_t t : index.VerseTerms(v))
            if (lastVerse[t] != v) {
                lastVerse[t] = v;
                ++index.termStart_[t + 1];
            }
    // Counts become start positions: counts 2, 0, 3 stand as 0, 2, 0, 3 and turn into 0, 2, 2, 5.
    for (std::size_t t = 0; t < termCount; ++t) index.termStart_[t + 1] += index.termStart_[t];
    index.postings_.resize(index.termStart_[termCount]);
    std::vector<std::uint32_t> fill(index.termStart_.begin(), index.termStart_.end() - 1);
    // Without this reset a term's last verse from the counting pass would look already placed, and
    // a term found in one verse only would lose its posting.
    std::fill(lastVerse.begin(), lastVerse.end(), ~0u);
    for (std::uint32_t v = 0; v < index.verses_.size(); ++v)
        for (std::uint32_t t : index.VerseTerms(v))
            if (lastVerse[t] != v) {
                lastVerse[t] = v;
                // fill moves on as verses are placed while termStart_ stays put; verses are
                // visited in rising order, so each term's postings are sorted.
                index.postings_[fill[t]++] = v;
            }
    index.averageLength_ = index.verses_.empty()
                               ? 0
                               : static_cast<double>(index.terms_.size()) / static_cast<double>(index.verses_.size());
    return index;
}

std::optional<std::uint32_t> WordIndex::FindTerm(const std::string& term) const {
    const auto it = termIds_.find(term);
    if (it == termIds_.end()) return std::nullopt;
    return it->second;
}

// An estimate: the arrays count by reserved capacity, and each map entry by an assumed overhead.
std::size_t WordIndex::MemoryUsed() const {
    std::size_t bytes = verses_.capacity() * sizeof(IndexedVerse) +
                        (verseStart_.capacity() + terms_.capacity() + termStart_.capacity() + postings_.capacity()) *
                            sizeof(std::uint32_t);
    for (const auto& [term, id] : termIds_) bytes += sizeof(id) + sizeof(void*) * 2 + term.capacity() + 16;
    return bytes;
}

}  // namespace oramiq
