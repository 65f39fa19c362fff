// Where a message shown to the user may not be broken into lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace oramiq {

// The byte positions of the hyphens that belong to a word: every "-" with a
// character other than a blank on either side, as in a command or an option
// ("oramiq-import", "--from-text") or a range ("3:16-18").  A line broken
// there would split what the user may have to type.  A dash standing alone
// between blanks may end a line.  Any ASCII-compatible encoding.
std::vector<std::size_t> HyphensInsideWords(std::string_view text);

}  // namespace oramiq
