// The reference parser's effect on the look-up row and the titles: what the
// window does on every change of the reference field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/window/lookup_selection.h"
#include "texts/book_table.h"

namespace oramiq {

// What a reference asks of the look-up row.  A number that is missing or
// does not convert is absent: its spin edit keeps its value.
struct ReferenceRequest {
    int Book = -1;  // FindBook's answer: a book number, or -1
    std::optional<int> Chapter;
    std::optional<int> Verse1;
    std::optional<int> Verse2;   // the first verse's text when no last verse was typed
    bool WithLastVerse = false;  // the title shows "-v2": the two verse texts differ
};

ReferenceRequest ResolveReference(std::string_view refText, const BookTable& books);

// "Name k:v1" and, with `withLastVerse`, "-v2".
std::string ComposePassageTitle(std::string_view bookName, int chapter, int verse1, int verse2, bool withLastVerse);

// The passage title followed by " - Oramiq".
std::string ComposeApplicationTitle(std::string_view passageTitle);

struct RefChangeResult {
    std::string CurrentRef;        // the field's whole text
    std::string PassageTitle;      // for the caption and the header
    std::string ApplicationTitle;  // also the tray tip
};

// The whole reference change on a look-up row: selects the book (or none),
// puts the numbers into the spin edits (which clamp them) and composes the
// titles from what the row then holds.
RefChangeResult RefChange(std::string_view refText, const BookTable& books, LookupSelection& selection);

}  // namespace oramiq
