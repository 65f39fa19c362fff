#include "engine/search/phrase_matcher.h"

#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/search/vector_extensions.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::atomic<bool> vectorScan{true};

// The (at most two) bytes whose upper case is `upper`: itself and its
// lower-case letter, if it has one.
void Preimages(unsigned char upper, unsigned char (&out)[2]) {
    out[0] = out[1] = upper;
    for (int b = 0; b < 256; ++b)
        if (kAnsiUpper[static_cast<size_t>(b)] == upper && b != upper) out[1] = static_cast<unsigned char>(b);
}

bool Folds(const unsigned char (&bytes)[2]) { return std::popcount(static_cast<unsigned>(bytes[0] ^ bytes[1])) <= 1; }

// How common an upper-cased character roughly is in running text, per mille
// of all characters, both cases together: Russian letter frequencies for the
// Cyrillic capitals, English ones for the Latin capitals, the blank above
// all.  Only the order matters; it picks the characters to look for first.
unsigned Commonness(unsigned char upper) {
    static constexpr unsigned char kCyrillic[32] = {
        80, 16, 45, 17, 30, 85, 9, 16, 74, 12, 35, 44, 32, 67, 110, 28,  // А..П
        47, 55, 63, 26, 3,  10, 5, 14, 7,  4,  1,  19, 17, 3,  6,   20,  // Р..Я
    };
    static constexpr unsigned char kLatin[26] = {
        82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,  // A..M
        67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1,   // N..Z
    };
    if (upper >= 0xC0) return kCyrillic[upper - 0xC0];
    if (upper >= 'A' && upper <= 'Z') return kLatin[upper - 'A'];
    switch (upper) {
        case ' ': return 170;
        case ',': return 15;
        case '.': return 8;
        case '\t': return 5;
        default: return upper >= '0' && upper <= '9' ? 5 : 2;
    }
}

}  // namespace

PhraseMatcher::PhraseMatcher(std::string_view phrase) : upper_(AnsiUppercase(phrase)) {
    if (upper_.empty()) return;
    const std::size_t m = upper_.size();
    for (std::string& c : cases_) c.assign(m + 16, '\0');
    std::vector<unsigned> cost(m);
    for (std::size_t k = 0; k < m; ++k) {
        unsigned char bytes[2];
        Preimages(static_cast<unsigned char>(upper_[k]), bytes);
        cases_[0][k] = static_cast<char>(bytes[0]);
        cases_[1][k] = static_cast<char>(bytes[1]);
        // A character whose two cases differ in more than one bit costs two
        // comparisons, so it counts as common.
        cost[k] = Commonness(static_cast<unsigned char>(upper_[k])) * (Folds(bytes) ? 1u : 4u);
    }
    // The anchors: the two rarest characters at different places, the second
    // preferably another letter than the first.
    std::size_t best = 0;
    for (std::size_t k = 1; k < m; ++k)
        if (cost[k] < cost[best]) best = k;
    std::size_t second = best;
    unsigned secondCost = ~0u;
    for (std::size_t k = 0; k < m; ++k) {
        if (k == best) continue;
        const unsigned c = cost[k] * (upper_[k] == upper_[best] ? 8u : 1u);
        if (c < secondCost) {
            second = k;
            secondCost = c;
        }
    }
    anchors_[0].offset = best;
    anchors_[1].offset = second;
    for (Anchor& a : anchors_) {
        a.bytes[0] = static_cast<unsigned char>(cases_[0][a.offset]);
        a.bytes[1] = static_cast<unsigned char>(cases_[1][a.offset]);
        folded_ = folded_ && Folds(a.bytes);
    }
}

void PhraseMatcher::SetVectorScanForTesting(bool enabled) { vectorScan = enabled; }

bool PhraseMatcher::MatchesAt(const char* p) const {
    for (size_t k = 0; k < upper_.size(); ++k)
        if (kAnsiUpper[static_cast<unsigned char>(p[k])] != static_cast<unsigned char>(upper_[k])) return false;
    return true;
}

#ifdef ORAMIQ_HAVE_SSE2
namespace {

// The lanes of `x` holding either byte of an anchor.  Folded: the two bytes
// differ in one bit `fold` (or not at all), so x | fold == bytes[0] | fold;
// otherwise each byte is compared in turn.
template <bool kFolded>
class AnchorTest {
public:
    explicit AnchorTest(const unsigned char (&bytes)[2]) {
        const auto fold = static_cast<unsigned char>(bytes[0] ^ bytes[1]);
        if constexpr (kFolded) {
            a_ = _mm_set1_epi8(static_cast<char>(fold));
            b_ = _mm_set1_epi8(static_cast<char>(bytes[0] | fold));
        } else {
            a_ = _mm_set1_epi8(static_cast<char>(bytes[0]));
            b_ = _mm_set1_epi8(static_cast<char>(bytes[1]));
        }
    }
    __m128i Hits(__m128i x) const {
        if constexpr (kFolded)
            return _mm_cmpeq_epi8(_mm_or_si128(x, a_), b_);
        else
            return _mm_or_si128(_mm_cmpeq_epi8(x, a_), _mm_cmpeq_epi8(x, b_));
    }

private:
    __m128i a_, b_;
};

inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Whether the phrase of `size` characters, whose matching bytes are `cases`,
// stands at `p`; reads the size rounded up to a multiple of 16.  The same as
// MatchesAt(), as no character has more than two bytes that upper-case to it.
bool MatchesAtVector(const char* p, std::size_t size, const std::string (&cases)[2]) {
    for (std::size_t k = 0; k < size; k += 16) {
        const __m128i x = Load(p + k);
        const __m128i same =
            _mm_or_si128(_mm_cmpeq_epi8(x, Load(cases[0].data() + k)), _mm_cmpeq_epi8(x, Load(cases[1].data() + k)));
        const unsigned wanted = size - k >= 16 ? 0xFFFFu : (1u << (size - k)) - 1;
        if ((static_cast<unsigned>(_mm_movemask_epi8(same)) & wanted) != wanted) return false;
    }
    return true;
}

}  // namespace
#endif

// Candidate starts are those where both anchors match; only there is the
// whole phrase compared.
template <bool kFolded>
std::size_t PhraseMatcher::Scan(const char* base, std::size_t i, std::size_t size) const {
    const std::size_t m = upper_.size();
    const std::size_t lastStart = size - m;  // the last position a match may begin at
    const char* const p0 = base + anchors_[0].offset;
    const char* const p1 = base + anchors_[1].offset;
#ifdef ORAMIQ_HAVE_SSE2
    // Unless switched off, candidates are found sixteen bytes at once.
    if (vectorScan.load(std::memory_order_relaxed)) {
        const AnchorTest<kFolded> t0(anchors_[0].bytes), t1(anchors_[1].bytes);
        auto hits = [&](std::size_t at) { return _mm_and_si128(t0.Hits(Load(p0 + at)), t1.Hits(Load(p1 + at))); };
        // Candidates far enough from the end are compared sixteen bytes at once.
        const std::size_t wholeBlocks = (m + 15) / 16 * 16;
        auto matchesAt = [&](std::size_t at) {
            return at + wholeBlocks <= size ? MatchesAtVector(base + at, m, cases_) : MatchesAt(base + at);
        };
        // Sixty-four starts at a time, sixteen for what remains.
        while (i + 64 <= lastStart + 1) {
            const __m128i h0 = hits(i), h1 = hits(i + 16), h2 = hits(i + 32), h3 = hits(i + 48);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3))) != 0) {
                std::uint64_t mask = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(h0))) |
                                     static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(h1))) << 16 |
                                     static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(h2))) << 32 |
                                     static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(h3))) << 48;
                while (mask != 0) {
                    const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
                    if (matchesAt(i + bit)) return i + bit;
                    mask &= mask - 1;
                }
            }
            i += 64;
        }
        while (i + 16 <= lastStart + 1) {
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits(i)));
            while (mask != 0) {
                const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
                if (matchesAt(i + bit)) return i + bit;
                mask &= mask - 1;
            }
            i += 16;
        }
    }
#endif
    const auto upper0 = static_cast<unsigned char>(upper_[anchors_[0].offset]);
    const auto upper1 = static_cast<unsigned char>(upper_[anchors_[1].offset]);
    for (; i <= lastStart; ++i)
        if (kAnsiUpper[static_cast<unsigned char>(p0[i])] == upper0 &&
            kAnsiUpper[static_cast<unsigned char>(p1[i])] == upper1 && MatchesAt(base + i))
            return i;
    return std::string_view::npos;
}

std::size_t PhraseMatcher::Find(std::string_view text, std::size_t from) const {
    const size_t m = upper_.size();
    if (m == 0 || from > text.size() || text.size() - from < m) return std::string_view::npos;
    return folded_ ? Scan<true>(text.data(), from, text.size()) : Scan<false>(text.data(), from, text.size());
}

std::vector<std::size_t> PhraseMatcher::FindAll(std::string_view text) const {
    std::vector<std::size_t> found;
    for (size_t pos = Find(text); pos != std::string_view::npos; pos = Find(text, pos + 1)) found.push_back(pos);
    return found;
}

}  // namespace oramiq
