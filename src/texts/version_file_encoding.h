// How a version file is written, decided in one place for every reader of
// the versions (the scan, the version opened, a version a command names):
// a file that begins with the UTF-8 byte-order mark is UTF-8; any other is
// Windows-1251, save that UTF-8 without the mark (as editors on Linux save)
// is recognised so that the user can be told (text_encoding.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace oramiq {

enum class VersionFileEncoding {
    Windows1251,      // the file format's own encoding
    Utf8,             // begins with the byte-order mark
    Utf8WithoutMark,  // valid UTF-8 beyond ASCII, no mark
};

// The encoding of a whole text held in memory, looked at as the file would be.
VersionFileEncoding EncodingOfVersionText(std::string_view text);

// The same for a file, read only as far as needed.  Throws IoError when it
// cannot be opened or read.
VersionFileEncoding EncodingOfVersionFile(const std::filesystem::path& file);

// Whether the program holds a file so written as a version.  The versions
// are held and searched in Windows-1251, so a file in UTF-8 is named to the
// user instead of being shown garbled.
bool HeldAsVersion(VersionFileEncoding encoding);

// A version file's text in UTF-8: Windows-1251 converted, UTF-8 taken
// without its mark.  Lines, markers and the bytes of ASCII stay where they
// are in the line structure; a byte of a UTF-8 file that is not valid UTF-8
// becomes U+FFFD.
struct Utf8VersionText {
    std::string Text;
    // The line (counted from 1) of the first byte that was not UTF-8; 0 when
    // there was none.
    std::size_t FirstBadLine = 0;
};

Utf8VersionText VersionTextAsUtf8(std::string_view bytes);

}  // namespace oramiq
