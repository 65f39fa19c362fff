#include "engine/versions/open_version.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/temp_dir.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

constexpr const char* kVersion =
    "#TITLE=Учебный перевод,\n"
    "#Font=Times New Roman,11\n"
    "#1=Бытие,Быт\n"
    "#2=Исход,Исх\n"
    "<1>1\n"
    "1\tПервый стих первой главы.\n"
    "2\tВторой стих первой главы.\n"
    "<1>2\n"
    "1\tПервый стих второй главы.\n"
    "<2>1\n"
    "1\tПервый стих книги Исход.\n";

// The file as written an hour ago, so that any later write changes its time.
std::filesystem::path WriteOld(const TempDir& dir, const std::string& name, std::string_view text) {
    const auto file = dir.WriteVersion(name, text);
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    return file;
}

TEST(OpenVersion, OnePassGivesEverythingTheProgramReads) {
    TempDir dir;
    const auto version = OpenVersion::Open(WriteOld(dir, "v.txn", kVersion));
    EXPECT_EQ(version->Title(), W1251("Учебный перевод"));
    EXPECT_EQ(version->Font({"D", 9}).Name, "Times New Roman");
    EXPECT_EQ(version->Books().BookCount(), 2);
    EXPECT_EQ(version->VerseCount(1, 1), 2);
    EXPECT_EQ(version->Contents().VerseCount(1, 2), 1);
    EXPECT_EQ(version->VerseCount(1, 3), 0);
    EXPECT_EQ(version->Chapter(2, 1), std::vector<std::string_view>{W1251("1\tПервый стих книги Исход.")});
    EXPECT_EQ(version->Citations(version->Numbering()).Read(W1251("см. Быт 1:2")).size(), 1u);
}

TEST(OpenVersion, KeepsOneCitationReaderForEachNumbering) {
    TempDir dir;
    const auto version = OpenVersion::Open(WriteOld(dir, "v.txn", kVersion));
    const NumberingSystem* synodal = FindNumberingSystem("Synodal");
    const NumberingSystem* kjv = FindNumberingSystem("KJV");
    const CitationReader& bySynodal = version->Citations(synodal);
    EXPECT_EQ(bySynodal.Numbering(), synodal);
    EXPECT_EQ(version->Citations(kjv).Numbering(), kjv);
    EXPECT_EQ(version->Citations(nullptr).Numbering(), nullptr);
    EXPECT_EQ(&version->Citations(synodal), &bySynodal);  // made once, not at each look-up
    EXPECT_EQ(bySynodal.Read(W1251("см. Быт 1:2")).size(), 1u);
}

class Keeper : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = WriteOld(dir, "v.txn", kVersion);
    VersionKeeper keeper;
};

TEST_F(Keeper, KeepsTheVersionWhileTheFileIsUnchanged) {
    const auto first = keeper.Get(file);
    EXPECT_EQ(keeper.Get(file), first);
    keeper.Drop();
    EXPECT_NE(keeper.Get(file), first);
}

TEST_F(Keeper, ReadsAnEditedTruncatedOrReplacedFileAfresh) {
    const auto first = keeper.Get(file);
    // Edited: a verse longer.
    dir.WriteVersion("v.txn", std::string(kVersion) + "2\tВторой стих книги Исход.\n");
    auto now = keeper.Get(file);
    EXPECT_NE(now, first);
    EXPECT_EQ(now->VerseCount(2, 1), 2);

    // Edited to the same size: only its time tells.
    std::string same(kVersion);
    const std::string_view ending = "книги Исход.";
    same.replace(same.rfind(ending), ending.size(), "книги Исхода");
    WriteOld(dir, "v.txn", same);
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
    now = keeper.Get(file);
    EXPECT_EQ(now->Chapter(2, 1).front(), W1251("1\tПервый стих книги Исхода"));

    // Truncated in the middle of a chapter.
    dir.Write("v.txn", W1251("#1=Бытие,Быт\r\n<1>1\r\n1\tОдин."));
    now = keeper.Get(file);
    EXPECT_EQ(now->VerseCount(1, 1), 1);
    EXPECT_EQ(now->Books().BookCount(), 1);

    // Replaced by another file renamed over it.
    const auto other = dir.WriteVersion("other.txn", "#1=Бытие,Быт\n<1>1\n1\ta\n2\tb\n3\tc\n");
    std::filesystem::rename(other, file);
    EXPECT_EQ(keeper.Get(file)->VerseCount(1, 1), 3);
}

TEST_F(Keeper, TheVersionLeftByASwitchIsTakenBackWhileUnchanged) {
    const std::filesystem::path otherFile = WriteOld(dir, "w.txn", kVersion);
    const auto first = keeper.Get(file);
    const auto other = keeper.Open(otherFile);
    EXPECT_EQ(keeper.Held(), first.get());  // opening for a switch holds nothing new
    keeper.Keep(other);
    EXPECT_EQ(keeper.Held(), other.get());
    EXPECT_EQ(keeper.Left(), first.get());
    // Back and forth without reading either file.
    EXPECT_EQ(keeper.Open(file), first);
    EXPECT_EQ(keeper.Get(file), first);
    EXPECT_EQ(keeper.Left(), other.get());
    EXPECT_EQ(keeper.Get(otherFile), other);
    // The version left, edited meanwhile, is read afresh.
    dir.WriteVersion("v.txn", std::string(kVersion) + "2\tВторой стих книги Исход.\n");
    const auto edited = keeper.Open(file);
    EXPECT_NE(edited, first);
    EXPECT_EQ(edited->VerseCount(2, 1), 2);
    // A rescan drops both.
    keeper.Drop();
    EXPECT_EQ(keeper.Held(), nullptr);
    EXPECT_EQ(keeper.Left(), nullptr);
}

TEST_F(Keeper, AFileThatWentAwayIsAnErrorAndNothingIsKept) {
    keeper.Get(file);
    std::filesystem::remove(file);
    EXPECT_THROW(keeper.Get(file), IoError);
    EXPECT_EQ(keeper.Held(), nullptr);
    WriteOld(dir, "v.txn", kVersion);
    EXPECT_EQ(keeper.Get(file)->VerseCount(1, 1), 2);  // and it works again once the file is back
}

TEST(OpenFirstVersion, ReadsOnlyTheFirstUsableVersionAndNamesTheOnesSkipped) {
    TempDir dir;
    dir.Write("a.txn", "\xEF\xBB\xBF#1=Genesis,Gen\r\n<1>1\r\n1\tx\r\n");  // UTF-8: left out
    const auto file = WriteOld(dir, "b.txn", kVersion);
    VersionScan report;
    const auto version = OpenFirstVersion({dir.path()}, report);
    // The folder's order is the file system's: whichever comes first, the
    // one taken is the Windows-1251 version.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->Path(), file);
    EXPECT_EQ(report.Versions.size(), 1u);
    EXPECT_LE(report.Skipped.size(), 1u);

    TempDir empty;
    VersionScan none;
    EXPECT_EQ(OpenFirstVersion({empty.path()}, none), nullptr);
}

}  // namespace
}  // namespace oramiq
