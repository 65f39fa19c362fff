// Which reading of a reference a look-up uses: the program's own notation
// ("Ин 3:16-18", "1Кор13:4", read once by ParseReference) as long as it reads
// the whole text and finds a passage the version has; otherwise the citation
// reader's, when that finds any passage.  And the passages a typed reference
// stands for in a version by the reading it gets.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/references/citation_reader.h"
#include "engine/references/reference.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"

namespace oramiq {

// True when the notation reads the text as it stands (Whole, blanks
// anywhere); its book resolves, and no other book's abbreviation is exactly
// that text; and the version has that chapter and first verse.  A text
// without any number is left to the notation when it is blank or its book
// resolves.
bool NotationReadingHolds(const TypedReference& typed, const BookTable& books, const VersionContents& contents);

// A typed text read once: by the notation, and by the citation reader where
// the notation's reading does not hold.
struct ReferenceReading {
    TypedReference Typed;                // the notation's reading of the text
    bool Notation = true;                // the notation's reading holds (or nothing better was found)
    std::vector<CitedPassage> Passages;  // the citation reader's passages otherwise
};

// `citations` is asked for only when the notation's reading does not hold:
// preparing a citation reader costs more than a look-up in the notation.
ReferenceReading ChooseReading(std::string_view text, const BookTable& books, const VersionContents& contents,
                               const std::function<const CitationReader&()>& citations);
ReferenceReading ChooseReading(std::string_view text, const CitationReader& reader);

// The one passage the notation's reading asks for when no look-up row says
// otherwise: the book it names (0 when none), every number not typed 1 and
// every number brought into kLowestNumber..kHighestNumber, the last verse not
// before the first (below kHighestNumber); a reference without verses is the
// whole chapter.  Not checked against any version.
CitedPassage NotationPassage(const TypedReference& typed);

// The passages a typed reference stands for in the reader's version by the
// reading it gets: the notation's one passage (NotationPassage, its last
// verse lowered to the chapter's end), or the citation reader's.  Empty when
// the version has no such passage.
std::vector<CitedPassage> ReferencePassages(std::string_view reference, const CitationReader& reader);

}  // namespace oramiq
