/*
 * Scans for a phrase by testing its two end characters before comparing the rest. The constructor
 * folds the phrase to upper case once and collects the raw bytes that can begin or end a match;
 * Find uses them to discard starts, and MatchesAt confirms the survivors through the kAnsiUpper
 * table. FindAll repeats Find. The searches are const and leave the matcher unchanged.
 */
#include "engine/phrase_matcher.h"

#include <bit>

#include "texts/windows1251.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define ORAMIQ_HAVE_SSE2 1
#endif

namespace oramiq {
namespace {

// The (at most two) bytes whose upper case is `upper`: itself and its
// lower-case letter, if it has one.
void Preimages(unsigned char upper, unsigned char (&out)[2]) {
    // With both slots preset, a character without a lower-case form is just tested twice, so the
    // callers need no count.
    out[0] = out[1] = upper;
    for (int b = 0; b < 256; ++b)
        if (kAnsiUpper[static_cast<size_t>(b)] == upper && b != upper) out[1] = static_cast<unsigned char>(b);
}

}  // namespace

PhraseMatcher::PhraseMatcher(std::string_view phrase) : upper_(AnsiUpper(phrase)) {
    if (upper_.empty()) return;
    Preimages(static_cast<unsigned char>(upper_.front()), first_);
    Preimages(static_cast<unsigned char>(upper_.back()), last_);
}

bool PhraseMatcher::MatchesAt(const char* p) const {
    for (size_t k = 0; k < upper_.size(); ++k)
        if (kAnsiUpper[static_cast<unsigned char>(p[k])] != static_cast<unsigned char>(upper_[k])) return false;
    return true;
}

std::size_t PhraseMatcher::Find(std::string_view text, std::size_t from) const {
    const size_t m = upper_.size();
    // The test of `from` against the size must precede the subtraction, which is unsigned and
    // would wrap.
    if (m == 0 || from > text.size() || text.size() - from < m) return std::string_view::npos;
    const char* base = text.data();
    const size_t lastStart = text.size() - m;  // the last position a match may begin at
    size_t i = from;
#ifdef ORAMIQ_HAVE_SSE2
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(first_[0]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(first_[1]));
    const __m128i l0 = _mm_set1_epi8(static_cast<char>(last_[0]));
    const __m128i l1 = _mm_set1_epi8(static_cast<char>(last_[1]));
    // Sixteen candidate starts at a time: both the first and the last
    // character must match before the rest is compared.
    while (i + 16 <= lastStart + 1) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        // The loop bound keeps this load inside the text: with 20 characters and m = 3, lastStart
        // is 17, and at i = 0 it reads bytes 2 to 17.
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + m - 1));
        const __m128i hitA = _mm_or_si128(_mm_cmpeq_epi8(a, f0), _mm_cmpeq_epi8(a, f1));
        const __m128i hitB = _mm_or_si128(_mm_cmpeq_epi8(b, l0), _mm_cmpeq_epi8(b, l1));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hitA, hitB)));
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(std::countr_zero(mask));
            // Bits are taken from the lowest up, so the first confirmed start is the leftmost.
            if (MatchesAt(base + i + bit)) return i + bit;
            mask &= mask - 1;
        }
        i += 16;
    }
#endif
    // Takes the fewer than sixteen starts left over, or all of them without SSE2.
    const auto c0 = static_cast<char>(first_[0]);
    const auto c1 = static_cast<char>(first_[1]);
    for (; i <= lastStart; ++i)
        if ((base[i] == c0 || base[i] == c1) && MatchesAt(base + i)) return i;
    return std::string_view::npos;
}

std::vector<std::size_t> PhraseMatcher::FindAll(std::string_view text) const {
    std::vector<std::size_t> found;
    for (size_t pos = Find(text); pos != std::string_view::npos; pos = Find(text, pos + 1)) found.push_back(pos);
    return found;
}

}  // namespace oramiq
