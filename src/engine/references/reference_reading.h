// Which reading of a reference a look-up uses: the program's own notation
// ("Ин 3:16-18", "1Кор13:4", read by SplitReference and FindBook) as long as
// it reads the whole text and finds a passage the version has; otherwise the
// citation reader's, when that finds any passage.
#pragma once

#include <string_view>
#include <vector>

#include "engine/references/citation_reader.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"

namespace oramiq {

// True when the notation reads the text as it stands (IsWholeReference,
// blanks anywhere); its book resolves, and no other book's
// abbreviation is exactly that text; and the version has that chapter and
// first verse.  A text without any number is left to the notation when it
// is empty or its book resolves.
bool NotationReadingHolds(std::string_view text, const BookTable& books, const VersionContents& contents);

struct ReferenceReading {
    bool Notation = true;                // the notation's reading holds (or nothing better was found)
    std::vector<CitedPassage> Passages;  // the citation reader's passages otherwise
};

ReferenceReading ChooseReading(std::string_view text, const CitationReader& reader);

}  // namespace oramiq
