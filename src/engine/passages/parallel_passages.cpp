#include "engine/passages/parallel_passages.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/numbering/passage_mapping.h"
#include "engine/passages/empty_verse.h"
#include "engine/versions/open_version.h"

namespace oramiq {
namespace {

bool Contains(const std::vector<PlacedVerse>& verses, const PlacedVerse& verse) {
    return std::find(verses.begin(), verses.end(), verse) != verses.end();
}

// The verse lines of a version, each chapter collected once.
class VerseLines {
public:
    explicit VerseLines(const OpenVersion& version) : version_(version) {}

    std::string_view Line(const PlacedVerse& v) {
        auto found = chapters_.find({v.Book, v.Chapter});
        if (found == chapters_.end())
            found = chapters_.emplace(std::pair{v.Book, v.Chapter}, version_.Chapter(v.Book, v.Chapter)).first;
        const std::vector<std::string_view>& lines = found->second;
        return v.Verse >= 1 && static_cast<std::size_t>(v.Verse) <= lines.size()
                   ? lines[static_cast<std::size_t>(v.Verse - 1)]
                   : std::string_view{};
    }

private:
    const OpenVersion& version_;
    std::map<std::pair<int, int>, std::vector<std::string_view>> chapters_;
};

// One column's verses as lines of its cells: a chapter's mark before a verse
// where the column passes into another chapter than the verse before it; an
// empty verse as the single pane shows it (empty_verse.h), its dash in its
// own row and the pointer after the last verse of a run of them.
class ColumnWriter {
public:
    explicit ColumnWriter(const ParallelVersion& version)
        : version_(version.Version), numbering_(version.Numbering), lines_(version.Version) {}

    // A new passage: its first verse needs no mark, its reference tells it.
    void StartPassage() {
        last_.reset();
        runStart_ = 0;
    }

    // The lines of a cell of `verses`; `next` is the verse the column shows
    // after them in this passage, null when none.
    std::vector<PaneLine> Cell(const std::vector<PlacedVerse>& verses, const PlacedVerse* next) {
        std::vector<PaneLine> cell;
        for (std::size_t i = 0; i < verses.size(); ++i) {
            const PlacedVerse& v = verses[i];
            const std::pair chapter{v.Book, v.Chapter};
            if (last_ && *last_ != chapter)
                cell.push_back({ChapterReference(version_.Books(), v.Book, v.Chapter), true});
            last_ = chapter;
            const std::string_view line = lines_.Line(v);
            if (!IsEmptyVerseLine(line)) {
                cell.push_back({std::string(line), false});
                continue;
            }
            cell.push_back({EmptyVersePaneLine(line), false});
            if (runStart_ == 0) runStart_ = v.Verse;
            const PlacedVerse* after = i + 1 < verses.size() ? &verses[i + 1] : next;
            const bool runGoesOn = after != nullptr && after->Book == v.Book && after->Chapter == v.Chapter &&
                                   after->Verse == v.Verse + 1 && IsEmptyVerseLine(lines_.Line(*after));
            if (runGoesOn) continue;
            std::string pointer = EmptyVersesPointer(
                version_, [this] { return numbering_; }, v.Book, v.Chapter, runStart_, v.Verse);
            if (!pointer.empty()) cell.push_back({std::move(pointer), false});
            runStart_ = 0;
        }
        return cell;
    }

private:
    const OpenVersion& version_;
    const NumberingSystem* numbering_;  // in force for the version
    VerseLines lines_;
    std::optional<std::pair<int, int>> last_;
    int runStart_ = 0;  // the first verse of the run of empty verses the column is in; 0: none
};

}  // namespace

std::vector<CitedPassage> AnsweredPassages(const LookupAnswer& answer) {
    std::vector<CitedPassage> passages;
    if (answer.What == LookupAnswer::Kind::Passages) {
        for (const ShownPassage& s : answer.Shown) passages.push_back(s.Passage);
    } else if (answer.What == LookupAnswer::Kind::Passage && answer.Passage.Found) {
        const CitedPassage& shown = answer.Selected;
        passages.push_back({shown.Book, shown.Chapter, shown.Verse1, shown.Chapter, answer.Passage.Verse2});
    }
    return passages;
}

ParallelPassages AlignPassages(const ParallelVersion& current, std::span<const CitedPassage> passages,
                               std::span<const ParallelVersion> others) {
    const OpenVersion& in = current.Version;
    const MappedVersion from(current);
    std::vector<MappedVersion> to;
    to.reserve(others.size());
    for (const ParallelVersion& o : others) to.emplace_back(o);

    ParallelPassages aligned;
    aligned.Columns.push_back({in.Title(), PassageListReference(in.Books(), passages)});
    for (std::size_t j = 0; j < others.size(); ++j)
        aligned.Columns.push_back({others[j].Version.Title(),
                                   PassageListReference(to[j].Books, MapPassages(passages, from, to[j]).Passages)});

    std::vector<ColumnWriter> writers;
    writers.reserve(others.size() + 1);
    writers.emplace_back(current);
    for (const ParallelVersion& o : others) writers.emplace_back(o);

    for (const CitedPassage& passage : passages) {
        for (ColumnWriter& w : writers) w.StartPassage();
        if (passages.size() > 1) {
            // Over each passage of a list, its reference in every version.
            ParallelRow heading;
            heading.Cells.push_back({{PassageReference(in.Books(), passage), true}});
            for (const MappedVersion& t : to) {
                const PassageMapping mapped = MapPassage(passage, from, t);
                heading.Cells.push_back({});
                if (!mapped.Passages.empty())
                    heading.Cells.back().push_back({PassageListReference(t.Books, mapped.Passages), true});
            }
            aligned.Rows.push_back(std::move(heading));
        }

        // The verses, grouped where they share a verse of another version.
        std::vector<std::vector<std::vector<PlacedVerse>>> groups;  // [row][column]
        for (const PlacedVerse& verse : PassageVerses(passage, in.Contents())) {
            std::vector<std::vector<PlacedVerse>> carried;
            for (const MappedVersion& t : to) carried.push_back(MapVerseInto(verse, from, t, HeadingPlace::Nowhere));
            bool shares = false;
            for (std::size_t j = 0; !groups.empty() && j < to.size() && !shares; ++j)
                for (const PlacedVerse& v : carried[j]) shares = shares || Contains(groups.back()[j + 1], v);
            if (!shares) groups.emplace_back(to.size() + 1);
            std::vector<std::vector<PlacedVerse>>& row = groups.back();
            row[0].push_back(verse);
            for (std::size_t j = 0; j < to.size(); ++j)
                for (const PlacedVerse& v : carried[j])
                    if (!Contains(row[j + 1], v)) row[j + 1].push_back(v);
        }
        // What each column shows after each row, found from the last row up.
        std::vector<std::vector<const PlacedVerse*>> next(groups.size(),
                                                          std::vector<const PlacedVerse*>(writers.size(), nullptr));
        for (std::size_t g = groups.size(); g-- > 1;)
            for (std::size_t c = 0; c < writers.size(); ++c)
                next[g - 1][c] = groups[g][c].empty() ? next[g][c] : &groups[g][c].front();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            ParallelRow row;
            for (std::size_t c = 0; c < writers.size(); ++c)
                row.Cells.push_back(writers[c].Cell(groups[g][c], next[g][c]));
            aligned.Rows.push_back(std::move(row));
        }
    }
    return aligned;
}

}  // namespace oramiq
