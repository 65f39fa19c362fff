#include "app/tray_tip.h"

namespace oramiq {
namespace {

constexpr char kEllipsis = '\x85';  // "…" in Windows-1251

bool Separates(char c) { return c == ' ' || c == ';' || c == ','; }

}  // namespace

std::string ComposeApplicationTitle(std::string_view passageTitle) { return std::string(passageTitle) + " - Oramiq"; }

std::string ComposeTrayTip(std::string_view passageTitle, std::size_t limit) {
    const std::string whole = ComposeApplicationTitle(passageTitle);
    if (whole.size() <= limit) return whole;
    const std::string suffix = ComposeApplicationTitle("");
    if (limit < suffix.size() + 1) return whole.substr(0, limit);
    std::string_view kept = passageTitle.substr(0, limit - suffix.size() - 1);
    // A reference cut in two is dropped, when something stays: cut after
    // the last whole reference, else the last whole verse, else the last
    // whole word.
    if (!Separates(passageTitle[kept.size()])) {
        for (const char separator : {';', ',', ' '}) {
            const std::size_t last = kept.rfind(separator);
            if (last != std::string_view::npos && last > 0) {
                kept = kept.substr(0, last);
                break;
            }
        }
    }
    while (!kept.empty() && Separates(kept.back())) kept.remove_suffix(1);
    return std::string(kept) + kEllipsis + suffix;
}

}  // namespace oramiq
