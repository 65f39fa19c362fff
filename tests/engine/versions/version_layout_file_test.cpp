#include "engine/versions/version_layout_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/passages/lookup.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/cache_file.h"
#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

void Put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The version file rewritten with `bytes` (of its own size) and given back
// its time of change: to the cache it is the file the layout was made from.
void PutUnnoticed(const std::filesystem::path& file, const std::string& bytes) {
    const auto modified = std::filesystem::last_write_time(file);
    ASSERT_EQ(bytes.size(), std::filesystem::file_size(file));
    Put(file, bytes);
    std::filesystem::last_write_time(file, modified);
}

// What a look-up shows, as one text.
std::string Shown(const OpenVersion& version, const char* utf8Reference) {
    const std::string reference = W1251(utf8Reference);
    const LookupAnswer answer = LookUp(version, {reference, std::nullopt, std::nullopt});
    std::string shown = answer.Reference + '\n' + answer.Message;
    for (const PaneLine& line : answer.Lines()) shown += '\n' + line.Text;
    return shown;
}

bool SameChapters(const VersionIndex& a, const VersionIndex& b) {
    return std::equal(a.Chapters().begin(), a.Chapters().end(), b.Chapters().begin(), b.Chapters().end(),
                      [](const ChapterPlace& x, const ChapterPlace& y) {
                          return x.Book == y.Book && x.Chapter == y.Chapter && x.Offset == y.Offset &&
                                 x.Verses == y.Verses && x.End == y.End;
                      });
}

// A copy of the excerpt of the Synodal text kept with the tests, and a cache
// folder for its layout.
class VersionLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        text_ = testing::ReadAll(testing::ExcerptText());
        file_ = dir_.Write("rst.txn", text_);
        cache_ = VersionCacheFile(dir_.path() / "cache", file_, u8".layout");
    }

    testing::TempDir dir_;
    std::string text_;
    std::filesystem::path file_;
    std::filesystem::path cache_;
    CacheFolders caches_{.Layouts = dir_.path() / "cache"};
};

TEST_F(VersionLayoutTest, KeptLayoutReadsBackOnlyForTheSameFileStateAndWhole) {
    const VersionLayout built{VersionIndex::Build(text_, file_), text_.size(), false};
    ASSERT_FALSE(built.Index.Chapters().empty());
    const VersionLayoutKey key{text_.size(), 456};
    EXPECT_EQ(cache_.filename().string().rfind("rst.txn-", 0), 0u);
    EXPECT_NE(cache_, VersionCacheFile(dir_.path() / "cache", dir_.path() / "other" / "rst.txn", u8".layout"));
    ASSERT_TRUE(WriteVersionLayoutFile(cache_, built, key));

    const std::optional<VersionLayout> read = ReadVersionLayoutFile(cache_, key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->TextSize, text_.size());
    EXPECT_FALSE(read->Utf8);
    EXPECT_EQ(read->Index.Title(), built.Index.Title());
    EXPECT_EQ(read->Index.FontLine(), built.Index.FontLine());
    EXPECT_EQ(read->Index.Books().Books(), built.Index.Books().Books());
    for (int n : built.Index.Books().Books()) {
        EXPECT_EQ(read->Index.Books().Entry(n).Name, built.Index.Books().Entry(n).Name);
        EXPECT_EQ(read->Index.Books().Entry(n).Abbrev, built.Index.Books().Entry(n).Abbrev);
    }
    EXPECT_TRUE(SameChapters(read->Index, built.Index));

    // Another size or time of the version file, or no cache file: not used.
    EXPECT_FALSE(ReadVersionLayoutFile(cache_, {text_.size() + 1, 456}));
    EXPECT_FALSE(ReadVersionLayoutFile(cache_, {text_.size(), 457}));
    EXPECT_FALSE(ReadVersionLayoutFile(dir_.path() / "none.layout", key));
    // Cut short, one more byte, a byte changed anywhere: not used.
    const std::string whole = testing::ReadAll(cache_);
    Put(cache_, whole.substr(0, whole.size() - 3));
    EXPECT_FALSE(ReadVersionLayoutFile(cache_, key));
    Put(cache_, whole + "x");
    EXPECT_FALSE(ReadVersionLayoutFile(cache_, key));
    // Each byte of the head (its key, sizes, title), then bytes spread over the rest.
    const std::size_t step = std::max<std::size_t>(1, whole.size() / 150);
    for (std::size_t at = 0; at < whole.size(); at += at < 64 ? 1 : step) {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        Put(cache_, damaged);
        EXPECT_FALSE(ReadVersionLayoutFile(cache_, key)) << "byte " << at;
    }
    Put(cache_, whole);
    EXPECT_TRUE(ReadVersionLayoutFile(cache_, key));
}

// A layout kept by an older program (another form, its lengths in other
// widths) is never read as this one: the version is read whole and its
// layout kept anew.
TEST_F(VersionLayoutTest, ALayoutOfAnOlderFormIsMadeAgain) {
    const std::string before = Shown(*OpenVersion::Open(file_, caches_), "Ин 3:16");
    std::string older = testing::ReadAll(cache_);
    ASSERT_GT(older.size(), 20u);
    const std::uint32_t format = 1;
    std::memcpy(older.data() + 8, &format, sizeof format);
    const std::uint64_t sum = ByteHash(std::string_view(older).substr(0, older.size() - sizeof sum));
    std::memcpy(older.data() + older.size() - sizeof sum, &sum, sizeof sum);
    Put(cache_, older);

    const auto read = OpenVersion::Open(file_, caches_);
    EXPECT_TRUE(read->HoldsText());
    EXPECT_EQ(Shown(*read, "Ин 3:16"), before);
    EXPECT_NE(testing::ReadAll(cache_), older);
    EXPECT_FALSE(OpenVersion::Open(file_, caches_)->HoldsText());
}

TEST_F(VersionLayoutTest, AFreshLayoutLetsALookUpReadOnlyTheChaptersItShows) {
    const auto whole = OpenVersion::Open(file_, caches_);
    EXPECT_TRUE(whole->HoldsText());
    ASSERT_TRUE(std::filesystem::exists(cache_));
    const std::string john = Shown(*whole, "Ин 3:16");
    const std::string genesis = Shown(*whole, "Быт 1:1-3");
    ASSERT_NE(john.find(W1251("возлюбил Бог мир")), std::string::npos);

    // Every byte of the file but those of the chapters shown becomes one
    // that holds no line, no marker and no header: read whole, the file
    // would have no chapter to show.
    std::string garbage(text_.size(), 'x');
    const std::string john316 = W1251("16\tИбо так возлюбил Бог мир");
    for (const ChapterPlace& c : whole->Index().Chapters())
        if (text_.substr(c.Offset, c.End - c.Offset).find(john316) != std::string::npos ||
            (c.Book == 1 && c.Chapter == 1))
            std::copy(text_.begin() + static_cast<std::ptrdiff_t>(c.Offset),
                      text_.begin() + static_cast<std::ptrdiff_t>(c.End),
                      garbage.begin() + static_cast<std::ptrdiff_t>(c.Offset));
    PutUnnoticed(file_, garbage);

    const auto laidOut = OpenVersion::Open(file_, caches_);
    EXPECT_FALSE(laidOut->HoldsText());
    EXPECT_EQ(laidOut->Title(), whole->Title());
    EXPECT_EQ(Shown(*laidOut, "Ин 3:16"), john);
    EXPECT_EQ(Shown(*laidOut, "Быт 1:1-3"), genesis);
    EXPECT_EQ(Shown(*laidOut, "Ин 3:16"), john);  // the chapter read is kept
    EXPECT_FALSE(laidOut->HoldsText());

    // The first version of the folder is opened from its layout as well.
    VersionScan scan;
    const auto first = OpenFirstVersion({dir_.path()}, scan, caches_);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->HoldsText());
    EXPECT_EQ(Shown(*first, "Ин 3:16"), john);
}

TEST_F(VersionLayoutTest, WhatNeedsTheWholeTextReadsItFromAVersionOpenedFromItsLayout) {
    const auto whole = OpenVersion::Open(file_, caches_);
    const auto laidOut = OpenVersion::Open(file_, caches_);
    ASSERT_FALSE(laidOut->HoldsText());
    const std::string phrase = W1251("Бог");
    const PhraseSearch expected = SearchPhrase(*whole, phrase);
    ASSERT_FALSE(expected.Entries.empty());
    EXPECT_EQ(SearchPhrase(*laidOut, phrase).Entries, expected.Entries);
    EXPECT_TRUE(laidOut->HoldsText());
    EXPECT_EQ(laidOut->Text(), whole->Text());
    EXPECT_EQ(Shown(*laidOut, "Ин 3:16"), Shown(*whole, "Ин 3:16"));
}

TEST_F(VersionLayoutTest, AStaleOrDamagedLayoutGivesWayToTheWholeReadAndIsKeptAgain) {
    const std::string before = Shown(*OpenVersion::Open(file_, caches_), "Ин 3:16");
    ASSERT_TRUE(std::filesystem::exists(cache_));

    // The same size, another time of change, a word of the verse changed:
    // the layout made before is not used, the new text is shown.
    std::string changed = text_;
    const std::size_t at = changed.find(W1251("возлюбил"));
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 8, W1251("полюбил "));
    Put(file_, changed);
    std::filesystem::last_write_time(file_, std::filesystem::last_write_time(file_) + std::chrono::seconds(5));
    const auto stale = OpenVersion::Open(file_, caches_);
    EXPECT_TRUE(stale->HoldsText());
    const std::string after = Shown(*stale, "Ин 3:16");
    EXPECT_NE(after, before);
    EXPECT_NE(after.find(W1251("полюбил")), std::string::npos);
    // Kept again for the new state of the file.
    const auto fresh = OpenVersion::Open(file_, caches_);
    EXPECT_FALSE(fresh->HoldsText());
    EXPECT_EQ(Shown(*fresh, "Ин 3:16"), after);

    // A damaged layout: read whole, and replaced by a sound one.
    std::string damaged = testing::ReadAll(cache_);
    damaged.resize(damaged.size() / 2);
    Put(cache_, damaged);
    const auto read = OpenVersion::Open(file_, caches_);
    EXPECT_TRUE(read->HoldsText());
    EXPECT_EQ(Shown(*read, "Ин 3:16"), after);
    EXPECT_FALSE(OpenVersion::Open(file_, caches_)->HoldsText());

    // A layout whose chapter lies past the end of a file that shrank at the
    // same time of change: the look-up says the file changed, not a wrong verse.
    const auto modified = std::filesystem::last_write_time(file_);
    const auto laidOut = OpenVersion::Open(file_, caches_);
    Put(file_, changed.substr(0, 100));
    std::filesystem::last_write_time(file_, modified);
    EXPECT_THROW(Shown(*laidOut, "Ин 3:16"), IoError);
}

}  // namespace
}  // namespace oramiq
