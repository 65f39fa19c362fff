/*
 * Splits a header line at its first "=" and then at the first comma after it.
 */
#include "texts/header_line.h"

namespace oramiq {

std::optional<HeaderLineParts> SplitHeaderLine(std::string_view line) {
    if (line.size() < 4) return std::nullopt;
    HeaderLineParts parts;
    const size_t eq = line.find('=');  // 0-based; the key starts after the "#"
    std::string_view rest = line;
    if (eq != std::string_view::npos) {
        // For "#12=Abc,Ab" eq is 3 and the key is "12". With eq 0 the length eq - 1 would wrap
        // round and take in the rest of the line.
        if (eq >= 2) parts.Key = line.substr(1, eq - 1);
        rest = line.substr(eq + 1);
    }
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        parts.Value2 = rest;
    } else {
        parts.Value1 = rest.substr(0, comma);
        parts.Value2 = rest.substr(comma + 1);
    }
    return parts;
}

}  // namespace oramiq
