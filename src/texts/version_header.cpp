/*
 * Extracts the title and display font from version files, line by line. The two file readers stop
 * as early as they can: the title reader at the end of the header, the font reader at its first
 * font line. The parsing of a single line is kept in TitleOfLine and FontOfLine, so an index built
 * from text in memory applies the same rules.
 */
#include "texts/version_header.h"

#include "texts/header_line.h"
#include "texts/integer_text.h"
#include "texts/line_reader.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {

std::optional<std::string> TitleOfLine(std::string_view headerLine) {
    if (auto parts = SplitHeaderLine(headerLine); parts && AnsiUppercase(parts->Key) == "TITLE")
        return std::move(parts->Value1);
    return std::nullopt;
}

DisplayFont FontOfLine(std::string_view fontLine, const DisplayFont& defaults) {
    DisplayFont font;
    if (auto parts = SplitHeaderLine(fontLine)) {
        font.Name = parts->Value1;
        const auto size = ParseWholeNumber(parts->Value2, HexPrefixes::Rejected);
        if (!size) throw ConversionError::NotANumber(parts->Value2);
        font.Size = *size;
    }
    // An empty name discards the parsed size too, but a malformed size has already thrown by then.
    // A line that could not be split also ends here.
    if (font.Name.empty()) return defaults;
    return font;
}

std::string ReadVersionTitle(const std::filesystem::path& file) {
    std::string title;
    LineReader reader(file, LineReader::kHeaderBlockSize, LineReader::kMaxHeaderLineLength);
    std::string_view line;
    while (reader.Next(line) && IsHeaderLine(line))
        if (auto found = TitleOfLine(line)) title = std::move(*found);
    return title;
}

DisplayFont ReadVersionFont(const std::filesystem::path& file, const DisplayFont& defaults) {
    LineReader reader(file);
    std::string_view line;
    while (reader.Next(line))
        if (IsFontLine(line)) return FontOfLine(line, defaults);
    return defaults;
}

}  // namespace oramiq
