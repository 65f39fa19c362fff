// Two numbers given for one chapter, as texts cite a psalm in both of its
// numberings: "Пс 22 (23):1", "Psalm 51 (50)", "Пс. 118 [119]", "Psalm 9/10".
// One number is the Greek numbering's (Synodal, as Russian Bibles number
// the psalms) and the other the Hebrew's (KJV, as English Bibles do), in
// either order; the version's number is the one in the numbering it follows.
//
// The rule: the pair is one chapter when, in exactly one of the two orders,
// the Synodal chapter holds verses that the mapping puts into the KJV
// chapter (Synodal 22 is KJV 23, Synodal 9 is KJV 9 and 10, so "9/10" is
// Synodal 9 and KJV 10).  The version's numbering follows the Synodal one
// there when the Synodal chapter's verses stay in a chapter of that number
// in it, else the KJV one when the KJV chapter's do.  A pair that is no such
// chapter ("Пс 22 (40)"), one that reads both ways, and a version whose
// numbering is not known give nothing: the caller keeps the first number.
#pragma once

#include <optional>

#include "engine/numbering/numbering.h"

namespace oramiq {

// `book` is the identity of the book (book_names.h).
std::optional<int> ChapterOfTwo(int book, int first, int second, const NumberingSystem* version);

}  // namespace oramiq
