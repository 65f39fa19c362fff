/*
 * Checks how a version file's encoding is decided and how a file in any of the encodings is turned
 * into UTF-8 text. The decision is made for bytes in memory and for a file on disk, and both have
 * to agree. The converted text then goes through VersionText, VersionIndex and CollectChapter,
 * which shows that the usual readers work on UTF-8 as well. Bytes that are not UTF-8 are replaced
 * instead of stopping the reading.
 */
#include "texts/version_file_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_dir.h"
#include "texts/text_errors.h"
#include "texts/version_index.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

std::string FixtureBytes(const char* name) {
    // Binary mode keeps the CR LF line ends and the byte-order mark as they are on disk; the tests
    // compare these bytes exactly.
    std::ifstream in(std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "versions" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(VersionFileEncoding, TheMarkMakesUtf8AndEverythingElseIsWindows1251) {
    const struct {
        const char* what;
        std::string bytes;
        VersionFileEncoding expected;
    } cases[] = {
        {"plain ASCII", "#TITLE=King James,\r\n<1>1\r\n1\tx\r\n", VersionFileEncoding::Windows1251},
        {"Russian in Windows-1251", W1251("#TITLE=Синодальный,\r\n#1=Бытие,Быт\r\n"), VersionFileEncoding::Windows1251},
        {"the mark before ASCII", "\xEF\xBB\xBF#TITLE=KJV,\r\n", VersionFileEncoding::Utf8},
        {"the mark before Greek", FixtureBytes("greek_hebrew.txn"), VersionFileEncoding::Utf8},
        {"the Synodal excerpt", FixtureBytes("synodal_excerpt.txn"), VersionFileEncoding::Windows1251},
        {"Russian in UTF-8 without the mark", "#TITLE=Синодальный,\r\n#1=Бытие,Быт\r\n",
         VersionFileEncoding::Utf8WithoutMark},
    };
    TempDir dir;
    for (const auto& c : cases) {
        EXPECT_EQ(EncodingOfVersionText(c.bytes), c.expected) << c.what;
        EXPECT_EQ(EncodingOfVersionFile(dir.Write("v.txn", c.bytes)), c.expected) << c.what;
    }
    EXPECT_THROW(EncodingOfVersionFile(dir.path() / "missing.txn"), IoError);
    // Only Windows-1251 is held as a version; UTF-8 is refused with its mark as well as without
    // it.
    EXPECT_TRUE(HeldAsVersion(VersionFileEncoding::Windows1251));
    EXPECT_FALSE(HeldAsVersion(VersionFileEncoding::Utf8));
    EXPECT_FALSE(HeldAsVersion(VersionFileEncoding::Utf8WithoutMark));
}

TEST(VersionFileEncoding, EveryFileReadsAsTheSameUtf8Lines) {
    // Windows-1251 is converted letter for letter.
    const std::string synodal = FixtureBytes("synodal_excerpt.txn");
    const Utf8VersionText fromAnsi = VersionTextAsUtf8(synodal);
    // Zero means that no line was bad, since lines are counted from 1.
    EXPECT_EQ(fromAnsi.FirstBadLine, 0u);
    EXPECT_EQ(fromAnsi.Text, Windows1251ToUtf8(synodal));
    EXPECT_NE(fromAnsi.Text.find("1\tВ начале сотворил Бог небо и землю.\r\n"), std::string::npos);

    // UTF-8 is taken as written, without its mark; the file's lines, header
    // and markers read as those of any version file.
    const std::string greek = FixtureBytes("greek_hebrew.txn");
    const Utf8VersionText fromUtf8 = VersionTextAsUtf8(greek);
    EXPECT_EQ(fromUtf8.FirstBadLine, 0u);
    // The byte-order mark takes three bytes, EF BB BF; all that follows must come through
    // unchanged.
    EXPECT_EQ(fromUtf8.Text, greek.substr(3));
    const VersionText text(fromUtf8.Text);
    const VersionIndex index = VersionIndex::Build(text.View(), "greek_hebrew.txn");
    EXPECT_EQ(index.Title(), "Ἡ Καινὴ Διαθήκη καὶ ἡ תּוֹרָה");
    EXPECT_EQ(index.Font({"Default", 9}).Name, "DejaVu Serif");
    EXPECT_EQ(index.Books().Books(), (std::vector<int>{1, 2}));
    EXPECT_EQ(index.Books().Entry(1).Name, "בְּרֵאשִׁית");
    EXPECT_EQ(index.Books().Entry(2).Abbrev, "Ἰω");
    const ChapterPlace* john3 = index.Find(2, 3);
    ASSERT_NE(john3, nullptr);
    // The collected verses are views into the text, so it has to outlive them. Offset leads to the
    // first line after the chapter's marker, and Verses limits how many lines are taken.
    const std::vector<std::string_view> verses = CollectChapter(text.View().substr(john3->Offset), john3->Verses);
    ASSERT_EQ(verses.size(), 1u);
    EXPECT_EQ(verses[0],
              "16\tΟὕτως γὰρ ἠγάπησεν ὁ θεὸς τὸν κόσμον, ὥστε τὸν υἱὸν αὐτοῦ τὸν μονογενῆ ἔδωκεν, ἵνα πᾶς ὁ "
              "πιστεύων εἰς αὐτὸν μὴ ἀπόληται ἀλλ᾽ ἔχῃ ζωὴν αἰώνιον.");
    const ChapterPlace* genesis1 = index.Find(1, 1);
    ASSERT_NE(genesis1, nullptr);
    EXPECT_EQ(genesis1->Verses, 3);
}

TEST(VersionFileEncoding, BytesThatAreNotUtf8BecomeReplacementsAndTheirLineIsTold) {
    const std::string bytes = "\xEF\xBB\xBF#TITLE=Bad,\r\n<1>1\r\n1\tgood\r\n2\tbad \xFF\xC3 end\r\n3\talso \xE9\r\n";
    const Utf8VersionText read = VersionTextAsUtf8(bytes);
    EXPECT_EQ(read.FirstBadLine, 4u);
    // FF can never occur in UTF-8, and C3 lacks its second byte because a space follows. Each
    // gives a replacement of its own, and the space after C3 is kept.
    EXPECT_EQ(read.Text,
              "#TITLE=Bad,\r\n<1>1\r\n1\tgood\r\n2\tbad \xEF\xBF\xBD\xEF\xBF\xBD end\r\n3\talso \xEF\xBF\xBD\r\n");
    EXPECT_EQ(VersionTextAsUtf8("\xEF\xBB\xBF").Text, "");
    EXPECT_EQ(VersionTextAsUtf8("").Text, "");
}

}  // namespace
}  // namespace oramiq
