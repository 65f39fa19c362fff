// What the system tells about itself for the system report: the platform, its
// version and build, the processor and the memory, read here; the screen, the
// language and the fonts, which the window toolkit tells, filled in by the
// window.  Plain facts: the report that words them is app/system_report.h.
#pragma once

#include <cstdint>
#include <string>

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

// Fills the platform, version, build, processor and memory fields.
void ReadSystemFacts(SystemFacts& facts);

}  // namespace oramiq
