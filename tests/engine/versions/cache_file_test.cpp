#include "engine/versions/cache_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/search/word_index_file.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_layout_file.h"
#include "support/temp_dir.h"

namespace oramiq {
namespace {

// Versions opened with both cache folders, as the programs give them:
// a layout and a word index kept for each.
class CacheFolderTest : public ::testing::Test {
protected:
    void SetUp() override { text_ = testing::ReadAll(testing::ExcerptText()); }

    std::filesystem::path Version(const std::string& name) { return dir_.Write(name + ".txn", text_); }
    void Use(const std::filesystem::path& version) {
        ASSERT_GT(OpenVersion::Open(version, caches_)->Words().VerseCount(), 0u);
    }

    // The versions that have a cache file in `folder`, by name, sorted.
    static std::vector<std::string> Kept(const std::filesystem::path& folder, const std::string& suffix) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > suffix.size() && name.ends_with(suffix))
                names.push_back(name.substr(0, name.find(".txn-")));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void ExpectKept(const std::vector<std::string>& names) {
        EXPECT_EQ(Kept(layouts_, ".layout"), names);
        EXPECT_EQ(Kept(words_, ".words"), names);
    }

    testing::TempDir dir_;
    std::filesystem::path layouts_ = dir_.path() / "version-layout";
    std::filesystem::path words_ = dir_.path() / "word-index";
    CacheFolders caches_{layouts_, words_, std::chrono::milliseconds(0)};
    std::string text_;
};

// A version file that is gone, or no longer as it was when its cache files
// were made, loses them when the folder is next written; so does a cache
// file that names no version file (left by an older program).  Other files
// of the folder are not the cache's and stay.
TEST_F(CacheFolderTest, TheFilesOfAVersionGoneOrChangedAreRemoved) {
    const auto a = Version("a"), b = Version("b"), c = Version("c");
    Use(a);
    Use(b);
    Use(c);
    ExpectKept({"a", "b", "c"});
    const std::filesystem::path stray = words_ / "old.txn-0123456789abcdef.words";
    std::ofstream(stray) << "an index of a version nobody knows";
    std::ofstream(words_ / "notes.txt") << "not the cache's";

    std::filesystem::remove(a);
    dir_.Write("c.txn", text_ + "\r\n");
    Use(Version("d"));

    ExpectKept({"b", "d"});
    EXPECT_FALSE(std::filesystem::exists(stray));
    EXPECT_TRUE(std::filesystem::exists(words_ / "notes.txt"));
    // What is kept still serves: b opens from its layout.
    EXPECT_FALSE(OpenVersion::Open(b, caches_)->HoldsText());
}

// The folder keeps the versions used last, kCacheEntriesKept of them: a
// version read from the cache counts as used as much as one just written.
TEST_F(CacheFolderTest, TheFolderKeepsTheVersionsUsedLast) {
    std::vector<std::filesystem::path> versions;
    for (std::size_t i = 0; i < kCacheEntriesKept; ++i) versions.push_back(Version("v" + std::to_string(100 + i)));
    for (const auto& v : versions) Use(v);
    Use(versions[0]);  // read back from the cache
    Use(Version("w1"));
    Use(Version("w2"));

    std::vector<std::string> expected = {"v100"};
    for (std::size_t i = 3; i < kCacheEntriesKept; ++i) expected.push_back("v" + std::to_string(100 + i));
    expected.insert(expected.end(), {"w1", "w2"});
    ASSERT_EQ(expected.size(), kCacheEntriesKept);
    ExpectKept(expected);
}

}  // namespace
}  // namespace oramiq
