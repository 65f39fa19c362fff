#include "texts/version_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

std::vector<std::string> SortedNames(const std::vector<std::filesystem::path>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(n.string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ScanVersions, ListsVersionFilesWhateverTheirCaseOrAttributes) {
    TempDir dir;
    dir.WriteVersion("rst.txn", "#TITLE=Синодальный,\n<1>1\n1\tx\n");
    dir.WriteVersion("KJV.TXN", "#TITLE=King James,\n<1>1\n1\tx\n");
    dir.WriteVersion(".hidden.Txn", "#TITLE=Hidden,\n");
    const auto readOnly = dir.WriteVersion("readonly.txn", "#TITLE=Read only,\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    dir.WriteVersion("notes.txt", "#TITLE=Not a version,\n");
    dir.WriteVersion("archive.txn.bak", "#TITLE=Backup,\n");
    std::filesystem::create_directory(dir.path() / "folder.txn");

    EXPECT_EQ(SortedNames(ListVersionFiles(dir.path())),
              (std::vector<std::string>{".hidden.Txn", "KJV.TXN", "readonly.txn", "rst.txn"}));

    const VersionScan scan = ScanVersions(dir.path());
    EXPECT_TRUE(scan.Error.empty());
    ASSERT_EQ(scan.Versions.size(), 4u);
    for (const auto& v : scan.Versions)
        if (v.FileName == "rst.txn") {
            EXPECT_EQ(v.Title, W1251("Синодальный"));
        }
}

TEST(ScanVersions, ManyVersionsAndAnEmptyOrMissingDirectory) {
    TempDir dir;
    for (int i = 0; i < 70; ++i) dir.WriteVersion("v" + std::to_string(i) + ".txn", "#TITLE=V" + std::to_string(i) + ",\n");
    EXPECT_EQ(ScanVersions(dir.path()).Versions.size(), 70u);  // no cut at 64

    TempDir empty;
    EXPECT_TRUE(ScanVersions(empty.path()).Versions.empty());
    EXPECT_TRUE(ScanVersions(empty.path() / "nowhere").Versions.empty());
}

TEST(ScanVersions, AnUnreadableFileStopsTheScanKeepingEarlierEntries) {
    TempDir dir;
    dir.WriteVersion("a.txn", "#TITLE=A,\n");
#ifdef _WIN32
    // A file another program holds open without sharing is listed by name
    // but cannot be opened.
    const auto held = dir.WriteVersion("broken.txn", "#TITLE=Held,\n");
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const VersionScan scan = ScanVersions(dir.path());
    CloseHandle(holder);
#else
    // A dangling link is listed by name but cannot be opened.
    std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "broken.txn");
    const VersionScan scan = ScanVersions(dir.path());
#endif
    EXPECT_FALSE(scan.Error.empty());
    EXPECT_NE(scan.Error.find("broken.txn"), std::string::npos);
    EXPECT_LE(scan.Versions.size(), 1u);
}

}  // namespace
}  // namespace oramiq
