// Shaping the shown text into a quotation for the clipboard.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace oramiq {

struct QuotationOptions {
    bool NoNums = true;        // blank out digits, tabs, line breaks and the pilcrow
    bool AddQuotes = true;     // enclose in «»
    bool AddReference = true;  // append the reference
};

// The quotation made of `selected` (the pane's selected text, Windows-1251,
// line breaks as CR and/or LF) and the reference on show.  `headings` are
// the heading lines the pane shows (a passage's reference over its verses in
// a list, a chapter's mark inside a range): a selected line that is one of
// them keeps its digits, which NoNums takes from the verses.
std::string ShapeQuotation(std::string_view selected, const QuotationOptions& options, std::string_view currentRef,
                           std::span<const std::string> headings = {});

}  // namespace oramiq
