#include "engine/search/word_index_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/search/near_search.h"
#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

const char* const kText =
    "#TITLE=Русский,\r\n#1=Бытие,Быт\r\n<1>1\r\n1\tВ начале сотворил Бог небо и землю.\r\n"
    "2\tЗемля же была безвидна и пуста, и тьма над бездною.\r\n";

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(WordIndexFile, KeptIndexReadsBackOnlyForTheSameFileStateAndWhole) {
    testing::TempDir dir;
    const std::string text = W1251(kText);
    const WordIndex built = WordIndex::Build(text);
    const WordIndexKey key{123, 456, text.size()};
    const auto file = WordIndexCacheFile(dir.path() / "cache", "some/rst.txn");
    EXPECT_EQ(file.filename().string().rfind("rst.txn-", 0), 0u);
    EXPECT_NE(file, WordIndexCacheFile(dir.path() / "cache", "other/rst.txn"));
    ASSERT_TRUE(WriteWordIndexFile(file, built, key));

    const std::optional<WordIndex> read = ReadWordIndexFile(file, key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->VerseCount(), built.VerseCount());
    EXPECT_EQ(read->Parts().Terms, built.Parts().Terms);
    EXPECT_EQ(read->Parts().Postings, built.Parts().Postings);
    EXPECT_EQ(read->FindTerm(W1251("земл")), built.FindTerm(W1251("земл")));
    ASSERT_TRUE(read->FindTerm(W1251("земл")));

    // Another size or time of the version file: not used.
    EXPECT_FALSE(ReadWordIndexFile(file, {124, 456, text.size()}));
    EXPECT_FALSE(ReadWordIndexFile(file, {123, 457, text.size()}));
    EXPECT_FALSE(ReadWordIndexFile(dir.path() / "none.words", key));
    // Cut short, a byte changed in the numbers, one more byte: not used.
    const std::string whole = Bytes(file);
    Put(file, whole.substr(0, whole.size() - 3));
    EXPECT_FALSE(ReadWordIndexFile(file, key));
    Put(file, whole + "x");
    EXPECT_FALSE(ReadWordIndexFile(file, key));
    for (std::size_t at = 48; at < whole.size(); at += 7) {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        Put(file, damaged);
        if (const std::optional<WordIndex> index = ReadWordIndexFile(file, key)) {
            // What still reads as an index is one that cannot read out of
            // bounds: a search over it answers.
            (void)RankVerses(*index, text, ReadSearchQuery(W1251("земля небо"), index->Language()), "", 5);
        }
    }
}

TEST(WordIndexFile, AnOpenVersionKeepsItsIndexAndReadsItBackWhileTheFileStaysAsItWas) {
    testing::TempDir dir;
    const auto versionFile = dir.Write("rst.txn", W1251(kText));
    const auto cacheFile = WordIndexCacheFile(dir.path() / "cache", versionFile);
    // Kept only when building took long enough.
    const CacheFolders slow{.WordIndexes = dir.path() / "cache", .WordIndexWorthKeeping = std::chrono::hours(1)};
    EXPECT_EQ(OpenVersion::Open(versionFile, slow)->Words().VerseCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(cacheFile));
    const CacheFolders caches{.WordIndexes = dir.path() / "cache", .WordIndexWorthKeeping = {}};
    EXPECT_EQ(OpenVersion::Open(versionFile, caches)->Words().VerseCount(), 2u);
    ASSERT_TRUE(std::filesystem::exists(cacheFile));
    // What is kept is what is read: an index of a text of the same size with
    // one word changed, put in its place, shows in the next version opened.
    const auto version = OpenVersion::Open(versionFile, caches);
    const WordIndexKey key{version->Stamp().Size,
                           static_cast<std::int64_t>(version->Stamp().Modified.time_since_epoch().count()),
                           version->Text().size()};
    std::string other = W1251(kText);
    other.replace(other.find(W1251("небо")), 4, W1251("море"));
    ASSERT_TRUE(WriteWordIndexFile(cacheFile, WordIndex::Build(other), key));
    EXPECT_TRUE(OpenVersion::Open(versionFile, caches)->Words().FindTerm(W1251("мор")));
    // The file changed: built afresh from its text.
    dir.Write("rst.txn", W1251(kText) + "3\tИ сказал Бог.\r\n");
    EXPECT_EQ(OpenVersion::Open(versionFile, caches)->Words().VerseCount(), 3u);
    EXPECT_FALSE(OpenVersion::Open(versionFile, caches)->Words().FindTerm(W1251("мор")));
}

}  // namespace
}  // namespace oramiq
