// Readers of a version file's title and display font, and the rules of the
// header lines they read, which the version index follows too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace oramiq {

struct DisplayFont {
    std::string Name;  // Windows-1251
    int Size = 0;      // points
};

// The header is the run of lines at the top that begin with "#"; the first
// other line, an empty one included, ends it.
inline bool IsHeaderLine(std::string_view line) { return !line.empty() && line.front() == '#'; }

// The title a header line sets ("#TITLE=...," in any case), or nothing.
std::optional<std::string> TitleOfLine(std::string_view headerLine);

// A line that names the display font: it holds "#Font" anywhere.
inline bool IsFontLine(std::string_view line) { return line.find("#Font") != std::string_view::npos; }

// The font a font line names, `defaults` when it names no font.  Throws
// ConversionError when the size is not a whole number.
DisplayFont FontOfLine(std::string_view fontLine, const DisplayFont& defaults);

// The title from the header's title line ("#TITLE=...,"), the last one when
// there are several; empty when there is none.  Throws IoError.
std::string ReadVersionTitle(const std::filesystem::path& file);

// The font from the first line containing "#Font" anywhere in the file;
// `defaults` (the settings file's font) when that line names no font or
// there is none.  Throws IoError, and ConversionError when the size is not a
// whole number.
DisplayFont ReadVersionFont(const std::filesystem::path& file, const DisplayFont& defaults);

}  // namespace oramiq
