/*
 * Decides which of three encodings a version text or file is in and converts text to UTF-8. Text
 * in memory and files on disk go through separate detectors, whose answers are combined with a
 * check for the byte-order mark. VersionTextAsUtf8 builds on the in-memory decision, then
 * converts, copies or repairs the bytes.
 */
#include "texts/version_file_encoding.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "texts/open_file.h"
#include "texts/text_encoding.h"
#include "texts/text_errors.h"
#include "texts/utf8.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// The mark is tested first, so it outweighs what the detector answered.
VersionFileEncoding FromDetected(std::string_view start, TextEncoding detected) {
    if (start.starts_with(kUtf8Bom)) return VersionFileEncoding::Utf8;
    return detected == TextEncoding::Utf8 ? VersionFileEncoding::Utf8WithoutMark : VersionFileEncoding::Windows1251;
}

// The line of the file format (a CR ends one, an LF after it belongs to its
// end) that `pos` lies on, counted from 1.
std::size_t LineAt(std::string_view text, std::size_t pos) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\r') ++line;
    return line;
}

bool BeginsWithUtf8Mark(const std::filesystem::path& file) {
    std::FILE* f = OpenFile(file, "rb");
    if (f == nullptr) throw IoError(OpenFailure(file, errno));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
    char start[3] = {};
    const std::size_t read = std::fread(start, 1, sizeof start, f);
    // A short read alone is no error: a file under three bytes just cannot equal the mark. EIO
    // stands in when the library left errno at zero.
    if (read < sizeof start && std::ferror(f)) throw IoError(ReadFailure(file, errno != 0 ? errno : EIO));
    return std::string_view(start, read) == kUtf8Bom;
}

}  // namespace

VersionFileEncoding EncodingOfVersionText(std::string_view text) {
    return FromDetected(text, DetectWholeTextEncoding(text));
}

VersionFileEncoding EncodingOfVersionFile(const std::filesystem::path& file) {
    const TextEncoding detected = DetectFileEncoding(file);
    if (detected == TextEncoding::Windows1251) return VersionFileEncoding::Windows1251;
    // Only a file that may be UTF-8 is looked at for its mark.
    return BeginsWithUtf8Mark(file) ? VersionFileEncoding::Utf8 : VersionFileEncoding::Utf8WithoutMark;
}

bool HeldAsVersion(VersionFileEncoding encoding) { return encoding == VersionFileEncoding::Windows1251; }

Utf8VersionText VersionTextAsUtf8(std::string_view bytes) {
    Utf8VersionText out;
    if (EncodingOfVersionText(bytes) == VersionFileEncoding::Windows1251) {
        out.Text = Windows1251ToUtf8(bytes);
        return out;
    }
    // The mark goes before the validity check, so `bad` is an offset into the shortened text;
    // having no CR, it does not alter the line number.
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    const std::size_t bad = FirstInvalidUtf8(bytes);
    if (bad == std::string_view::npos) {
        out.Text.assign(bytes);
        return out;
    }
    out.FirstBadLine = LineAt(bytes, bad);
    out.Text.reserve(bytes.size() + 8);
    // DecodeUtf8 moves `pos` forward itself, hence the loop has no step.
    for (std::size_t pos = 0; pos < bytes.size();) AppendUtf8(out.Text, DecodeUtf8(bytes, pos));
    return out;
}

}  // namespace oramiq
