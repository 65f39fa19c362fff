/*
 * Expects ExecutableDirectory to give an absolute path to a folder that holds platform_tests.exe,
 * the name this test program must be built under.
 */
#include "platform/executable_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace oramiq {
namespace {

TEST(ExecutableDirectoryWindows, IsTheFolderOfTheRunningProgram) {
    const std::filesystem::path dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_TRUE(std::filesystem::exists(dir / L"platform_tests.exe")) << dir;
}

}  // namespace
}  // namespace oramiq
