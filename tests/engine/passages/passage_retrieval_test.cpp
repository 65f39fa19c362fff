/*
 * Looks up single passages in a sample version on disk and checks the lines, the canonical
 * reference or the message that comes back. Further tests read chapters straight from a file by
 * their markers, ask for a version that is not there, and classify the reserved words that may
 * stand in place of a reference. The fixture writes the sample before each test, and Look opens it
 * again for each look-up.
 */
#include "engine/passages/passage_retrieval.h"

#include <gtest/gtest.h>

#include "engine/versions/open_version.h"
#include "support/sample_books.h"
#include "support/temp_dir.h"
#include "texts/text_errors.h"

namespace oramiq {
namespace {

using testing::TempDir;

// The sample version: Genesis with chapters 1, 2 and 10..12 after them,
// chapter 2 broken by an empty line after its second verse.
constexpr const char* kSample =
    "#TITLE=Учебный перевод,\n"
    "#Font=Times New Roman,11\n"
    "#1=Бытие,Быт\n"
    "#2=Исход,Исх\n"
    "<1>1\n"
    "1\tПервый стих первой главы.\n"
    "2\tВторой стих первой главы.\n"
    "3\tТретий стих, в котором стоит <1>10 как текст.\n"
    "<1>2\n"
    "1\tПервый стих второй главы.\n"
    "2\tВторой стих второй главы.\n"
    "\n"
    "3\tПосле пустой строки.\n"
    "<1>10\n"
    "1\tДесятая глава.\n"
    "<1>11\n"
    "1\tОдиннадцатая глава.\n"
    "<2>1\n"
    "1\tПервый стих книги Исход.\n";

class PassageRetrieval : public ::testing::Test {
protected:
    PassageRetrieval() {
        file = dir.WriteVersion("v.txn", kSample);
        books.Set(1, W1251("Бытие"), W1251("Быт"));
        books.Set(2, W1251("Исход"), W1251("Исх"));
    }
    // The pointer returned by Open is a temporary that lasts until the end of the full expression,
    // so the version stays alive throughout the look-up.
    PassageLookup Look(int b, int k, int v1, int v2) { return LookupPassage(*OpenVersion::Open(file), b, k, v1, v2); }

    TempDir dir;
    std::filesystem::path file;
    BookTable books;
};

// Lines keep the verse number and tab as the file has them. The reference uses the book's short
// name, and equal first and last verses are written as one number, not as 2-2.
TEST_F(PassageRetrieval, ShowsTheVersesAndWritesTheCanonicalReference) {
    auto r = Look(1, 1, 2, 2);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.Lines, std::vector<std::string>{W1251("2\tВторой стих первой главы.")});
    EXPECT_EQ(r.CanonicalRef, W1251("Быт 1:2"));

    r = Look(2, 1, 1, 1);
    EXPECT_EQ(r.CanonicalRef, W1251("Исх 1:1"));
}

// Chapter 1 has three verses, so 99 becomes 3: verses 2 and 3 are shown, and both Verse2 and the
// reference carry the lowered number.
TEST_F(PassageRetrieval, TheLastVerseIsLoweredToTheChaptersEnd) {
    const auto r = Look(1, 1, 2, 99);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.Lines.size(), 2u);
    EXPECT_EQ(r.Verse2, 3);
    EXPECT_EQ(r.CanonicalRef, W1251("Быт 1:2-3"));
}

// Found depends on the first verse, and verse 3 exists. The last verse, 2, lies within the chapter
// and is neither raised nor swapped, so the range is empty while the reference still reads 3-2.
TEST_F(PassageRetrieval, ALastVerseBelowTheFirstShowsNothingButKeepsBothNumbers) {
    const auto r = Look(1, 1, 3, 2);
    ASSERT_TRUE(r.Found);
    EXPECT_TRUE(r.Lines.empty());
    EXPECT_EQ(r.CanonicalRef, W1251("Быт 1:3-2"));
}

// The message names the book in full, unlike the canonical reference with its short name. Book 0
// has no name, so a fixed phrase stands in its place.
TEST_F(PassageRetrieval, MissingVersesChaptersAndBooksGiveTheMessage) {
    struct Case {
        int b, k, v1;
        const char* message;
    };
    const Case cases[] = {
        {1, 1, 4, "Бытие 1:4 не существует!"},
        {1, 51, 1, "Бытие 51:1 не существует!"},
        {1, 2, 3, "Бытие 2:3 не существует!"},  // an empty line ends the chapter
        {0, 1, 1, "(книга не выбрана) 1:1 не существует!"},
    };
    for (const auto& c : cases) {
        const auto r = Look(c.b, c.k, c.v1, c.v1);
        EXPECT_FALSE(r.Found);
        EXPECT_TRUE(r.Lines.empty());
        EXPECT_EQ(Windows1251ToUtf8(r.Message), c.message);
    }
}

TEST_F(PassageRetrieval, ChapterOneIsNeverTakenFromChapterTenOrAVerseLine) {
    // Chapter 10 standing before chapter 1, and a verse line that contains
    // the text of a marker: each chapter is still found by its own marker.
    const auto file2 = dir.WriteVersion("disorder.txn",
                                        "#1=Бытие,Быт\n"
                                        "<1>10\n1\tДесятая.\n"
                                        "<1>2\n1\tВторая, с текстом <1>1 внутри.\n"
                                        "<1>1\n1\tПервая.\n");
    // "<1>1" is also the beginning of "<1>10" and stands inside the verse of chapter 2, both ahead
    // of the real marker. A plain search for the text would stop too early; the marker has to
    // match as a whole line.
    EXPECT_EQ(ReadChapter(file2, 1, 1), std::vector<std::string>{W1251("1\tПервая.")});
    EXPECT_EQ(ReadChapter(file2, 1, 10), std::vector<std::string>{W1251("1\tДесятая.")});
    // The third verse of this chapter contains "<1>10", which must not end the chapter: all three
    // verses come back.
    EXPECT_EQ(ReadChapter(file, 1, 1).size(), 3u);
    EXPECT_EQ(ReadChapter(file, 1, 11), std::vector<std::string>{W1251("1\tОдиннадцатая глава.")});
}

TEST_F(PassageRetrieval, AFileThatCannotBeReadIsAnIoError) {
    // Opening and looking up share one expression, so the error may come from either step.
    EXPECT_THROW(LookupPassage(*OpenVersion::Open(dir.path() / "gone.txn"), 1, 1, 1, 1), IoError);
}

// Case is ignored but blanks are not trimmed, and a longer word that merely begins with a reserved
// one, such as "versions", does not count. Ver has no document behind it, hence the empty file
// name.
TEST(ReservedWords, TheWholeReferenceInAnyCase) {
    EXPECT_EQ(ClassifyReservedWord("ver"), ReservedWord::Ver);
    EXPECT_EQ(ClassifyReservedWord("Ver"), ReservedWord::Ver);
    EXPECT_EQ(ClassifyReservedWord("about"), ReservedWord::About);
    EXPECT_EQ(ClassifyReservedWord("HeLp"), ReservedWord::Help);
    EXPECT_EQ(ClassifyReservedWord("LOGO"), ReservedWord::Logo);
    EXPECT_EQ(ClassifyReservedWord("ver "), ReservedWord::None);
    EXPECT_EQ(ClassifyReservedWord(" help"), ReservedWord::None);
    EXPECT_EQ(ClassifyReservedWord("versions"), ReservedWord::None);
    EXPECT_EQ(DocumentFileName(ReservedWord::Help), "Help.pvr");
    EXPECT_EQ(DocumentFileName(ReservedWord::Ver), "");
}

}  // namespace
}  // namespace oramiq
