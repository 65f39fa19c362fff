// What a passage on show becomes when another version is chosen: the same
// book, chapter and verses looked up in the new version, so that two
// translations can be compared.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "texts/book_table.h"

namespace oramiq {

struct CarriedPassage {
    int Book = 0;           // the book in the new version; 0 when it has none
    std::string Reference;  // the reference to show and look up (Windows-1251)
    std::string Missing;    // one line for the pane when the new version lacks the passage, else empty
    // What Missing says, for the window to word in its language: the new
    // version lacks the book (its name in the old version: LackingBook) or
    // the place (Reference).
    enum class Lack { None, Book, Place };
    Lack Lacks = Lack::None;
    std::string LackingBook;  // Windows-1251
};

class OpenVersion;

// Book `book`, chapter and verses of a passage shown from `from`, in the
// open version `to` (its books and title).  When the new version lacks the
// book, the reference stays as it was written (`shownReference`); when it
// lacks the chapter or the verses, the reference names them with the new
// version's abbreviation.  Throws IoError.
CarriedPassage CarryPassageOver(const BookTable& from, int book, int chapter, int verse1, int verse2,
                                std::string_view shownReference, const OpenVersion& to);

}  // namespace oramiq
