/*
 * Checks how bytes are told to be UTF-8 or Windows-1251, first from strings in memory, then from
 * files, and last in a folder scan that acts on the answer. Plain ASCII counts as Windows-1251, so
 * UTF-8 has to show itself by a byte-order mark or by well-formed sequences. The scan lists the
 * Windows-1251 file and reports the UTF-8 one as skipped.
 */
#include "texts/text_encoding.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "texts/text_errors.h"
#include "texts/version_catalogue.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

TEST(TextEncoding, TellsUtf8FromWindows1251) {
    const struct {
        const char* what;
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {"plain ASCII", "#TITLE=King James,\r\n#1=Genesis,Gen\r\n", TextEncoding::Windows1251},
        {"Russian in Windows-1251", W1251("#TITLE=Синодальный,\r\n#1=Бытие,Быт\r\n"), TextEncoding::Windows1251},
        {"Russian in UTF-8", "#TITLE=Синодальный,\n#1=Бытие,Быт\n", TextEncoding::Utf8},
        {"English with UTF-8 quotes",
         "1\tHe said, \xE2\x80\x9C"
         "fine\xE2\x80\x9D.\n",
         TextEncoding::Utf8},
        {"a byte-order mark before ASCII", "\xEF\xBB\xBF#TITLE=KJV,\n", TextEncoding::Utf8},
        {"Windows-1251 quotes in English",
         "1\tHe said, \x93"
         "fine\x94.\r\n",
         TextEncoding::Windows1251},
        // Valid UTF-8 by chance, but small Cyrillic letters as Windows-1251
        // reads it ("Рё" is the UTF-8 of "и").
        {"Windows-1251 that is valid UTF-8", W1251("Рёё"), TextEncoding::Windows1251},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectTextEncoding(c.bytes), c.expected) << c.what;

    // A sequence cut by the end of a sample is no evidence against UTF-8.
    const std::string cut = "#TITLE=Синодальный,\n#1=Бы\xD1";
    // The text ends in D1, the first byte of a two-byte sequence. With true the missing second
    // byte is forgiven; with false the same bytes count as a whole text, and the broken end makes
    // them Windows-1251.
    EXPECT_EQ(DetectTextEncoding(cut, true), TextEncoding::Utf8);
    EXPECT_EQ(DetectTextEncoding(cut, false), TextEncoding::Windows1251);
}

TEST(TextEncoding, LooksPastAnAsciiStartOfAFile) {
    TempDir dir;
    // The first non-ASCII character lies far beyond the first block read.
    const std::string ascii(200 * 1024, 'a');
    // The two late files differ only in their last letter: C3 A9 is a complete UTF-8 sequence,
    // while a lone E9 before a line feed is not. A reader that stopped within the 200 KB of ASCII
    // would give both the same answer.
    const auto utf8 = dir.Write("late.txn", "#TITLE=Late,\n" + ascii + "\n1\tCaf\xC3\xA9\n");
    const auto ansi = dir.Write("ansi.txn", "#TITLE=Late,\n" + ascii + "\n1\tCaf\xE9\n");
    const auto bom = dir.Write("bom.txn", "\xEF\xBB\xBF#TITLE=KJV,\n");
    EXPECT_EQ(DetectFileEncoding(utf8), TextEncoding::Utf8);
    EXPECT_EQ(DetectFileEncoding(ansi), TextEncoding::Windows1251);
    EXPECT_EQ(DetectFileEncoding(bom), TextEncoding::Utf8);
    EXPECT_THROW(DetectFileEncoding(dir.path() / "missing.txn"), IoError);
}

TEST(TextEncoding, TheScanLeavesUtf8FilesOutAndSaysWhatToDo) {
    TempDir dir;
    // WriteVersion stores the text in Windows-1251 and Write stores the bytes as given, so the
    // same Russian title reaches the disk in two encodings.
    dir.WriteVersion("rst.txn", "#TITLE=Синодальный,\n#1=Бытие,Быт\n<1>1\n1\tx\n");
    const auto utf8 = dir.Write("utf8.txn", "#TITLE=Синодальный,\n#1=Бытие,Быт\n<1>1\n1\tВ начале\n");
    const VersionScan scan = ScanVersions(dir.path());
    ASSERT_EQ(scan.Versions.size(), 1u);
    EXPECT_EQ(scan.Versions[0].FileName, "rst.txn");
    // A skipped file is no failure of the scan: it goes to Skipped and leaves Error empty.
    EXPECT_TRUE(scan.Error.empty());
    ASSERT_EQ(scan.Skipped.size(), 1u);
    const std::string& line = scan.Skipped[0];
    EXPECT_EQ(line, Utf8VersionFileMessage(utf8));
    EXPECT_NE(line.find(DisplayPath(utf8)), std::string::npos);
    EXPECT_NE(line.find("UTF-8"), std::string::npos);
    EXPECT_NE(line.find("oramiq-import --from-text"), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace oramiq
