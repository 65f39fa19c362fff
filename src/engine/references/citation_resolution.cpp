/*
 * Turns one parsed citation item into a passage that exists in the version. The public ResolveItem
 * first reads the numbers in the numbering of the book's name, when one is given, and has
 * CarryIntoVersion map the result. If either step yields nothing, the same numbers are read
 * directly against the version. The private ResolveItem does both readings, since Chapters hides
 * which source answers the counts.
 */
#include "engine/references/citation_resolution.h"

#include <algorithm>

#include "engine/references/chapter_of_two.h"

namespace oramiq::citations {

// A passage read in the numbering `from` carried into the version's:
// its first and last verses as the mapping puts them, a whole chapter
// with the headings before its first verse.  Nothing when the mapping
// does not carry it into one book of the version in order.
std::optional<CitedPassage> Resolution::CarryIntoVersion(const CitedPassage& p, int identity,
                                                         const NumberingSystem& from, bool wholeChapters) const {
    const NumberingSystem& to = *r_.Numbering();
    const VerseSpan first = MapVerse(from, identity, p.Chapter, p.Verse1, to);
    const VerseSpan last = MapVerse(from, identity, p.LastChapter, p.Verse2, to);
    if (first.Book != identity || last.Book != identity) return std::nullopt;
    // A mapped first verse below 1 is raised to 1, so a passage starts at a real verse.
    CitedPassage out{p.Book, first.Chapter, std::max(first.First, 1), last.Chapter, last.Last};
    // Step back over verses of the version that map to verse 1 or lower of the same source
    // chapter. If source verse 1 lands on verse 2 and the version's verse 1 maps back to 0, the
    // passage starts at 1.
    if (wholeChapters && p.Verse1 == 1) {
        while (out.Verse1 > 1) {
            const VerseSpan back = MapVerse(to, identity, out.Chapter, out.Verse1 - 1, from);
            if (back.Book != identity || back.Chapter != p.Chapter || back.First > 1) break;
            --out.Verse1;
        }
    }
    const VersionContents& contents = r_.Contents();
    if (out.LastChapter < out.Chapter || (out.LastChapter == out.Chapter && out.Verse2 < out.Verse1) ||
        contents.VerseCount(p.Book, out.Chapter) < out.Verse1)
        return std::nullopt;
    // Clipping cannot put the end before the start within one chapter, as the start was just
    // checked against the same count. A last chapter without verses gives 0 and is refused.
    out.Verse2 = std::min(out.Verse2, contents.VerseCount(p.Book, out.LastChapter));
    if (out.Verse2 < 1) return std::nullopt;
    return out;
}

std::optional<CitedPassage> Resolution::ResolveItem(int book, const Item& source, bool oneChapter,
                                                    const NumberingSystem* names) const {
    const int identity = r_.identity_[static_cast<std::size_t>(book)];
    // Two numbers of a chapter tell the version's: the numbering of the
    // names is not asked.
    if (source.OtherC1 != 0) names = nullptr;
    if (names != nullptr) {
        if (auto cited = ResolveItem(book, source, oneChapter, Chapters{r_.Contents(), names, identity}))
            if (auto carried = CarryIntoVersion(*cited, identity, *names, !source.Verses)) return carried;
    }
    return ResolveItem(book, source, oneChapter, Chapters{r_.Contents()});
}

std::optional<CitedPassage> Resolution::ResolveItem(int book, const Item& source, bool oneChapter,
                                                    const Chapters& contents) const {
    Item item = source;
    // Only a single chapter is chosen this way; both ends are set together so that it does not
    // become a range.
    if (item.OtherC1 != 0 && item.C2 == item.C1) {
        if (const auto chosen =
                ChapterOfTwo(r_.identity_[static_cast<std::size_t>(book)], item.C1, item.OtherC1, r_.Numbering())) {
            item.C1 = item.C2 = *chosen;
        }
    }
    if (item.VerseOnly && !oneChapter) return std::nullopt;
    // In a book of one chapter, "5-7" becomes chapter 1, verses 5 to 7, unless the chapter was
    // named as such.
    if (!item.Verses && oneChapter && !item.ChapterNamed)
        item = Item{1, source.C1, 1, std::max(source.C1, source.C2), true, false};
    const int count = contents.VerseCount(book, item.C1);
    if (!item.Verses) {
        if (count == 0) return std::nullopt;
        // Chapters 3-60 of a book of 50 become 3-50. The walk back over empty chapters stops at C1
        // at the latest, which has verses.
        int last = std::min(std::max(item.C2, item.C1), contents.LastChapter(book));
        while (last > item.C1 && contents.VerseCount(book, last) == 0) --last;
        return CitedPassage{book, item.C1, 1, last, contents.VerseCount(book, last)};
    }
    if (count < item.V1) return std::nullopt;
    if (item.ToEnd) return CitedPassage{book, item.C1, item.V1, item.C1, count};
    // A range to an earlier chapter keeps only its first verse. Within one chapter of 20 verses,
    // 10-40 gives 10-20 and 10-3 gives 10 alone. The check of V1 above keeps the clamp's bounds in
    // order.
    if (item.C2 <= item.C1) {
        const int v2 = item.C2 < item.C1 ? item.V1 : std::clamp(item.V2, item.V1, count);
        return CitedPassage{book, item.C1, item.V1, item.C1, v2};
    }
    int last = std::min(item.C2, contents.LastChapter(book));
    while (last > item.C1 && contents.VerseCount(book, last) == 0) --last;
    if (last == item.C1) return CitedPassage{book, item.C1, item.V1, item.C1, count};
    const int lastCount = contents.VerseCount(book, last);
    // When the range lost its last chapter, V2 belonged to that chapter, so the passage runs to
    // the end of the one kept.
    const int v2 = last < item.C2 ? lastCount : std::clamp(item.V2, 1, lastCount);
    return CitedPassage{book, item.C1, item.V1, last, v2};
}

}  // namespace oramiq::citations
