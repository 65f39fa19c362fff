// Resolving the book text of a reference against the book table.
#pragma once

#include <string_view>

#include "texts/book_table.h"

namespace oramiq {

// The number of the first book (in list order) whose abbreviation, without
// blanks, equals the text exactly, or whose name's book part begins with the
// text without regard to case; -1 when none does.
int FindBook(const BookTable& table, std::string_view bookText);

// The abbreviation test: the abbreviation without blanks equals the text.
bool AbbrevIs(std::string_view abbrev, std::string_view bookText);

}  // namespace oramiq
