// Several passages looked up at once (a list of citations, a range across
// chapters): their verse lines read in one pass over the version file, and
// the lines the text pane shows for them.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/numbering/version_numbering.h"
#include "engine/references/citation_reader.h"
#include "texts/book_table.h"

namespace oramiq {

struct ShownPassage {
    CitedPassage Passage;
    std::string Reference;           // PassageReference
    std::vector<std::string> Lines;  // the verse lines as stored (empty verses as empty_verse.h shows them)
    // Where each later chapter begins in Lines, and its mark ("Быт 2").
    std::vector<std::pair<std::size_t, std::string>> ChapterMarks;
};

// A line of the pane: a verse line, or a heading (a passage's reference over
// its verses in a list, a chapter's mark inside a range).
struct PaneLine {
    std::string Text;
    bool Heading = false;
};

class OpenVersion;

// The verse lines of the passages (which the citation reader has checked
// against the version), from the open version.  `numbering` as
// LookupPassage takes it.
std::vector<ShownPassage> LookupPassages(const OpenVersion& version, std::span<const CitedPassage> passages,
                                         const AskNumbering& numbering = nullptr);

// What the pane shows: one passage as its verse lines; several, each under
// its reference as a heading line, in order; a chapter's mark as a heading
// line where a passage runs into the next chapter.
std::vector<PaneLine> PassageLines(std::span<const ShownPassage> shown);

// PassageListReference of the shown passages.
std::string ShownListReference(const BookTable& books, std::span<const ShownPassage> shown);

// The passage title of what is shown: the books named as the reference
// field's own reading names them ("Иоанна 3:16-18", "Бытие 1:1-2:3"), the
// verses written as the list reference writes them.
std::string ShownTitle(const BookTable& books, std::span<const ShownPassage> shown);

}  // namespace oramiq
