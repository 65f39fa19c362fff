// A version file written in UTF-8 (as editors on Linux save text), brought
// into the program's own form line for line: Windows-1251, CR LF.  Nothing
// else of the file changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/transliteration.h"

namespace oramiq {

struct ConvertedText {
    std::vector<std::string> Lines;  // Windows-1251, without their line ends
    ReplacementLog Replaced;         // characters Windows-1251 lacks
    std::vector<std::string> Notes;  // UTF-8, for the report
};

// Converts the bytes of a UTF-8 text: a byte-order mark is dropped, lines end
// at CR LF, LF or CR alike, and a Ctrl-Z ends the text as it ends it for the
// program's readers.  Characters that Windows-1251 lacks are written as their
// nearest form or "?", as the module import writes them.  Throws
// std::invalid_argument (UTF-8 message) for a text that is not UTF-8.
ConvertedText ConvertUtf8Text(std::string_view bytes);

}  // namespace oramiq
