#include "texts/version_header.h"

#include "texts/header_line.h"
#include "texts/integer_text.h"
#include "texts/line_reader.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {

std::string ReadVersionTitle(const std::filesystem::path& file) {
    std::string title;
    LineReader reader(file, LineReader::kHeaderBlockSize, LineReader::kMaxHeaderLineLength);
    std::string_view line;
    while (reader.Next(line)) {
        if (line.empty() || line[0] != '#') break;
        if (auto parts = SplitHeaderLine(line); parts && AnsiUppercase(parts->Key) == "TITLE") title = parts->Value1;
    }
    return title;
}

DisplayFont ReadVersionFont(const std::filesystem::path& file, const DisplayFont& defaults) {
    DisplayFont font;
    LineReader reader(file);
    std::string_view line;
    while (reader.Next(line)) {
        if (line.find("#Font") == std::string_view::npos) continue;
        if (auto parts = SplitHeaderLine(line)) {
            font.Name = parts->Value1;
            const auto size = ParseWholeNumber(parts->Value2, HexPrefixes::Rejected);
            if (!size) throw ConversionError(NotANumberMessage(parts->Value2));
            font.Size = *size;
        }
        break;
    }
    if (font.Name.empty()) return defaults;
    return font;
}

}  // namespace oramiq
