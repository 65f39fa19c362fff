/*
 * Compares the facts read from the running Linux system with what uname reports and with plain
 * bounds on memory.
 */
#include "platform/system_facts.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

namespace oramiq {
namespace {

TEST(SystemFacts, ReadFromTheRunningSystem) {
    SystemFacts f;
    ReadSystemFacts(f);
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    // rfind from position 0 matches at the start alone: "6.8" is found at 0 in "6.8.0-generic".
    EXPECT_EQ(std::string(name.release).rfind(std::to_string(f.MajorVersion) + "." + std::to_string(f.MinorVersion), 0),
              0u);
    EXPECT_GT(f.TotalMemoryBytes, 64ull << 20);
    EXPECT_GT(f.AvailableMemoryBytes, 0u);
    EXPECT_LE(f.AvailableMemoryBytes, f.TotalMemoryBytes);
    if (std::string(name.machine) == "x86_64") {
        EXPECT_EQ(f.ProcessorType, 8664u);
    }
}

}  // namespace
}  // namespace oramiq
