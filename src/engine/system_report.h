// The system report shown for the reserved word VER: nine lines, a label and
// a value each, in fixed forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oramiq {

enum class PlatformFamily { Win32s, Windows95, WindowsNT, Unknown };

struct SystemFacts {
    PlatformFamily Family = PlatformFamily::Unknown;
    std::uint32_t MajorVersion = 0;
    std::uint32_t MinorVersion = 0;
    std::uint32_t BuildNumber = 0;
    std::uint32_t ProcessorType = 0;  // 386, 486, 586, 2000, 3000, 4000, 21064, 8664, ...
    std::uint64_t TotalMemoryBytes = 0;
    std::uint64_t AvailableMemoryBytes = 0;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int ColorDepth = 0;           // bits per pixel
    std::string DefaultLanguage;  // UTF-8, as the system words it
    bool VerdanaInstalled = false;
};

// The nine lines, UTF-8.
std::vector<std::string> FormatSystemReport(const SystemFacts& facts);

}  // namespace oramiq
