/*
 * Finds word hyphens by looking at the neighbouring bytes alone.
 */
#include "app/message_breaks.h"

namespace oramiq {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::vector<std::size_t> HyphensInsideWords(std::string_view text) {
    std::vector<std::size_t> hyphens;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-') continue;
        // The ends of the text count as blanks: a lone "-" is left out, while both hyphens opening
        // "--from-text" are listed.
        const bool before = i > 0 && !Blank(text[i - 1]);
        const bool after = i + 1 < text.size() && !Blank(text[i + 1]);
        if (before || after) hyphens.push_back(i);
    }
    return hyphens;
}

}  // namespace oramiq
