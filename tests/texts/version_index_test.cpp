/*
 * Checks the index built over a version's text and the reading of the text itself. VersionText
 * holds the bytes up to the end-of-text mark, VersionIndex::Build goes through its view and notes
 * the title, font, books and chapter places, and CollectChapter later reads lines from a place's
 * offset. The central rule is that the verse count in the index equals what such a reading
 * collects. Files on disk are used for the end-of-text mark, the padding and the size limit.
 */
#include "texts/version_index.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "texts/line_reader.h"
#include "texts/text_errors.h"
#include "texts/version_file_size.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// Lines joined by CR LF, the way version files are stored (UTF-8 in,
// Windows-1251 out).
std::string Crlf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += W1251(line) + "\r\n";
    return text;
}

// The VersionText is gone once this returns, so tests that go on to read chapter lines keep a text
// of their own.
VersionIndex Index(const std::string& bytes) { return VersionIndex::Build(VersionText(bytes).View(), "v.txn"); }

TEST(VersionIndex, HeaderTitleFontAndBooks) {
    // Book 2 is declared before book 1, yet the books come out in number order. The title after
    // the marker is verse text and must not replace "Второй".
    const VersionIndex index = Index(Crlf({"#TITLE=Первый,", "#Font=Arial,12", "#2=Исход,Исх", "#title=Второй,",
                                           "#1=Бытие,Быт", "<1>1", "1\tстих", "#TITLE=После,"}));
    EXPECT_EQ(index.Title(), W1251("Второй"));  // the last one of the header
    EXPECT_EQ(index.Font({"Default", 9}).Name, "Arial");
    EXPECT_EQ(index.Font({"Default", 9}).Size, 12);
    EXPECT_EQ(index.Books().Books(), (std::vector<int>{1, 2}));
    EXPECT_EQ(index.Books().Entry(2).Abbrev, W1251("Исх"));
}

// A faulty font line must not cost the reader the whole version: Build succeeds and the books are
// usable, and the error comes only when Font() is called.
TEST(VersionIndex, FontLineAnywhereAndItsFailureOnlyWhenAsked) {
    EXPECT_EQ(Index(Crlf({"#1=Бытие,Быт", "<1>1", "#Font=Verdana,10"})).Font({"D", 9}).Name, "Verdana");
    EXPECT_EQ(Index(Crlf({"#1=Бытие,Быт", "<1>1", "1\tстих"})).Font({"D", 9}).Name, "D");
    const VersionIndex bad = Index(Crlf({"#Font=Arial", "#1=Бытие,Быт", "<1>1", "1\tстих"}));
    EXPECT_EQ(bad.Books().BookCount(), 1);
    EXPECT_THROW(bad.Font({"D", 9}), ConversionError);
}

struct ChapterCase {
    const char* what;
    std::string text;
    int book, chapter;
    int verses;  // -1: the look-up finds no such chapter
};

class IndexedChapters : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(IndexedChapters, CountsWhatALookUpCollects) {
    const ChapterCase& c = GetParam();
    const VersionText text(c.text);
    const VersionIndex index = VersionIndex::Build(text.View(), "v.txn");
    const ChapterPlace* place = index.Find(c.book, c.chapter);
    if (c.verses < 0) {
        EXPECT_EQ(place, nullptr) << c.what;
        return;
    }
    ASSERT_NE(place, nullptr) << c.what;
    EXPECT_EQ(place->Verses, c.verses) << c.what;
    // No limit is passed, so CollectChapter has to find the end of the chapter by itself. Passing
    // the indexed count here would hide an index that counted too few lines.
    EXPECT_EQ(CollectChapter(text.View().substr(place->Offset)).size(), static_cast<std::size_t>(c.verses)) << c.what;
}

// Worked examples: in "the first marker counts" the second <1>1 ends the chapter after "a", which
// gives 1 and not 3. With an LF alone, "a\nb" stays a single line and counts once. Before 0x1A the
// unfinished line "b" still counts, while "c" after it does not, which gives 2. Book 101 has a
// marker in the text, but the look-up still finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexedChapters,
    ::testing::Values(ChapterCase{"plain", Crlf({"#1=Бытие,Быт", "<1>1", "a", "b", "<1>2", "c"}), 1, 1, 2},
                      ChapterCase{"the last chapter", Crlf({"#1=Бытие,Быт", "<1>1", "a", "b", "<1>2", "c"}), 1, 2, 1},
                      ChapterCase{"an empty line ends it", Crlf({"<1>1", "a", "", "b", "<1>2", "c"}), 1, 1, 1},
                      ChapterCase{"the first marker counts", Crlf({"<1>1", "a", "<1>1", "b", "c"}), 1, 1, 1},
                      ChapterCase{"a marker with nothing after it", Crlf({"<1>1", "", "<1>1", "b"}), 1, 1, 0},
                      ChapterCase{"chapter 10 is not chapter 1", Crlf({"<1>10", "a", "b"}), 1, 1, -1},
                      ChapterCase{"a leading zero is no look-up's marker", Crlf({"<01>1", "a"}), 1, 1, -1},
                      ChapterCase{"text after the numbers", Crlf({"<1>1 (начало)", "a"}), 1, 1, 1},
                      ChapterCase{"a CR alone ends a line", "<1>1\ra\rb\r", 1, 1, 2},
                      ChapterCase{"an LF alone does not", "<1>1\r\na\nb\r\n", 1, 1, 1},
                      ChapterCase{"0x1A ends the text", "<1>1\r\na\r\nb\x1A\r\nc\r\n", 1, 1, 2},
                      ChapterCase{"no line end at the end", "<1>1\r\na\r\nb", 1, 1, 2},
                      ChapterCase{"a book beyond the table", Crlf({"<101>1", "a"}), 101, 1, -1},
                      ChapterCase{"an empty file", "", 1, 1, -1}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// The empty line ends the header, so the line for book 2 below it is not taken as a book.
TEST(VersionIndex, HeaderEndsAtItsFirstOtherLine) {
    const VersionIndex index = Index(Crlf({"#1=Бытие,Быт", "", "#2=Исход,Исх", "<1>1", "a"}));
    EXPECT_EQ(index.Books().Books(), std::vector<int>{1});
}

TEST(VersionIndex, RefusesAnOverlongHeaderLine) {
    // The three characters "#1=" come on top of the full limit, so the line is too long by three.
    const std::string longLine = "#1=" + std::string(LineReader::kMaxHeaderLineLength, 'x') + "\r\n<1>1\r\na\r\n";
    const VersionText text(longLine);
    EXPECT_THROW(VersionIndex::Build(text.View(), "v.txn"), IoError);
}

TEST(VersionText, ReadsTheFileUpToItsEndOfTextAndPadsIt) {
    testing::TempDir dir;
    const auto file = dir.Write("v.txn", std::string("<1>1\r\na\r\n\x1A\r\nrest"));
    const VersionText text = VersionText::Read(file);
    EXPECT_EQ(text.View(), "<1>1\r\na\r\n");
    // This reads past the end of the view on purpose: kPadding zero bytes must follow the text.
    for (std::size_t i = 0; i < LineReader::kPadding; ++i) EXPECT_EQ(text.View().data()[text.View().size() + i], 0);
    EXPECT_THROW(VersionText::Read(dir.path() / "missing.txn"), IoError);
    EXPECT_THROW(VersionText::Read(dir.path()), IoError);  // a folder is no version
}

TEST(VersionText, ReadsALargeFileWholeAndFindsItsEndOfTextAnywhere) {
    // The file is read in pieces of a quarter of a megabyte: the mark is
    // looked for in the last byte of a piece, the first of the next, deep
    // inside, and missing.
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    testing::TempDir dir;
    std::string whole;
    while (whole.size() < 3 * kPiece) whole += "verse text of some length\r\n";
    // The last position equals the size, so no mark is written and the whole text is expected. For
    // the others the text must end just before the mark; kPiece - 1 is the last byte of the first
    // piece and kPiece the first byte of the second.
    for (const std::size_t mark : {kPiece - 1, kPiece, 2 * kPiece + 77, whole.size()}) {
        std::string bytes = whole;
        if (mark < bytes.size()) bytes[mark] = '\x1A';
        const VersionText text = VersionText::Read(dir.Write("v.txn", bytes));
        EXPECT_EQ(text.View(), std::string_view(whole).substr(0, mark)) << mark;
        // The padding has to follow the shortened text directly, not the bytes that stood after
        // the mark in the file.
        for (std::size_t i = 0; i < LineReader::kPadding; ++i)
            ASSERT_EQ(text.View().data()[text.View().size() + i], 0) << mark;
    }
}

// A file beyond the limit is refused before any of it is read: its size on
// disk says so (the file is sparse, and costs the test nothing).
TEST(VersionText, RefusesAFileLargerThanAnyBible) {
    testing::TempDir dir;
    const auto huge = dir.Write("huge.txn", "#TITLE=Huge,\r\n<1>1\r\n1\tx\r\n");
    // One byte over the limit is the smallest size that has to be refused.
    std::filesystem::resize_file(huge, kMaxVersionFileBytes + 1);
    try {
        (void)VersionText::Read(huge);
        // Without this the test would pass when nothing is thrown, as the checks are all in the
        // handler.
        FAIL() << "a file beyond the limit was read";
    } catch (const IoError& e) {
        EXPECT_EQ(e.what(), VersionFileTooLargeMessage(huge));
        const std::string message = e.what();
        EXPECT_NE(message.find("huge.txn"), std::string::npos) << message;
        EXPECT_NE(message.find("64 МБ"), std::string::npos) << message;
    }
}

TEST(CollectChapter, StopsAtItsLimitAndAtAMarker) {
    // The limit of 2 leaves "c" out although the text goes on; in the next check any chapter
    // marker, here that of book 2, ends the collecting.
    EXPECT_EQ(CollectChapter("a\r\nb\r\nc\r\n", 2), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(CollectChapter("a\r\n<2>1\r\nb\r\n"), (std::vector<std::string_view>{"a"}));
    EXPECT_TRUE(CollectChapter("").empty());
}

}  // namespace
}  // namespace oramiq
