/*
 * Reads checked passages chapter by chapter and turns them into lines for the text pane.
 * LookupPassages keeps chapter marks apart from the verse lines, as indexes into them, and
 * PassageLines merges the two. Adding or removing lines between these steps would displace the
 * marks. The reference and the title are built from the same stored passages.
 */
#include "engine/passages/passage_list.h"

#include <algorithm>
#include <utility>

#include "engine/passages/empty_verse.h"
#include "engine/versions/open_version.h"

namespace oramiq {

std::vector<ShownPassage> LookupPassages(const OpenVersion& version, std::span<const CitedPassage> passages,
                                         const AskNumbering& numbering) {
    const BookTable& books = version.Books();
    std::vector<ShownPassage> shown;
    for (const CitedPassage& p : passages) {
        ShownPassage s{p, PassageReference(books, p), {}, {}};
        for (int k = p.Chapter; k <= p.LastChapter; ++k) {
            // Recorded before the chapter's lines are added, so the size is the index of its first
            // line: for 1:30-2:3 with 31 verses in chapter 1, chapter 2 is marked at 2.
            if (k != p.Chapter) s.ChapterMarks.emplace_back(s.Lines.size(), ChapterReference(books, p.Book, k));
            const std::vector<std::string_view> verses = version.Chapter(p.Book, k);
            const int first = k == p.Chapter ? p.Verse1 : 1;
            const int last = std::min(k == p.LastChapter ? p.Verse2 : static_cast<int>(verses.size()),
                                      static_cast<int>(verses.size()));
            const int from = std::max(first, 1);
            // Past this check the offset lies inside the chapter and the count is at least 1,
            // which the casts to unsigned need.
            if (from > last) continue;
            for (std::string& line :
                 ShownVerseLines(version, numbering, p.Book, k, from,
                                 std::span(verses).subspan(static_cast<std::size_t>(from - 1),
                                                           static_cast<std::size_t>(last - from + 1))))
                s.Lines.push_back(std::move(line));
        }
        shown.push_back(std::move(s));
    }
    return shown;
}

std::vector<PaneLine> PassageLines(std::span<const ShownPassage> shown) {
    std::vector<PaneLine> lines;
    for (const ShownPassage& s : shown) {
        if (shown.size() > 1) lines.push_back({s.Reference, true});
        auto mark = s.ChapterMarks.begin();
        for (std::size_t i = 0; i < s.Lines.size(); ++i) {
            // A loop, because marks share an index when a chapter between them gave no lines; a
            // mark with no verse line after it is not shown.
            for (; mark != s.ChapterMarks.end() && mark->first == i; ++mark) lines.push_back({mark->second, true});
            lines.push_back({s.Lines[i], false});
        }
    }
    return lines;
}

std::string ShownListReference(const BookTable& books, std::span<const ShownPassage> shown) {
    std::vector<CitedPassage> passages;
    for (const ShownPassage& s : shown) passages.push_back(s.Passage);
    return PassageListReference(books, passages);
}

}  // namespace oramiq

namespace oramiq {

std::string ShownTitle(const BookTable& books, std::span<const ShownPassage> shown) {
    std::vector<CitedPassage> passages;
    for (const ShownPassage& s : shown) passages.push_back(s.Passage);
    return PassageListReference(books, passages, BookWord::Name);
}

}  // namespace oramiq
