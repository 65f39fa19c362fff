// Parallel reading: the passages on show in the version in use, each verse
// beside the verses of other versions that stand for it, carried into each
// version's own numbering (passage_mapping.h).
//
// The rows follow the version in use verse by verse.  Where verses of it
// share a verse of another version (two verses that the other numbering
// counts as one), they stand in one row beside it; where a verse of it
// stands for several verses of another, they share its row.  A verse that
// another version lacks, or a psalm's heading that its numbering leaves
// without a number, has an empty cell there.  A verse a version holds
// without text shows as in the single pane, its number and a dash, and the
// last of a run of them the line pointing to where their text stands
// (empty_verse.h).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/numbering/numbering.h"
#include "engine/numbering/passage_mapping.h"
#include "engine/passages/lookup.h"
#include "engine/passages/passage_list.h"
#include "engine/references/citation_reader.h"

namespace oramiq {

class OpenVersion;

// A version read beside another, with the numbering in force for it.
using ParallelVersion = NumberedVersion;

struct ParallelColumn {
    std::string Title;      // the version's title
    std::string Reference;  // the passages in its numbering (PassageListReference); empty: none of them
};

// One row: a cell for each version, the one in use first.  A cell holds
// verse lines as stored and, as headings, a chapter's mark where the column
// passes into another chapter ("Пс 10") and, over each passage of a list, the
// passage's reference in that version.  All text Windows-1251.
struct ParallelRow {
    std::vector<std::vector<PaneLine>> Cells;
};

struct ParallelPassages {
    std::vector<ParallelColumn> Columns;
    std::vector<ParallelRow> Rows;
};

// The passages (of `current`, checked against it, as a look-up shows them)
// beside the same passages in each of `others`, in their order.
ParallelPassages AlignPassages(const ParallelVersion& current, std::span<const CitedPassage> passages,
                               std::span<const ParallelVersion> others);

// The passages a look-up shows: its one passage (as the look-up row shows
// it), or the passages of its list; none for a document, the report or a
// message.
std::vector<CitedPassage> AnsweredPassages(const LookupAnswer& answer);

}  // namespace oramiq
