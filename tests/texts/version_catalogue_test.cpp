#include "texts/version_catalogue.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/temp_dir.h"
#include "texts/line_reader.h"
#include "texts/version_file_size.h"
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

// The files are listed in the order of their names as Windows lists them
// (letter case ignored, Latin before Cyrillic), whatever order they were
// made in and whatever order the file system keeps, so that the first
// version is the same on every system.
TEST(ScanVersions, ListsTheFilesInTheOrderOfTheirNames) {
    TempDir dir;
    const std::vector<std::string> madeIn = {"web.txn", "Ясли.txn",  "_notes.txn", "Zeta.txn", "яблоко.txn",
                                             "rst.txn", "Alpha.TXN", "kjv.txn",    "b2.txn",   "B10.txn"};
    for (const auto& name : madeIn) dir.WriteVersion(name, "#TITLE=" + name + ",\n<1>1\n1\tx\n");

    const std::vector<std::string> byName = {"Alpha.TXN", "B10.txn",  "b2.txn",     "kjv.txn",    "rst.txn",
                                             "web.txn",   "Zeta.txn", "_notes.txn", "яблоко.txn", "Ясли.txn"};
    std::vector<std::string> listed;
    for (const auto& name : ListVersionFiles(dir.path())) {
        const auto u8 = name.u8string();
        listed.emplace_back(u8.begin(), u8.end());
    }
    EXPECT_EQ(listed, byName);

    std::vector<std::string> scanned;
    for (const auto& v : ScanVersions(dir.path()).Versions) scanned.push_back(Windows1251ToUtf8(v.Title));
    EXPECT_EQ(scanned, byName);
}

// A file too large for any Bible is left out with a message naming it and
// the limit; the others are listed.
TEST(ScanVersions, LeavesOutAFileLargerThanAnyBible) {
    TempDir dir;
    dir.WriteVersion("rst.txn", "#TITLE=Синодальный,\n<1>1\n1\tx\n");
    const auto huge = dir.WriteVersion("huge.txn", "#TITLE=Огромный,\n<1>1\n1\tx\n");
    std::filesystem::resize_file(huge, kMaxVersionFileBytes + 1);  // sparse: costs nothing

    const VersionScan scan = ScanVersions(dir.path());
    ASSERT_EQ(scan.Versions.size(), 1u);
    EXPECT_EQ(scan.Versions[0].FileName, "rst.txn");
    EXPECT_EQ(scan.Skipped, std::vector<std::string>{VersionFileTooLargeMessage(huge)});
    EXPECT_TRUE(scan.Error.empty());
}

TEST(ScanVersions, ManyVersionsAndAnEmptyOrMissingDirectory) {
    TempDir dir;
    for (int i = 0; i < 70; ++i)
        dir.WriteVersion("v" + std::to_string(i) + ".txn", "#TITLE=V" + std::to_string(i) + ",\n");
    EXPECT_EQ(ScanVersions(dir.path()).Versions.size(), 70u);  // no cut at 64

    TempDir empty;
    EXPECT_TRUE(ScanVersions(empty.path()).Versions.empty());
    EXPECT_TRUE(ScanVersions(empty.path() / "nowhere").Versions.empty());
}

TEST(ScanVersions, FilesThatCannotBeReadAreNamedOnceAndTheScanGoesOn) {
    TempDir dir;
    // Files and names that are no readable version, first and between the
    // good ones: a dangling link, a link to a device, a pipe, a file whose
    // header line never ends.
#ifdef _WIN32
    // A file another program holds open without sharing is listed by name
    // but cannot be opened.
    const auto held = dir.WriteVersion("0-held.txn", "#TITLE=Held,\n");
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
#else
    std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "0-dangling.txn");
    std::filesystem::create_symlink("/dev/zero", dir.path() / "1-zero.txn");
    ASSERT_EQ(mkfifo((dir.path() / "2-pipe.txn").c_str(), 0600), 0);
#endif
    dir.Write("3-endless.txn", "#TITLE=" + std::string(LineReader::kMaxHeaderLineLength + 1, 'x'));
    dir.Write("4-also-endless.txn", std::string(LineReader::kMaxHeaderLineLength * 2, '#'));
    dir.WriteVersion("a.txn", "#TITLE=A,\n<1>1\n1\tx\n");
    dir.WriteVersion("b.txn", "#TITLE=B,\n<1>1\n1\tx\n");

    std::vector<std::string> listed{"3-endless.txn", "4-also-endless.txn", "a.txn", "b.txn"};
#ifdef _WIN32
    listed.insert(listed.begin(), "0-held.txn");
#endif
    EXPECT_EQ(SortedNames(ListVersionFiles(dir.path())), listed);

    const VersionScan scan = ScanVersions(dir.path());
#ifdef _WIN32
    CloseHandle(holder);
#endif
    std::vector<std::string> titles;
    for (const auto& v : scan.Versions) titles.push_back(v.Title);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B"}));
    // One line for each file that could not be read, naming it.
    std::vector<std::string> lines;
    for (size_t from = 0; from <= scan.Error.size();) {
        const size_t to = std::min(scan.Error.find('\n', from), scan.Error.size());
        lines.push_back(scan.Error.substr(from, to - from));
        from = to + 1;
    }
    std::sort(lines.begin(), lines.end());
#ifdef _WIN32
    ASSERT_FALSE(lines.empty()) << scan.Error;
    EXPECT_NE(lines.front().find("0-held.txn"), std::string::npos) << lines.front();
    lines.erase(lines.begin());
#endif
    ASSERT_EQ(lines.size(), 2u) << scan.Error;
    EXPECT_NE(lines[0].find("3-endless.txn"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("строка длиннее 64 КБ"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("4-also-endless.txn"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace oramiq
