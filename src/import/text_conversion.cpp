/*
 * Checks the whole text as UTF-8 first, then cuts it at a Ctrl-Z and converts it line by line,
 * gathering replacements in one log.
 */
#include "import/text_conversion.h"

#include <stdexcept>

#include "texts/text_encoding.h"
#include "texts/utf8.h"

namespace oramiq {

ConvertedText ConvertUtf8Text(std::string_view bytes) {
    ConvertedText converted;
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    if (const std::size_t bad = FirstInvalidUtf8(bytes); bad != std::string_view::npos) {
        std::size_t line = 1;
        // CR LF counts once, at its LF, and a lone CR counts too, so the number agrees with the
        // line splitting below.
        for (std::size_t i = 0; i < bad; ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
        throw std::invalid_argument("it is not UTF-8 text (line " + std::to_string(line) +
                                    "); a file in Windows-1251 needs no conversion, Oramiq reads it as it is");
    }
    if (const std::size_t end = bytes.find('\x1A'); end != std::string_view::npos) {
        bytes = bytes.substr(0, end);
        converted.Notes.push_back("a Ctrl-Z ends the text, as it ends it for Oramiq: what follows it is left out");
    }
    std::size_t pos = 0;
    // A line end closes a line and opens none: "a\r\n" gives one line, "a\n\nb" three, an empty
    // text none.
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        const std::string_view line =
            bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        converted.Lines.push_back(ToWindows1251Lossy(line, converted.Replaced));
        if (end == std::string_view::npos) break;
        pos = end + 1;
        if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    return converted;
}

}  // namespace oramiq
