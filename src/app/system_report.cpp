/*
 * Turns already gathered system facts into a fixed sequence of labelled text lines, one fact or
 * group of facts per line, with codes translated to names where one is known.
 */
#include "app/system_report.h"

namespace oramiq {
namespace {

std::string FamilyName(PlatformFamily family) {
    switch (family) {
        case PlatformFamily::Win32s: return "Win32s";
        case PlatformFamily::Windows95: return "Windows 95";
        case PlatformFamily::WindowsNT: return "Windows NT";
        default: return "(Unknown)";
    }
}

// Mips types carry their number into the name, so 4000 gives "Mips R4000"; an unlisted type
// appears as its bare number.
std::string ProcessorName(std::uint32_t type) {
    switch (type) {
        case 386: return "Intel 386";
        case 486: return "Intel 486";
        case 586: return "Intel Pentium";
        case 2000:
        case 3000:
        case 4000: return "Mips R" + std::to_string(type);
        case 21064: return "Alpha 21064";
        default: return std::to_string(type);
    }
}

}  // namespace

// Only the low 16 bits of the build number are shown, so 0x040003B6 prints as 950. Memory is
// divided as whole numbers, dropping any part of a kilobyte: 2047 bytes gives 1.
std::vector<std::string> FormatSystemReport(const SystemFacts& f) {
    return {
        "System: " + FamilyName(f.Family),
        "Version: " + std::to_string(f.MajorVersion) + "." + std::to_string(f.MinorVersion),
        "Build: " + std::to_string(f.BuildNumber & 0xFFFFu),
        "Processor type: " + ProcessorName(f.ProcessorType),
        "Total memory: " + std::to_string(f.TotalMemoryBytes / 1024) + " KB",
        "Free memory: " + std::to_string(f.AvailableMemoryBytes / 1024),
        "Screen properties: " + std::to_string(f.ScreenWidth) + "x" + std::to_string(f.ScreenHeight) + " (" +
            std::to_string(f.ColorDepth) + "bit)",
        "Default language: " + f.DefaultLanguage,
        std::string("Verdana font installed: ") + (f.VerdanaInstalled ? "1" : "0"),
    };
}

}  // namespace oramiq
