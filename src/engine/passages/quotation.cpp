#include "engine/passages/quotation.h"

#include <algorithm>

#include "engine/passages/empty_verse.h"
#include "engine/passages/lookup.h"

namespace oramiq {
namespace {

bool RemovedByNoNums(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= '0' && c <= '9') || c == 0xB6;
}

// Every run of blanks becomes one blank; leading and trailing blanks stay.
std::string CollapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

std::string_view TrimControls(std::string_view text) {
    auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

// NoNums's blanking, line by line: a heading line keeps its digits, its
// line break becomes a blank as every other.  Runs of blanks then become one.
std::string BlankNumbers(std::string_view selected, std::span<const std::string> headings) {
    std::string blanked(selected);
    for (std::size_t start = 0; start < blanked.size();) {
        std::size_t end = blanked.find_first_of("\r\n", start);
        if (end == std::string::npos) end = blanked.size();
        const std::string_view line = std::string_view(blanked).substr(start, end - start);
        const bool heading = std::find(headings.begin(), headings.end(), line) != headings.end();
        if (!heading)
            for (std::size_t i = start; i < end; ++i)
                if (RemovedByNoNums(static_cast<unsigned char>(blanked[i]))) blanked[i] = ' ';
        while (end < blanked.size() && (blanked[end] == '\r' || blanked[end] == '\n')) blanked[end++] = ' ';
        start = end;
    }
    return CollapseBlanks(blanked);
}

// The length of the heading lines (with their line breaks) the text starts
// with: a list's first reference stands before its quotation, not inside it.
std::size_t LeadingHeadingsLength(std::string_view text, std::span<const std::string> headings) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) break;  // the last line: the text itself
        if (std::find(headings.begin(), headings.end(), text.substr(start, end - start)) == headings.end()) break;
        start = end;
        while (start < text.size() && (text[start] == '\r' || text[start] == '\n')) ++start;
    }
    return start;
}

// The lines of empty verses (a dash, a pointer to their text) are not
// Scripture: they are left out, with their line breaks.
std::string WithoutEmptyVerses(std::string_view selected) {
    std::string kept;
    kept.reserve(selected.size());
    for (std::size_t start = 0; start < selected.size();) {
        std::size_t end = selected.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = selected.size();
        std::size_t next = end;
        if (next < selected.size()) next += selected.substr(next, 2) == "\r\n" ? 2 : 1;
        if (!IsEmptyVersePaneLine(selected.substr(start, end - start))) kept += selected.substr(start, next - start);
        start = next;
    }
    return kept;
}

}  // namespace

std::string QuotationCopy::Make(std::string_view selected, bool whole, const QuotationOptions& options,
                                std::string_view currentRef, std::span<const std::string> headings) {
    if (!onShow_)
        onShow_ = ShapeQuotation(selected, options, currentRef, headings);
    else if (!whole)
        onShow_ = std::string(selected);  // a part of the quotation, as it stands
    return *onShow_;
}

std::string ShapeQuotation(std::string_view selected, const QuotationOptions& options, std::string_view currentRef,
                           std::span<const std::string> headings) {
    const std::string kept = WithoutEmptyVerses(selected);
    std::string_view body = kept;
    // With guillemets, the headings before the first verse stay outside them.
    std::string lead;
    if (options.AddQuotes) {
        const std::size_t length = LeadingHeadingsLength(body, headings);
        // "Рим 8:28\n" stays so, or "Рим 8:28 " without line breaks.
        lead = options.NoNums ? BlankNumbers(body.substr(0, length), headings) : std::string(body.substr(0, length));
        body.remove_prefix(length);
    }
    std::string text = options.NoNums ? BlankNumbers(body, headings) : std::string(body);
    if (options.AddQuotes) {
        const std::string_view inner = TrimControls(text);
        std::string quoted;
        quoted.reserve(lead.size() + inner.size() + 2);
        quoted += lead;
        quoted += '\xAB';  // «
        quoted += inner;
        quoted += '\xBB';  // »
        text = std::move(quoted);
    }
    if (options.AddReference) {
        text += ' ';
        text += currentRef;
    }
    return text;
}

std::string QuoteAnswer(const LookupAnswer& answer, const QuotationOptions& options) {
    std::string shown;
    std::vector<std::string> headings;
    for (const PaneLine& line : answer.Lines()) {
        if (!shown.empty()) shown += '\n';
        shown += line.Text;
        if (line.Heading) headings.push_back(line.Text);
    }
    return ShapeQuotation(shown, options, answer.Reference, headings);
}

}  // namespace oramiq
