#include "engine/search/near_search.h"

#include <algorithm>
#include <cmath>

#include "engine/references/reference.h"
#include "engine/search/phrase_matcher.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "words/word_tokens.h"

namespace oramiq {
namespace {

// BM25's saturation of a word repeated, and how much a verse's length
// counts; verses are short and alike in length, so it counts little.
constexpr double kK1 = 1.2;
constexpr double kB = 0.3;
// The bonus of two words of the phrase standing as in the phrase, against
// their weight in BM25.
constexpr double kOrderBonus = 0.6;
// The share of the phrase's weight a verse must hold to be listed.
constexpr double kLeastShare = 0.34;
// The most a synonym weighs, against the word typed.
constexpr double kSynonymWeight = 0.4;

struct QueryTerm {
    std::uint32_t Id = 0;
    double Weight = 0;  // idf times the times the phrase holds the word
    double Idf = 0;
};

// How many places of one term in a verse are weighed for the order bonus:
// enough for any real verse, and a bound on the work a line of thousands of
// words can make.
constexpr std::size_t kPlacesWeighed = 32;

// How closely term b follows term a in the verse, as the phrase has it `gap`
// words after a: 1 when exactly so, less as they stand further apart or the
// other way round, 0 when far apart.
double Closeness(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, int gap) {
    double best = 0;
    for (std::uint16_t pa : a)
        for (std::uint16_t pb : b) {
            const int d = static_cast<int>(pb) - static_cast<int>(pa);
            double c = 0;
            if (d > 0) {
                const int off = std::abs(d - gap);
                c = off == 0 ? 1.0 : off <= 2 ? 0.5 / off : 0;
            } else if (d < 0 && -d <= gap + 1) {
                c = 0.3;
            }
            best = std::max(best, c);
        }
    return best;
}

// Whether the phrase's words, `slots` in order, stand in the verse one after
// the other as a whole clause: bounded at each end by the verse's edge or by
// punctuation, as a saying or a quotation stands.
bool WholeClause(std::span<const std::uint32_t> words, const std::vector<std::uint32_t>& phrase,
                 std::string_view line) {
    const std::size_t m = phrase.size();
    if (m < 2 || words.size() < m) return false;
    std::vector<WordToken> tokens;
    for (std::size_t p = 0; p + m <= words.size(); ++p) {
        if (!std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(p))) continue;
        if (tokens.empty()) tokens = SplitWords(line);
        if (tokens.size() != words.size()) return false;
        const auto punctuated = [&](std::size_t from, std::size_t to) {  // between tokens from and to
            const std::size_t start = tokens[from].Offset + tokens[from].Length;
            for (std::size_t i = start; i < tokens[to].Offset; ++i)
                if (line[i] != ' ' && line[i] != '\t') return true;
            return false;
        };
        if ((p == 0 || punctuated(p - 1, p)) && (p + m == words.size() || punctuated(p + m - 1, p + m))) return true;
    }
    return false;
}

// The phrase's words weighed against the text: their terms, the synonyms
// standing in for them, and the weight of the whole phrase.
struct WeighedPhrase {
    std::vector<QueryTerm> Terms;                          // the phrase's own terms, then the synonyms'
    std::size_t TypedTerms = 0;                            // how many of Terms are the phrase's own
    std::vector<int> SlotOfWord;                           // each word's term in Terms (-1: the text lacks the word)
    std::vector<std::uint32_t> Phrase;                     // the terms in the phrase's order, when all are known
    std::vector<std::vector<std::size_t>> SynonymsOfWord;  // each word's synonyms in Terms
    double Whole = 0;                                      // the weight of the whole phrase
    double UnknownIdf = 0;                                 // the idf of a word the text lacks
};

WeighedPhrase WeighPhrase(const WordIndex& index, const SearchQuery& query) {
    const double verses = static_cast<double>(index.VerseCount());
    const auto idfOf = [&](std::uint32_t id) {
        const double df = static_cast<double>(index.VersesWith(id).size());
        return std::log(1 + (verses - df + 0.5) / (df + 0.5));
    };

    // The phrase's known terms, each once, and each word's term among them.
    WeighedPhrase weighed;
    std::vector<QueryTerm>& terms = weighed.Terms;
    std::vector<int>& slotOfWord = weighed.SlotOfWord;
    std::vector<std::uint32_t>& phrase = weighed.Phrase;
    bool allKnown = true;
    for (const std::string& word : query.Terms) {
        const std::optional<std::uint32_t> id = index.FindTerm(word);
        if (!id) {
            slotOfWord.push_back(-1);
            allKnown = false;
            continue;
        }
        phrase.push_back(*id);
        auto known = std::find_if(terms.begin(), terms.end(), [&](const QueryTerm& t) { return t.Id == *id; });
        if (known == terms.end()) {
            terms.push_back({*id, 0, idfOf(*id)});
            known = terms.end() - 1;
        }
        known->Weight += known->Idf;
        slotOfWord.push_back(static_cast<int>(known - terms.begin()));
    }
    const std::size_t typedTerms = weighed.TypedTerms = terms.size();
    double& whole = weighed.Whole;
    for (const QueryTerm& t : terms) whole += t.Weight;

    // The synonyms the text knows, after the phrase's own terms: each stands
    // in for its word, at most kSynonymWeight of the word's weight, where
    // the verse lacks the word.  A word the text lacks is weighed by its
    // best synonym.
    std::vector<std::vector<std::size_t>>& synonymsOfWord = weighed.SynonymsOfWord;
    synonymsOfWord.resize(slotOfWord.size());
    const double unknownIdf = weighed.UnknownIdf = std::log(1 + (verses + 0.5) / 0.5);
    for (std::size_t w = 0; w < slotOfWord.size() && w < query.Synonyms.size(); ++w) {
        const double wordIdf = slotOfWord[w] >= 0 ? terms[static_cast<std::size_t>(slotOfWord[w])].Idf : unknownIdf;
        double best = 0;
        for (const std::string& synonym : query.Synonyms[w]) {
            const std::optional<std::uint32_t> id = index.FindTerm(synonym);
            if (!id) continue;
            auto known = std::find_if(terms.begin(), terms.end(), [&](const QueryTerm& t) { return t.Id == *id; });
            if (known - terms.begin() < static_cast<std::ptrdiff_t>(typedTerms)) continue;  // a word of the phrase
            if (known == terms.end()) {
                terms.push_back({*id, 0, idfOf(*id)});
                known = terms.end() - 1;
            }
            const std::size_t slot = static_cast<std::size_t>(known - terms.begin());
            if (std::find(synonymsOfWord[w].begin(), synonymsOfWord[w].end(), slot) != synonymsOfWord[w].end())
                continue;
            synonymsOfWord[w].push_back(slot);
            const double weight = kSynonymWeight * std::min(known->Idf, wordIdf);
            known->Weight = std::max(known->Weight, weight);
            best = std::max(best, weight);
        }
        if (slotOfWord[w] < 0) whole += best;
    }
    if (!allKnown) phrase.clear();
    return weighed;
}

// The verses holding enough of the phrase's weight, each with its score.
std::vector<RankedVerse> ScoreVerses(const WordIndex& index, std::string_view text, const WeighedPhrase& weighed) {
    const std::vector<QueryTerm>& terms = weighed.Terms;
    const std::vector<int>& slotOfWord = weighed.SlotOfWord;
    const std::vector<std::uint32_t>& phrase = weighed.Phrase;
    const std::vector<std::vector<std::size_t>>& synonymsOfWord = weighed.SynonymsOfWord;
    const std::size_t typedTerms = weighed.TypedTerms;
    const double whole = weighed.Whole;
    const double unknownIdf = weighed.UnknownIdf;
    std::vector<RankedVerse> ranked;

    // The candidates: the verses holding enough of the phrase's weight.
    std::vector<float> held(index.VerseCount(), 0.0f);
    std::vector<std::uint32_t> touched;
    for (const QueryTerm& t : terms)
        for (std::uint32_t v : index.VersesWith(t.Id)) {
            if (held[v] == 0) touched.push_back(v);
            held[v] += static_cast<float>(t.Weight);
        }
    const auto least = static_cast<float>(kLeastShare * whole * 0.999);

    std::vector<int> slotOfTerm(index.TermCount(), -1);
    for (std::size_t s = 0; s < terms.size(); ++s) slotOfTerm[terms[s].Id] = static_cast<int>(s);
    std::vector<std::vector<std::uint16_t>> places(terms.size());
    std::vector<std::size_t> counts(terms.size());
    // Each word's slot in the verse at hand: its own term, or the synonym
    // standing in for it (-1: neither), and the share of its weight.
    std::vector<int> standing(slotOfWord.size());
    std::vector<double> share(slotOfWord.size());
    const double average = std::max(1.0, index.AverageVerseLength());
    for (std::uint32_t v : touched) {
        if (held[v] < least) continue;
        const std::span<const std::uint32_t> words = index.VerseTerms(v);
        for (auto& p : places) p.clear();
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t at = 0; at < words.size(); ++at)
            if (const int s = slotOfTerm[words[at]]; s >= 0) {
                const auto slot = static_cast<std::size_t>(s);
                ++counts[slot];
                if (places[slot].size() < kPlacesWeighed && at < 0xFFFF)
                    places[slot].push_back(static_cast<std::uint16_t>(at));
            }
        const double norm = kK1 * (1 - kB + kB * static_cast<double>(words.size()) / average);
        const auto saturated = [&](std::size_t slot) {
            const auto tf = static_cast<double>(counts[slot]);
            return tf * (kK1 + 1) / (tf + norm);
        };
        double score = 0;
        for (std::size_t s = 0; s < typedTerms; ++s)
            if (counts[s] > 0) score += terms[s].Weight * saturated(s);
        for (std::size_t w = 0; w < slotOfWord.size(); ++w) {
            standing[w] = slotOfWord[w];
            share[w] = 1;
            if (slotOfWord[w] >= 0 && counts[static_cast<std::size_t>(slotOfWord[w])] > 0) continue;
            standing[w] = -1;
            const double wordIdf = slotOfWord[w] >= 0 ? terms[static_cast<std::size_t>(slotOfWord[w])].Idf : unknownIdf;
            double best = 0;
            for (std::size_t s : synonymsOfWord[w]) {
                if (counts[s] == 0) continue;
                const double weight = kSynonymWeight * std::min(terms[s].Idf, wordIdf);
                if (weight * saturated(s) > best) {
                    best = weight * saturated(s);
                    standing[w] = static_cast<int>(s);
                    share[w] = kSynonymWeight;
                }
            }
            score += best;
        }
        // Pairs of the phrase's words one or two apart, as they stand in the verse.
        double order = 0;
        for (std::size_t i = 0; i < standing.size(); ++i)
            for (std::size_t gap = 1; gap <= 2 && i + gap < standing.size(); ++gap) {
                const int a = standing[i], b = standing[i + gap];
                if (a < 0 || b < 0 || a == b) continue;
                const auto& pa = places[static_cast<std::size_t>(a)];
                const auto& pb = places[static_cast<std::size_t>(b)];
                if (pa.empty() || pb.empty()) continue;
                const double pair = std::min(terms[static_cast<std::size_t>(a)].Idf * share[i],
                                             terms[static_cast<std::size_t>(b)].Idf * share[i + gap]);
                order += pair * Closeness(pa, pb, static_cast<int>(gap)) * (gap == 1 ? 1.0 : 0.5);
            }
        const IndexedVerse& verse = index.Verse(v);
        const bool clause = !phrase.empty() && static_cast<double>(held[v]) >= whole * 0.999 &&
                            WholeClause(words, phrase, VerseWords(text.substr(verse.LineOffset, verse.LineLength)));
        ranked.push_back({v, static_cast<float>(score + kOrderBonus * order), clause});
    }
    return ranked;
}

// The verses scored, in the order they are listed, without the exact hits;
// at most `limit`.
std::vector<RankedVerse> ListBest(const WordIndex& index, std::string_view text, std::vector<RankedVerse>& ranked,
                                  std::string_view exactPhrase, std::size_t limit) {
    // The phrase as a whole clause first, in the text's order, as exact hits
    // are listed; then best first, and among equals in the text's order.
    // The exact hits go.
    const auto better = [](const RankedVerse& a, const RankedVerse& b) {
        if (a.WholeClause != b.WholeClause) return a.WholeClause;
        if (a.WholeClause) return a.Verse < b.Verse;
        return a.Score != b.Score ? a.Score > b.Score : a.Verse < b.Verse;
    };
    const bool exact = exactPhrase.size() >= kMinimumPhraseLength;
    const PhraseMatcher matcher(exact ? exactPhrase : std::string_view());
    std::vector<RankedVerse> listed;
    std::size_t sorted = 0;
    for (std::size_t next = 0; next < ranked.size() && listed.size() < limit; ++next) {
        if (next == sorted) {
            // Sorted a stretch at a time: most searches list the first few.
            const std::size_t upTo = std::min(ranked.size(), std::max<std::size_t>(sorted * 4, limit + 32));
            std::partial_sort(ranked.begin() + static_cast<std::ptrdiff_t>(sorted),
                              ranked.begin() + static_cast<std::ptrdiff_t>(upTo), ranked.end(), better);
            sorted = upTo;
        }
        const IndexedVerse& verse = index.Verse(ranked[next].Verse);
        if (exact && matcher.FoundIn(text.substr(verse.LineOffset, verse.LineLength))) continue;
        listed.push_back(ranked[next]);
    }
    return listed;
}

}  // namespace

std::vector<RankedVerse> RankVerses(const WordIndex& index, std::string_view text, const SearchQuery& query,
                                    std::string_view exactPhrase, std::size_t limit) {
    std::vector<RankedVerse> ranked;
    if (limit == 0 || index.VerseCount() == 0) return ranked;
    const WeighedPhrase weighed = WeighPhrase(index, query);
    if (weighed.Terms.empty()) return ranked;
    ranked = ScoreVerses(index, text, weighed);
    return ListBest(index, text, ranked, exactPhrase, limit);
}

NearSearch SearchNear(const OpenVersion& version, std::string_view phrase, std::size_t limit,
                      const Thesaurus* thesaurus) {
    NearSearch similar;
    const WordIndex& index = version.Words();
    similar.Language = index.Language();
    SearchQuery query = ReadSearchQuery(phrase, index.Language(), thesaurus);
    similar.Shortened = query.Shortened;
    const std::vector<RankedVerse> ranked = RankVerses(index, version.Text(), query, phrase, limit);
    similar.Entries.reserve(ranked.size());
    for (const RankedVerse& r : ranked) {
        const IndexedVerse& v = index.Verse(r.Verse);
        similar.Entries.push_back(CanonicalReference(BookAbbrev(version.Books(), v.Book), v.Chapter, v.Verse, v.Verse));
    }
    similar.Terms = MarkedTerms(std::move(query));
    return similar;
}

}  // namespace oramiq
