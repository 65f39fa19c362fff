/*
 * Checks the text lines made from a SystemFacts, with the facts filled in by hand so that the
 * result does not depend on the machine. The first test fixes all nine lines and their order. The
 * second changes one fact at a time and picks its line by index, so a line added or moved would
 * break it.
 */
#include "app/system_report.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

TEST(FormatSystemReport, TheNineLinesInTheirForms) {
    SystemFacts f;
    f.Family = PlatformFamily::WindowsNT;
    f.MajorVersion = 10;
    f.MinorVersion = 0;
    // 0x5678 is 22136, the number in the Build line.
    f.BuildNumber = 0x12345678;  // only the low 16 bits are shown
    f.ProcessorType = 586;
    // Sizes are divided by 1024 and rounded down: the extra 1023 bytes here add nothing to
    // 8388608, and 3048 free bytes give 2.
    f.TotalMemoryBytes = 8ull * 1024 * 1024 * 1024 + 1023;
    f.AvailableMemoryBytes = 2048 + 1000;
    f.ScreenWidth = 1920;
    f.ScreenHeight = 1080;
    f.ColorDepth = 32;
    f.DefaultLanguage = "Russian (Russia)";
    f.VerdanaInstalled = true;
    EXPECT_EQ(FormatSystemReport(f), (std::vector<std::string>{
                                         "System: Windows NT",
                                         "Version: 10.0",
                                         "Build: 22136",
                                         "Processor type: Intel Pentium",
                                         "Total memory: 8388608 KB",
                                         "Free memory: 2",
                                         "Screen properties: 1920x1080 (32bit)",
                                         "Default language: Russian (Russia)",
                                         "Verdana font installed: 1",
                                     }));
}

TEST(FormatSystemReport, PlatformsAndProcessors) {
    const std::pair<PlatformFamily, const char*> families[] = {{PlatformFamily::Win32s, "System: Win32s"},
                                                               {PlatformFamily::Windows95, "System: Windows 95"},
                                                               {PlatformFamily::Unknown, "System: (Unknown)"}};
    for (const auto& [family, line] : families) {
        SystemFacts f;
        f.Family = family;
        EXPECT_EQ(FormatSystemReport(f)[0], line);
    }
    // A processor number without a name is printed as the bare number, as 8664 and 0 show.
    const std::pair<std::uint32_t, const char*> processors[] = {
        {386, "Intel 386"},   {486, "Intel 486"},     {2000, "Mips R2000"}, {3000, "Mips R3000"},
        {4000, "Mips R4000"}, {21064, "Alpha 21064"}, {8664, "8664"},       {0, "0"}};
    for (const auto& [type, name] : processors) {
        SystemFacts f;
        f.ProcessorType = type;
        EXPECT_EQ(FormatSystemReport(f)[3], std::string("Processor type: ") + name);
    }
    // Facts left at their initial values report the font as absent, in the last line.
    SystemFacts none;
    EXPECT_EQ(FormatSystemReport(none)[8], "Verdana font installed: 0");
}

}  // namespace
}  // namespace oramiq
