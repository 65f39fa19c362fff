// Shaping the shown text into a quotation for the clipboard.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

struct QuotationOptions {
    bool NoNums = true;        // blank out digits, tabs, line breaks and the pilcrow
    bool AddQuotes = true;     // enclose in «»
    bool AddReference = true;  // append the reference
};

// The quotation made of `selected` (the pane's selected text, Windows-1251,
// line breaks as CR and/or LF) and the reference on show.
std::string ShapeQuotation(std::string_view selected, const QuotationOptions& options, std::string_view currentRef);

}  // namespace oramiq
