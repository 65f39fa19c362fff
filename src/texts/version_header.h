// Readers of a version file's title and display font.
#pragma once

#include <filesystem>
#include <string>

namespace oramiq {

struct DisplayFont {
    std::string Name;  // Windows-1251
    int Size = 0;      // points
};

// The title from the header's title line ("#TITLE=...,"), the last one when
// there are several; empty when there is none.  Throws IoError.
std::string ReadVersionTitle(const std::filesystem::path& file);

// The font from the first line containing "#Font" anywhere in the file;
// `defaults` (the settings file's font) when that line names no font or
// there is none.  Throws IoError, and ConversionError when the size is not a
// whole number.
DisplayFont ReadVersionFont(const std::filesystem::path& file, const DisplayFont& defaults);

}  // namespace oramiq
