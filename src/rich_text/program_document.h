// What the bytes of one of the program's documents (About, Help, Logo, or
// whatever a user puts in their place) hold for the text pane: a rich-text
// (RTF) document with its formatting and pictures, or, for any other bytes,
// Windows-1251 text, one paragraph a line.
#pragma once

#include <string>
#include <string_view>

#include "rich_text/rtf_document.h"

namespace oramiq {

struct ProgramDocument {
    bool Read = true;        // false: a rich-text document beyond reading (Error)
    bool Rich = false;       // Document holds it; else Text
    rtf::Document Document;  // Rich
    std::u16string Text;     // not Rich: the text, a final line break dropped
    std::string Error;       // not Read: why, UTF-8, in the user's words
};

ProgramDocument ReadProgramDocument(std::string_view bytes);

}  // namespace oramiq
