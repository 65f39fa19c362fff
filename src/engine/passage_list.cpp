/*
 * Collects the verses of a list of cited passages in one pass over a version file, and turns them
 * into pane lines, a reference and a title. The look-up first gathers the chapters needed, then
 * cuts each passage out of them, noting where a new chapter begins; the pane lines are woven from
 * those notes. Passages keep the order they were cited in, whatever the order of the file.
 */
#include "engine/passage_list.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/ref_change.h"
#include "engine/version_contents.h"
#include "texts/chapter_marker.h"
#include "texts/line_reader.h"

namespace oramiq {

std::vector<ShownPassage> LookupPassages(const std::filesystem::path& file, const BookTable& books,
                                         std::span<const CitedPassage> passages) {
    // The chapters wanted, each found at its first marker as a look-up finds it.
    std::map<std::pair<int, int>, std::vector<std::string>> chapters;
    // Chapters still to be found. Passages that share a chapter share its entry in `chapters`, so
    // it is read once.
    std::set<std::pair<int, int>> wanted;
    for (const CitedPassage& p : passages)
        for (int k = p.Chapter; k <= p.LastChapter; ++k) {
            chapters.emplace(std::pair{p.Book, k}, std::vector<std::string>{});
            wanted.emplace(p.Book, k);
        }

    if (!wanted.empty()) {
        LineReader reader(file);
        std::string_view line;
        std::vector<std::string>* collecting = nullptr;
        while (reader.Next(line)) {
            if (IsChapterMarkerLine(line)) {
                collecting = nullptr;
                // Tested at a marker and not as soon as the last chapter is found, because that
                // chapter's verses are still to be collected then.
                if (wanted.empty()) break;
                int book = 0, chapter = 0;
                // Erasing makes the first marker of a chapter the one that counts: a second one
                // erases nothing, and its lines are passed over.
                if (!ChapterALookUpFinds(line, book, chapter) || wanted.erase({book, chapter}) == 0) continue;
                collecting = &chapters[{book, chapter}];
            } else if (line.empty()) {
                collecting = nullptr;
            } else if (collecting != nullptr) {
                collecting->emplace_back(line);
            }
        }
    }

    std::vector<ShownPassage> shown;
    for (const CitedPassage& p : passages) {
        ShownPassage s{p, PassageReference(books, p), {}, {}};
        for (int k = p.Chapter; k <= p.LastChapter; ++k) {
            // A mark holds the index of the line it goes before. For 3:21-4:5, with 31 verses in
            // chapter 3, the mark of chapter 4 gets index 11.
            if (k != p.Chapter)
                s.ChapterMarks.emplace_back(s.Lines.size(), BookAbbrev(books, p.Book) + " " + std::to_string(k));
            const std::vector<std::string>& verses = chapters[{p.Book, k}];
            const int first = k == p.Chapter ? p.Verse1 : 1;
            // Bounded by the verses read, so a chapter not found gives no lines; the passage
            // itself still appears in the result, with its reference.
            const int last = std::min(k == p.LastChapter ? p.Verse2 : static_cast<int>(verses.size()),
                                      static_cast<int>(verses.size()));
            for (int v = std::max(first, 1); v <= last; ++v) s.Lines.push_back(verses[static_cast<std::size_t>(v - 1)]);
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
            // Marks are in rising order of index, so one pass places them. A mark with no verse
            // line after it is not shown.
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
    // Only a single passage within one chapter gets a title with the book's name from the table; a
    // list, or a passage across chapters, is titled by its reference.
    if (shown.size() == 1 && !shown.front().Passage.CrossesChapters()) {
        const CitedPassage& p = shown.front().Passage;
        return ComposePassageTitle(books.Entry(p.Book).Name, p.Chapter, p.Verse1, p.Verse2, p.Verse2 != p.Verse1);
    }
    return ShownListReference(books, shown);
}

}  // namespace oramiq
