#include "engine/search/phrase_search.h"

#include <algorithm>
#include <cstdint>

#include "engine/passages/passage_retrieval.h"
#include "engine/references/reference.h"
#include "engine/search/phrase_matcher.h"
#include "engine/search/vector_extensions.h"
#include "engine/versions/open_version.h"
#include "texts/chapter_marker.h"
#include "texts/line_reader.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::size_t Distance(const char* from, const char* to) { return static_cast<std::size_t>(to - from); }

// The start of the first marker line after the line start `p`, or `end`.
const char* NextMarkerLine(const char* p, const char* end) {
    return LineReader::FindLineStartingWith(kChapterMarkerStart, p, p + 1, end);
}

// The number of CRs, that is of line ends, in [p, end), which lies in a run
// of lines: up to 63 bytes past `end` are read (and not counted), which the
// reader's padding allows.
std::uint64_t CountLineEnds(const char* p, const char* end) {
    std::uint64_t n = 0;
#ifdef ORAMIQ_HAVE_SSE2
    // Sixteen byte counters; each block of 64 bytes adds at most 4 to one,
    // so they are summed up after at most 63 blocks.
    const __m128i cr = _mm_set1_epi8('\r');
    auto ends = [&](const char* at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), cr);
    };
    for (;;) {
        const std::size_t blocks = std::min<std::size_t>(Distance(p, end) / 64, 63);
        __m128i counts = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, p += 64) {
            const __m128i four =
                _mm_add_epi8(_mm_add_epi8(ends(p), ends(p + 16)), _mm_add_epi8(ends(p + 32), ends(p + 48)));
            counts = _mm_sub_epi8(counts, four);
        }
        const bool last = blocks < 63;
        if (last) {
            // The last, partial block: lanes at or past `end` do not count.
            const auto rest = static_cast<char>(Distance(p, end));
            const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
            __m128i left = _mm_set1_epi8(rest);
            for (; p < end; p += 16, left = _mm_sub_epi8(left, _mm_set1_epi8(16)))
                counts = _mm_sub_epi8(counts, _mm_and_si128(ends(p), _mm_cmpgt_epi8(left, lanes)));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        n += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        if (last) return n;
    }
#else
    for (; p != end; ++p) n += *p == '\r';
    return n;
#endif
}

struct Hit {
    int Book;
    int Chapter;
    unsigned Verse;
};

// Collects the hits of one pass over the file in file order; a malformed
// marker ends the pass, and its message (UTF-8) is returned, otherwise "".
//
// The reader hands over whole runs of lines.  The phrase is looked for across
// each stretch of verse lines between two markers at once; only a hit's own
// line is then located, and its verse number follows from the number of line
// ends before it.  Hits are kept small until the pass is over, so that the
// entries' strings are made once, in memory of the right size.
//
// Every line that is no marker counts as a verse, an empty one included
// (EndsChapterForSearch; a look-up ends a chapter there instead).
// A malformed chapter marker: the message, its line (from 1) and the text
// that is no number.  No message: none.
struct MarkerError {
    std::string Message;
    std::uint64_t Line = 0;
    std::string Text;
};

template <typename NextRun>
MarkerError FindHits(NextRun nextRun, const PhraseMatcher& matcher, std::vector<Hit>& hits) {
    const std::size_t length = matcher.Size();
    bool inChapter = false;
    ChapterMarkerNumbers chapter;
    std::uint64_t line = 0;      // 0-based number in the file of the line starting at `p`
    std::uint64_t verseOne = 0;  // ... and of the current chapter's first verse
    std::string_view run;
    while (nextRun(run)) {
        const char* const end = run.data() + run.size();
        const char* p = run.data();  // always the start of a line
        while (p < end) {
            if (*p == kChapterMarkerStart) {
                const char* eol = LineReader::LineEnd(p, end);
                try {
                    chapter = ParseChapterMarker(std::string_view(p, Distance(p, eol)));
                } catch (const ConversionError& e) {
                    return {"Неверная метка главы в строке " + std::to_string(line + 1) + ": " + e.what(), line + 1,
                            e.NotANumberText().value_or(std::string())};
                }
                inChapter = true;
                p = LineReader::NextLineStart(eol, end);
                ++line;
                verseOne = line;
                continue;
            }
            const char* const stretchEnd = NextMarkerLine(p, end);
            if (inChapter) {
                const std::string_view stretch(p, Distance(p, stretchEnd));
                for (;;) {
                    const std::size_t at = matcher.Find(stretch, Distance(stretch.data(), p));
                    if (at == std::string_view::npos) break;
                    const char* const hit = stretch.data() + at;
                    line += CountLineEnds(p, hit);
                    if (hit != p && *hit == '\n' && hit[-1] == '\r') {
                        p = hit + 1;  // the match began with the LF of a line end
                        continue;
                    }
                    const char* const eol = LineReader::LineEnd(hit, stretchEnd);
                    // A match running on past the line's end is no hit, and
                    // neither is any later one in that line.  Verse numbers
                    // count as unsigned, wrapping as they always have.
                    if (hit + length <= eol)
                        hits.push_back({chapter.Book, chapter.Chapter, static_cast<unsigned>(line - verseOne + 1)});
                    p = LineReader::NextLineStart(eol, end);
                    if (p == end && eol == end) break;  // the last line of the text
                    ++line;
                }
            }
            line += CountLineEnds(p, stretchEnd);
            p = stretchEnd;
        }
    }
    return {};
}

}  // namespace

std::string HitCountText(std::size_t hits) {
    const std::size_t lastTwo = hits % 100, last = hits % 10;
    const char* word = "стихов";
    if (last == 1 && lastTwo != 11)
        word = "стих";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        word = "стиха";
    return std::to_string(hits) + " " + W1251(word);
}

namespace {

// The verse a hit names.
std::string VerseOfHit(const OpenVersion& version, std::string_view entry) {
    const TypedReference hit = ParseReference(entry, version.Books());
    if (hit.Book == -1 || !hit.Chapter || !hit.Verse1) return {};
    const std::vector<std::string_view> verses = version.Chapter(hit.Book, *hit.Chapter);
    if (*hit.Verse1 < 1 || static_cast<std::size_t>(*hit.Verse1) > verses.size()) return {};
    std::string_view line = verses[static_cast<std::size_t>(*hit.Verse1 - 1)];
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits > 0 && digits < line.size() && line[digits] == '\t') line.remove_prefix(digits + 1);
    return std::string(line);
}

}  // namespace

std::string HitVerseText(const OpenVersion& version, std::string_view entry) { return VerseOfHit(version, entry); }

namespace {

PhraseSearch ListHits(const std::vector<Hit>& hits, const BookTable& books, MarkerError error) {
    PhraseSearch result;
    result.Ran = true;
    result.Error = std::move(error.Message);
    result.BadMarkerLine = error.Line;
    result.BadMarkerText = std::move(error.Text);
    result.Entries.reserve(hits.size());
    std::string abbrev;  // of the book of the hit before
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const Hit& hit = hits[i];
        if (i == 0 || hit.Book != hits[i - 1].Book) abbrev = BookAbbrev(books, hit.Book);
        result.Entries.push_back(CanonicalReference(abbrev, hit.Chapter, hit.Verse, hit.Verse));
    }
    result.NotFound = result.Entries.empty() && result.Error.empty();
    return result;
}

}  // namespace

PhraseSearch SearchPhrase(const OpenVersion& version, std::string_view phrase) {
    if (phrase.size() < kMinimumPhraseLength) return {};
    std::vector<Hit> hits;
    bool given = false;
    // The whole text is one run of lines, with the padding the matcher reads.
    auto wholeText = [&](std::string_view& run) {
        if (given || version.Text().empty()) return false;
        run = version.Text();
        given = true;
        return true;
    };
    MarkerError error = FindHits(wholeText, PhraseMatcher(phrase), hits);
    return ListHits(hits, version.Books(), std::move(error));
}

PhraseSearch SearchPhrase(const std::filesystem::path& file, std::string_view phrase, const BookTable& books) {
    if (phrase.size() < kMinimumPhraseLength) return {};
    std::vector<Hit> hits;
    MarkerError error;
    {
        LineReader reader(file);
        error = FindHits([&](std::string_view& run) { return reader.NextLines(run); }, PhraseMatcher(phrase), hits);
    }  // the reader's buffer is given back before the entries are made
    return ListHits(hits, books, std::move(error));
}

}  // namespace oramiq
