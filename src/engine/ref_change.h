// The reference parser's effect on the look-up row and the titles: what the
// window does on every change of the reference field.
#pragma once

#include <string>
#include <string_view>

#include "engine/lookup_selection.h"
#include "texts/book_table.h"

namespace oramiq {

struct RefChangeResult {
    std::string CurrentRef;        // the field's whole text
    std::string PassageTitle;      // "Name k:v1[-v2]", for the caption and the header
    std::string ApplicationTitle;  // PassageTitle + " - Oramiq", also the tray tip
};

// Splits the reference, selects its book (or none), puts the numbers that
// convert into the spin edits and composes the titles.  Numbers that do not
// convert leave their spin edit as it was.
RefChangeResult RefChange(std::string_view refText, const BookTable& books, LookupSelection& selection);

// The passage title from the selection; `withLastVerse` adds "-v2".
std::string PassageTitle(const BookTable& books, const LookupSelection& selection, bool withLastVerse);

}  // namespace oramiq
