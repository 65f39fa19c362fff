// The hit entries of a version that need the most room: what the hit list
// must show whole, whichever verse a search finds.
#pragma once

#include <string>
#include <vector>

#include "engine/versions/version_contents.h"
#include "texts/book_table.h"

namespace oramiq {

// For each book of the table that has chapters in the version, its longest
// single-verse reference: the abbreviation, the book's highest chapter and
// the most verses any of its chapters has ("Abbrev k:v", Windows-1251).  Which
// of them is widest depends on the font; the caller measures them.
std::vector<std::string> LongestReferences(const BookTable& books, const VersionContents& contents);

}  // namespace oramiq
