/*
 * Tells RTF from plain text by the opening bytes: RTF goes through ParseRtf, whose document and
 * error are moved into the result, and anything else is decoded as Windows-1251.
 */
#include "rich_text/program_document.h"

#include "rich_text/rtf_reader.h"
#include "texts/windows1251.h"

namespace oramiq {

ProgramDocument ReadProgramDocument(std::string_view bytes) {
    ProgramDocument read;
    if (rtf::IsRtf(bytes)) {
        rtf::RtfParseResult parsed = rtf::ParseRtf(bytes);
        read.Read = parsed.ok;
        read.Rich = parsed.ok;
        read.Document = std::move(parsed.document);
        read.Error = std::move(parsed.error);
        return read;
    }
    // A final line break ends the last line rather than starting another.
    if (bytes.ends_with("\r\n")) {
        // One break goes, no more: "a\r\n\r\n" becomes "a\r\n".
        bytes.remove_suffix(2);
    } else if (bytes.ends_with('\n') || bytes.ends_with('\r')) {
        bytes.remove_suffix(1);
    }
    read.Text = Windows1251ToUtf16(bytes);
    return read;
}

}  // namespace oramiq
