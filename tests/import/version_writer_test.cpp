/*
 * Checks the writing of a Bible version file and what is left on disk when it fails.
 * VersionFileContent, with its strings in Windows-1251, is first judged by CheckVersionText;
 * WriteVersionFile then writes it, reads it back and returns the counts in a VersionCheck. A
 * ChunkWriter can be passed in place of the normal write to play a failing disk. After a failure
 * the tests expect a VersionWriteError, an old file with its old content, and no other file in the
 * folder.
 */
#include "import/version_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "engine/passages/passage_retrieval.h"
#include "support/opened_version.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;

// Small content that still covers the edge cases: two books, one of them with two chapters, and an
// empty verse in the middle of a chapter. The tests change a copy of it, and kSampleFile must be
// kept in step with it.
VersionFileContent Sample() {
    VersionFileContent text;
    text.Title = W1251("Учебный перевод");
    text.Books = {
        {W1251("Бытие"), W1251("Быт"), {{W1251("Первый стих."), "", W1251("Третий стих.")}, {W1251("Глава два.")}}},
        {W1251("Исход"), W1251("Исх"), {{W1251("Книга Исход.")}}},
    };
    return text;
}

// The exact file expected for Sample(), in UTF-8 here and turned into Windows-1251 where it is
// compared. Lines end in CR LF, books and chapters count from 1, and "<1>2" opens chapter 2 of
// book 1. The empty verse keeps its number and its tab, so the verses after it keep their numbers.
constexpr std::string_view kSampleFile =
    "#TITLE=Учебный перевод,\r\n"
    "#1=Бытие,Быт\r\n"
    "#2=Исход,Исх\r\n"
    "<1>1\r\n"
    "1\tПервый стих.\r\n"
    "2\t\r\n"
    "3\tТретий стих.\r\n"
    "<1>2\r\n"
    "1\tГлава два.\r\n"
    "<2>1\r\n"
    "1\tКнига Исход.\r\n";

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted to compare the same way
    // on any file system.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(VersionWriter, WritesTheFormatAndReadsItBack) {
    TempDir dir;
    const auto file = dir.path() / "sample.txn";
    const VersionCheck check = WriteVersionFile(Sample(), file);
    EXPECT_EQ(ReadAll(file), W1251(kSampleFile));

    EXPECT_EQ(check.Title, W1251("Учебный перевод"));
    EXPECT_EQ(check.BookCount, 2);
    EXPECT_EQ(check.ChaptersPerBook, (std::vector<int>{2, 1}));
    // The first book has three verses and one, which makes 4: the empty verse counts here and once
    // more in EmptyVerses.
    EXPECT_EQ(check.VersesPerBook, (std::vector<std::uint64_t>{4, 1}));
    EXPECT_EQ(check.EmptyVerses, 1u);

    // The program's own readers.
    BookTable books;
    LoadBookTable(books, file);
    EXPECT_EQ(books.BookCount(), 2);
    EXPECT_EQ(BookAbbrev(books, 2), W1251("Исх"));
    // ReadChapter gives the lines with number and tab but without the line end, so the empty verse
    // comes back as "2\t".
    EXPECT_EQ(ReadChapter(file, 1, 1),
              (std::vector<std::string>{W1251("1\tПервый стих."), "2\t", W1251("3\tТретий стих.")}));
    const PassageLookup third = testing::LookupPassageInFile(file, 1, 1, 3, 3);
    ASSERT_TRUE(third.Found);
    EXPECT_EQ(third.CanonicalRef, W1251("Быт 1:3"));
    // A single name in the folder shows that no working file stayed behind after success.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"sample.txn"});
}

TEST(VersionWriter, FontLine) {
    TempDir dir;
    VersionFileContent text = Sample();
    text.Font = DisplayFont{"Times New Roman", 12};
    const auto file = dir.path() / "font.txn";
    WriteVersionFile(text, file);
    EXPECT_TRUE(ReadAll(file).starts_with(W1251("#TITLE=Учебный перевод,\r\n#Font=Times New Roman,12\r\n#1=")));
    // The fallback differs from the written font in both name and size, so a reader that missed
    // the line could not pass.
    const DisplayFont font = ReadVersionFont(file, {"Arial", 9});
    EXPECT_EQ(font.Name, "Times New Roman");
    EXPECT_EQ(font.Size, 12);
}

TEST(VersionWriter, ReplacesAnExistingFileWhole) {
    TempDir dir;
    const auto file = dir.Write("v.txn", "old content");
    WriteVersionFile(Sample(), file);
    EXPECT_EQ(ReadAll(file), W1251(kSampleFile));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"v.txn"});
}

// A disk that fills up after the first bytes.
ChunkWriter DiskFullAfter(std::size_t bytes) {
    // The count is shared because the lambda captures by value and may be copied into the
    // ChunkWriter: all copies then draw on the same remaining space.
    auto written = std::make_shared<std::size_t>(0);
    return [=](std::FILE* f, std::string_view chunk) {
        // The comparison comes first because the sizes are unsigned; a plain subtraction past the
        // limit would wrap round to a huge room.
        const std::size_t room = bytes > *written ? bytes - *written : 0;
        const std::size_t n = std::min(room, chunk.size());
        std::fwrite(chunk.data(), 1, n, f);
        *written += n;
        // With 20 bytes of room and a chunk of 100, the first 20 are written and the call reports
        // failure. errno has to be set by hand, since fwrite itself met no error.
        if (n < chunk.size()) {
            errno = ENOSPC;
            return false;
        }
        return true;
    };
}

TEST(VersionWriter, AFullDiskLeavesTheOldFileAndNothingElse) {
    TempDir dir;
    const auto file = dir.Write("v.txn", "old content");
    try {
        WriteVersionFile(Sample(), file, {DiskFullAfter(20)});
        FAIL() << "no error";
    } catch (const VersionWriteError& e) {
        // The message must carry both the system's reason and the file's name, which is what a
        // user needs to act on it.
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOSPC)), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("v.txn"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(file), "old content");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"v.txn"});
}

TEST(VersionWriter, AFullDiskWithoutAnOldFileLeavesNoFile) {
    TempDir dir;
    // With no room at all the first chunk that holds a byte fails, so even an empty new file would
    // show up in the folder.
    EXPECT_THROW(WriteVersionFile(Sample(), dir.path() / "new.txn", {DiskFullAfter(0)}), VersionWriteError);
    EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST(VersionWriter, AWriteThatReadsBackDifferentlyIsNotKept) {
    // The bytes reach the disk changed: one verse line lost.
    TempDir dir;
    const auto file = dir.Write("v.txn", "old content");
    // Reports success although the verse line is missing, so the loss can be found only by reading
    // the file back. The line must be present in any chunk passed in: if find came back with npos,
    // erase would throw std::out_of_range.
    const ChunkWriter dropsALine = [](std::FILE* f, std::string_view chunk) {
        std::string changed(chunk);
        const auto at = changed.find("2\t\r\n");
        // Four bytes: the digit, the tab, CR and LF.
        changed.erase(at, 4);
        return std::fwrite(changed.data(), 1, changed.size(), f) == changed.size();
    };
    try {
        WriteVersionFile(Sample(), file, {dropsALine});
        FAIL() << "no error";
    } catch (const VersionWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("does not read back as written"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(file), "old content");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"v.txn"});
}

// Two targets that cannot be written: one in a folder that does not exist, which must not be
// created, and one whose name is taken by a folder, which must stay there and stay empty.
TEST(VersionWriter, UnwritablePlaces) {
    TempDir dir;
    EXPECT_THROW(WriteVersionFile(Sample(), dir.path() / "missing" / "v.txn"), VersionWriteError);
    std::filesystem::create_directory(dir.path() / "folder.txn");
    EXPECT_THROW(WriteVersionFile(Sample(), dir.path() / "folder.txn"), VersionWriteError);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"folder.txn"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder.txn"));
}

TEST(VersionWriter, AReadOnlyVersionFileIsLeftAsItIs) {
    TempDir dir;
    const auto file = dir.Write("v.txn", "old content");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Root passes over file permissions, so the attempt is made as another user, who needs access
    // to the folder to get as far as the file.
    testing::GiveToUnprivilegedUser(dir.path());
    const std::string error = testing::RunAsUnprivilegedUser([&] {
        try {
            WriteVersionFile(Sample(), file);
            return std::string("no error");
        } catch (const VersionWriteError& e) {
            return std::string(e.what());
        }
    });
    // On POSIX systems, renaming over a file asks for write access to the folder and not to the
    // file. The file's own mode would therefore not stop a replacement, and the refusal has to
    // come from the writer.
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(EACCES)), std::string::npos) << error;
    EXPECT_EQ(ReadAll(file), "old content");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"v.txn"});
}

TEST(VersionWriter, ContentThatCannotBeWritten) {
    // Each change breaks one rule in an otherwise valid sample. The lambdas capture nothing, so
    // they convert to plain function pointers.
    const struct {
        const char* what;
        void (*change)(VersionFileContent&);
    } cases[] = {
        {"comma in the title", [](VersionFileContent& t) { t.Title = "a,b"; }},
        {"line break in the title", [](VersionFileContent& t) { t.Title = "a\r\nb"; }},
        {"comma in a name", [](VersionFileContent& t) { t.Books[0].Name = "a,b"; }},
        {"empty name", [](VersionFileContent& t) { t.Books[0].Name.clear(); }},
        {"no books", [](VersionFileContent& t) { t.Books.clear(); }},
        {"101 books", [](VersionFileContent& t) { t.Books.resize(101, t.Books[0]); }},
        {"a book without chapters", [](VersionFileContent& t) { t.Books[1].Chapters.clear(); }},
        {"a chapter without verses", [](VersionFileContent& t) { t.Books[0].Chapters[1].clear(); }},
        {"a verse with a line break", [](VersionFileContent& t) { t.Books[0].Chapters[0][0] = "a\nb"; }},
        {"a verse with Ctrl-Z", [](VersionFileContent& t) { t.Books[0].Chapters[0][0] = "a\x1A"; }},
        {"#Font in a verse without a font line",
         [](VersionFileContent& t) { t.Books[0].Chapters[0][0] = "x #Font=y,1"; }},
        {"comma in the font name",
         [](VersionFileContent& t) {
             t.Font = DisplayFont{"a,b", 10};
         }},
        {"font size 0",
         [](VersionFileContent& t) {
             t.Font = DisplayFont{"Arial", 0};
         }},
    };
    for (const auto& c : cases) {
        VersionFileContent text = Sample();
        c.change(text);
        // The check and the writer must agree: what CheckVersionText objects to is also refused by
        // WriteVersionFile, before any file appears in the folder.
        EXPECT_FALSE(CheckVersionText(text).empty()) << c.what;
        TempDir dir;
        EXPECT_THROW(WriteVersionFile(text, dir.path() / "v.txn"), VersionWriteError) << c.what;
        EXPECT_TRUE(FilesIn(dir.path()).empty()) << c.what;
    }
    VersionFileContent fine = Sample();
    // A hundred books is the most that is accepted; the case above with 101 lies just past the
    // limit.
    fine.Books.resize(100, fine.Books[0]);
    EXPECT_EQ(CheckVersionText(fine), "");
}

TEST(VersionWriter, HeaderLines) {
    VersionFileContent text = Sample();
    text.Font = DisplayFont{"Arial", 9};
    // The header ends after the last book line, before the first chapter mark, and the font stands
    // between the title and the books.
    EXPECT_EQ(VersionHeader(text),
              W1251("#TITLE=Учебный перевод,\r\n#Font=Arial,9\r\n#1=Бытие,Быт\r\n#2=Исход,Исх\r\n"));
}

}  // namespace
}  // namespace oramiq
