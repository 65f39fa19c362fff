// Telling a version file written in UTF-8 from one in Windows-1251.  Editors
// on Linux save UTF-8 by default; the program reads its texts byte for byte
// as Windows-1251, so such a file would show garbled names.  It is recognised
// and named to the user instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace oramiq {

enum class TextEncoding { Windows1251, Utf8 };

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// UTF-8 when the bytes begin with the byte-order mark, or are valid UTF-8
// holding at least one character beyond ASCII and do not read as plausible
// Windows-1251 text (where most bytes beyond ASCII are small Cyrillic
// letters).  `more` says that the bytes are the start of a longer text, so a
// sequence cut at their end is no fault.
TextEncoding DetectTextEncoding(std::string_view bytes, bool more = false);

// The same for a file: its first bytes up to the first block holding
// anything beyond ASCII (the whole file when it is plain ASCII).  Throws
// IoError when the file cannot be opened or read.
TextEncoding DetectFileEncoding(const std::filesystem::path& file);

// The same for a whole text held in memory, looked at as the file would be.
TextEncoding DetectWholeTextEncoding(std::string_view text);

// One line for the user (UTF-8): which file is in UTF-8 and what to do.
std::string Utf8VersionFileMessage(const std::filesystem::path& file);

}  // namespace oramiq
