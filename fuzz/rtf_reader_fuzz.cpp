// Feeds arbitrary bytes to the rich-text reader: it must neither crash, nor
// read out of bounds, nor run for long, and a document it accepts must keep
// within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rich_text/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oramiq::rtf;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RtfLimits limits;
    const RtfParseResult result = ParseRtf(bytes, limits);
    if (result.ok != result.error.empty()) std::abort();
    if (!result.ok && !result.document.paragraphs.empty()) std::abort();
    if (result.document.paragraphs.size() > limits.maxParagraphs) std::abort();
    std::size_t runs = 0;
    std::size_t text = 0;
    for (const Paragraph& paragraph : result.document.paragraphs) {
        if (paragraph.format.tabStops.size() > limits.maxTabStops) std::abort();
        for (const Run& run : paragraph.runs) {
            ++runs;
            text += run.text.size();
            if (run.picture && (run.picture->data.empty() || run.picture->data.size() > limits.maxPictureBytes)) {
                std::abort();
            }
            if (run.picture && !run.text.empty()) std::abort();
        }
    }
    if (runs > limits.maxRuns || text > limits.maxTextUnits) std::abort();
    return 0;
}
