#include "texts/file_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/temp_dir.h"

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

bool RunningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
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

TEST(ReplaceFileContent, AReadOnlyFileOrFolderIsLeftAsItIs) {
    if (RunningAsRoot()) GTEST_SKIP() << "root writes to read-only files and folders alike";
    TempDir dir;
    const fs::path file = dir.Write("a.ini", "old");
    fs::permissions(file, fs::perms::owner_read);
    const FileReplacement protectedFile = ReplaceFileContent(file, Bytes("new"));
    EXPECT_EQ(protectedFile.FailedAt, Step::Replace);
    EXPECT_EQ(protectedFile.Error, EACCES);
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.ini"});

#ifndef _WIN32
    // A folder that may not be written to takes no new file, even beside a
    // file that may.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const FileReplacement protectedFolder = ReplaceFileContent(file, Bytes("new"));
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(protectedFolder.FailedAt, Step::Create);
    EXPECT_EQ(protectedFolder.Error, EACCES);
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.ini"});
#endif
}

}  // namespace
}  // namespace oramiq
