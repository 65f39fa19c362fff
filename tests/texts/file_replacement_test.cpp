#include "texts/file_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;
using Step = FileReplacement::Step;
namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

ContentWriter Bytes(std::string bytes) {
    return [bytes = std::move(bytes)](std::FILE* file) { return WriteAll(file, bytes); };
}

TEST(ReplaceFileContent, ReplacesOrCreatesTheFileAndLeavesNothingElse) {
    TempDir dir;
    const fs::path file = dir.Write("a.ini", "old");
    EXPECT_TRUE(ReplaceFileContent(file, Bytes("new")).Succeeded());
    EXPECT_EQ(ReadAll(file), "new");

    const fs::path fresh = dir.path() / "b.ini";
    fs::path seen;
    EXPECT_TRUE(ReplaceFileContent(fresh, Bytes(""), [&](const fs::path& written) { seen = written; }).Succeeded());
    EXPECT_EQ(ReadAll(fresh), "");
    EXPECT_EQ(seen.parent_path(), dir.path());  // checked beside the target, under another name
    EXPECT_NE(seen, fresh);
    EXPECT_EQ(Names(dir.path()).size(), 2u);
}

TEST(ReplaceFileContent, AFailureAtAnyStepKeepsTheOldFileAndRemovesTheNewOne) {
    TempDir dir;
    const fs::path file = dir.Write("a.ini", "old");

    // The disk fills up halfway.
    const FileReplacement full = ReplaceFileContent(file, [](std::FILE* f) {
        std::fwrite("ne", 1, 2, f);
        return ENOSPC;
    });
    EXPECT_EQ(full.FailedAt, Step::Write);
    EXPECT_EQ(full.Error, ENOSPC);

    // The check finds the written file wanting.
    EXPECT_THROW(ReplaceFileContent(file, Bytes("new"), [](const fs::path&) { throw std::runtime_error("bad"); }),
                 std::runtime_error);
    // The writer itself gives up.
    EXPECT_THROW(ReplaceFileContent(file, [](std::FILE*) -> int { throw std::runtime_error("bad"); }),
                 std::runtime_error);

    // A folder stands where the file should go.
    fs::create_directory(dir.path() / "folder.ini");
    EXPECT_EQ(ReplaceFileContent(dir.path() / "folder.ini", Bytes("new")).FailedAt, Step::Replace);

    // No folder to make the new file in.
    const FileReplacement nowhere = ReplaceFileContent(dir.path() / "missing" / "a.ini", Bytes("new"));
    EXPECT_EQ(nowhere.FailedAt, Step::Create);
    EXPECT_EQ(nowhere.Error, ENOENT);

    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Names(dir.path()).size(), 2u);  // a.ini and the folder
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder.ini"));
}

TEST(ReplaceFileContent, TheNewFileKeepsTheOldOnesPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files carry no permission bits";
#else
    TempDir dir;
    const fs::path file = dir.Write("a.ini", "old");
    const fs::perms mine = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mine);
    ASSERT_TRUE(ReplaceFileContent(file, Bytes("new")).Succeeded());
    EXPECT_EQ(fs::status(file).permissions(), mine);
    EXPECT_EQ(ReadAll(file), "new");
#endif
}

// Where a replacement stopped and why, as a test compares it.
std::string Outcome(Step failedAt, int error) {
    return "step " + std::to_string(static_cast<int>(failedAt)) + ", error " + std::to_string(error);
}

// Replaces the file's content as the unprivileged user who owns the folder.
std::string ReplaceAsUser(const fs::path& file) {
    return testing::RunAsUnprivilegedUser([&] {
        const FileReplacement r = ReplaceFileContent(file, Bytes("new"));
        return Outcome(r.FailedAt, r.Error);
    });
}

TEST(ReplaceFileContent, AReadOnlyFileOrFolderIsLeftAsItIs) {
    TempDir dir;
    const fs::path file = dir.Write("a.ini", "old");
    fs::permissions(file, fs::perms::owner_read);
    testing::GiveToUnprivilegedUser(dir.path());
    EXPECT_EQ(ReplaceAsUser(file), Outcome(Step::Replace, EACCES));
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.ini"});

#ifndef _WIN32
    // A folder that may not be written to takes no new file, even beside a
    // file that may.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string protectedFolder = ReplaceAsUser(file);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(protectedFolder, Outcome(Step::Create, EACCES));
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.ini"});
#endif
}

TEST(CreateNewFile, NeverOpensAFileThatExists) {
    TempDir dir;
    const fs::path existing = dir.Write("a.ini", "kept");
    int error = 0;
    EXPECT_EQ(CreateNewFile(existing, error), nullptr);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(ReadAll(existing), "kept");

    std::FILE* fresh = CreateNewFile(dir.path() / "b.ini", error);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(WriteAll(fresh, "new\n"), 0);
    std::fclose(fresh);
    EXPECT_EQ(ReadAll(dir.path() / "b.ini"), "new\n");  // bytes as written, no CR added
}

#ifdef _WIN32
// Another program reading the file without leave to delete it, as a second
// copy of the program or a virus scanner does.
HANDLE HoldOpen(const fs::path& file) {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

TEST(ReplaceFileContent, AFileHeldOpenIsWaitedForThenReportedBusy) {
    TempDir dir;
    const fs::path file = dir.Write("a.ini", "old");
    HANDLE holder = HoldOpen(file);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const FileReplacement busy = ReplaceFileContent(file, Bytes("new"));
    CloseHandle(holder);
    EXPECT_EQ(busy.FailedAt, Step::Replace);
    EXPECT_EQ(busy.Error, EBUSY);
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.ini"});

    // Let go within the wait: the replacement goes through.
    holder = HoldOpen(file);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::thread releaser([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        CloseHandle(holder);
    });
    const FileReplacement done = ReplaceFileContent(file, Bytes("new"));
    releaser.join();
    EXPECT_TRUE(done.Succeeded()) << done.Error;
    EXPECT_EQ(ReadAll(file), "new");
}
#else
TEST(ReplaceFileContent, AFileHeldOpenIsReplacedAtOnce) {
    TempDir dir;
    const fs::path file = dir.Write("a.ini", "old");
    std::FILE* holder = std::fopen(file.c_str(), "rb");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(ReplaceFileContent(file, Bytes("new")).Succeeded());
    std::fclose(holder);
    EXPECT_EQ(ReadAll(file), "new");
}
#endif

}  // namespace
}  // namespace oramiq
