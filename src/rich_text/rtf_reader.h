// Reading rich-text (RTF) documents: the program's own About, Help and Logo
// pages, and whatever a user puts in their place.  The input comes from
// outside and is checked as such: nesting, sizes and counts are bounded,
// numbers cannot overflow, and no input makes the reader throw, crash or run
// for long.  A file that ends early gives the text read so far.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rich_text/rtf_document.h"

namespace oramiq::rtf {

// The bounds the reader keeps to; the defaults suit any real document.
struct RtfLimits {
    int maxGroupDepth = 256;
    std::size_t maxTextUnits = 8u << 20;  // UTF-16 units of text in all
    std::size_t maxParagraphs = 100'000;
    std::size_t maxRuns = 200'000;
    std::size_t maxPictureBytes = 16u << 20;     // one picture
    std::size_t maxAllPictureBytes = 64u << 20;  // all pictures together
    std::size_t maxPictures = 256;
    std::size_t maxFonts = 1024;
    std::size_t maxColours = 1024;
    std::size_t maxFontNameUnits = 256;
    std::size_t maxTabStops = 32;  // per paragraph
};

struct RtfParseResult {
    bool ok = false;
    Document document;       // what could be read; empty when !ok
    std::string error;       // UTF-8, in the user's words; empty when ok
    bool truncated = false;  // the input ended early or a bound stopped the reading
};

// The file starts as a rich-text document does: "{\rtf".
bool IsRtf(std::string_view bytes);

// Never throws.  `ok` is false only for input that is not a rich-text
// document at all or whose structure is beyond reading (nesting deeper than
// the bound); everything else gives a document, perhaps a partial one.
RtfParseResult ParseRtf(std::string_view bytes, const RtfLimits& limits = {}) noexcept;

}  // namespace oramiq::rtf
