#include "texts/file_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/temp_dir.h"

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;

TEST(FileReplacement, ANewFileIsNeverOneThatExists) {
    TempDir dir;
    const auto existing = dir.Write("settings.ini", "kept");
    int error = 0;
    EXPECT_EQ(CreateNewFile(existing, error), nullptr);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(ReadAll(existing), "kept");

    std::FILE* fresh = CreateNewFile(dir.path() / "fresh.ini", error);
    ASSERT_NE(fresh, nullptr);
    EXPECT_GE(std::fputs("new", fresh), 0);
    std::fclose(fresh);
    EXPECT_EQ(ReadAll(dir.path() / "fresh.ini"), "new");
}

TEST(FileReplacement, TheTargetTakesTheNewContentInOneStep) {
    TempDir dir;
    const auto target = dir.Write("settings.ini", "old");
    std::filesystem::path temporary;
    int error = 0;
    std::FILE* file = CreateFileBeside(target, temporary, error);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(temporary.parent_path(), target.parent_path());
    std::fputs("new", file);
    EXPECT_TRUE(SyncFile(file));
    std::fclose(file);
    EXPECT_EQ(ReadAll(target), "old");
    ASSERT_TRUE(ReplaceFileAtomically(temporary, target, error)) << error;
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

#ifdef _WIN32
// Another program reading the target without leave to delete it, as a
// second copy or a virus scanner does.
HANDLE HoldOpen(const std::filesystem::path& file) {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

TEST(FileReplacement, ATargetHeldOpenIsWaitedForThenReportedBusy) {
    TempDir dir;
    const auto target = dir.Write("settings.ini", "old");
    const auto temporary = dir.Write("settings.ini.tmp", "new");
    HANDLE holder = HoldOpen(target);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    int error = 0;
    EXPECT_FALSE(ReplaceFileAtomically(temporary, target, error));
    EXPECT_EQ(error, EBUSY);
    CloseHandle(holder);
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(ReadAll(temporary), "new");

    // Let go within the wait: the replacement goes through.
    holder = HoldOpen(target);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::thread releaser([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        CloseHandle(holder);
    });
    const bool replaced = ReplaceFileAtomically(temporary, target, error);
    releaser.join();
    EXPECT_TRUE(replaced) << error;
    EXPECT_EQ(ReadAll(target), "new");
}
#else
TEST(FileReplacement, ATargetHeldOpenIsReplacedAtOnce) {
    TempDir dir;
    const auto target = dir.Write("settings.ini", "old");
    const auto temporary = dir.Write("settings.ini.tmp", "new");
    std::FILE* holder = std::fopen(target.c_str(), "rb");
    ASSERT_NE(holder, nullptr);
    int error = 0;
    EXPECT_TRUE(ReplaceFileAtomically(temporary, target, error)) << error;
    std::fclose(holder);
    EXPECT_EQ(ReadAll(target), "new");
}
#endif

}  // namespace
}  // namespace oramiq
