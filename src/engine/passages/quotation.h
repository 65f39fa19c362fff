// Shaping the shown text into a quotation for the clipboard.
#pragma once

#include <optional>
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

struct LookupAnswer;

// The quotation of the whole of a look-up's answer as the pane shows it, one
// paragraph a line (the headings of a list keep their digits), with the
// answer's reference.
std::string QuoteAnswer(const LookupAnswer& answer, const QuotationOptions& options);

// The right clicks on the pane, one after another: each makes a quotation of
// the text on show, except that a quotation already on show is copied again
// as it stands, the whole of it or the part selected.  Shaped once more it
// would lose its reference's digits and be enclosed and referred to twice.
class QuotationCopy {
public:
    // The quotation to copy.  `selected` is the part of the pane the copy
    // takes, `whole` whether that is all the pane shows; the rest as
    // ShapeQuotation takes it.  What is made stays on show until
    // PaneRewritten.
    std::string Make(std::string_view selected, bool whole, const QuotationOptions& options,
                     std::string_view currentRef, std::span<const std::string> headings);

    // The pane shows something else (a look-up, a document, a hit).
    void PaneRewritten() { onShow_.reset(); }

private:
    std::optional<std::string> onShow_;  // the quotation the pane shows
};

}  // namespace oramiq
