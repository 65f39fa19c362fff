/*
 * Reads the facts of the running Windows system and holds them to bounds that fit many machines,
 * because exact values differ from one to the next.
 */
#include "platform/system_facts.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace oramiq {
namespace {

TEST(SystemFactsWindows, ReadFromTheRunningSystem) {
    SystemFacts f;
    ReadSystemFacts(f);
    EXPECT_EQ(f.Family, PlatformFamily::WindowsNT);
    EXPECT_GE(f.MajorVersion, 6u);  // Vista and later
    EXPECT_GT(f.BuildNumber, 0u);
    EXPECT_GT(f.TotalMemoryBytes, 64ull << 20);
    EXPECT_GT(f.AvailableMemoryBytes, 0u);
    EXPECT_LE(f.AvailableMemoryBytes, f.TotalMemoryBytes);
#if defined(_M_X64) || defined(__x86_64__)
    // Compiled for x64 builds alone.
    EXPECT_EQ(f.ProcessorType, 8664u);
#endif
}

}  // namespace
}  // namespace oramiq
