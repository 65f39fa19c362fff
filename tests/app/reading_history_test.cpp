/*
 * Checks the walk through places shown before and the text file that keeps it between runs. Record
 * adds a step, Back, Forward and JumpTo move the current index, and FileText writes the steps
 * together with that index. Reading goes the other way in two stages: SplitKeptLines or
 * ReadKeptLines checks the first line and splits the text, then FromLines turns the lines into
 * steps. Both stages report through a KeptFileState, which also tells whether the file is
 * protected from writing. Russian references are Windows-1251 in memory and UTF-8 in the file.
 */
#include "app/reading_history.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// The literals here are UTF-8 but a step holds Windows-1251, so a reference that comes back must
// be compared with another Passage(...).Reference, not with the bare literal.
ShownPlace Passage(const char* utf8, const char* version = "rst.txn", int scroll = 0) {
    return {ShownKind::Passage, version, Utf8ToWindows1251(utf8).text, scroll};
}

TEST(ReadingHistory, BackAndForwardWalkTheSteps) {
    ReadingHistory h;
    EXPECT_FALSE(h.CanGoBack());
    h.Record(Passage("Ин 3:16"));
    h.Record(Passage("Рим 8:28"));
    h.Record(Passage("Быт 1:1"));
    ASSERT_EQ(h.Steps().size(), 3u);
    EXPECT_EQ(h.Back()->Reference, Passage("Рим 8:28").Reference);
    EXPECT_EQ(h.Back()->Reference, Passage("Ин 3:16").Reference);
    // At the first step Back gives nothing and leaves the position alone: the Forward below lands
    // on step 1, not on step 0.
    EXPECT_FALSE(h.Back());
    EXPECT_EQ(h.Forward()->Reference, Passage("Рим 8:28").Reference);
    // A new step from the middle lets the steps ahead go.
    h.Record({ShownKind::Help, "rst.txn", "", 0});
    // The walk stood on step 1 of 0 to 2, so step 2 is dropped and Help takes its place: the size
    // is 3 again, not 4.
    ASSERT_EQ(h.Steps().size(), 3u);
    EXPECT_EQ(h.Steps().back().Kind, ShownKind::Help);
    EXPECT_FALSE(h.CanGoForward());
    EXPECT_EQ(h.JumpTo(0)->Reference, Passage("Ин 3:16").Reference);
    EXPECT_EQ(h.Current(), 0u);
}

TEST(ReadingHistory, TheSamePlaceAgainIsNoNewStepButTakesItsScroll) {
    ReadingHistory h;
    h.Record(Passage("Ин 3:16"));
    h.Record(Passage("Ин 3:16", "rst.txn", 40));
    EXPECT_EQ(h.Steps().size(), 1u);
    EXPECT_EQ(h.Steps()[0].Scroll, 40);
    h.KeepScroll(75);
    EXPECT_EQ(h.Steps()[0].Scroll, 75);
    // In another version it is another step.
    h.Record(Passage("Ин 3:16", "kjv.txn"));
    EXPECT_EQ(h.Steps().size(), 2u);
    // Nothing on show is no step.
    h.Record({});
    EXPECT_EQ(h.Steps().size(), 2u);
}

TEST(ReadingHistory, KeepsTheLastHundredSteps) {
    ReadingHistory h;
    // The oldest 30 of the 130 steps fall off, so Ps 31 to Ps 130 remain, and the index has to
    // follow the shift to stay on the newest, 99.
    for (int i = 1; i <= 130; ++i) h.Record({ShownKind::Passage, "rst.txn", "Ps " + std::to_string(i) + ":1", 0});
    ASSERT_EQ(h.Steps().size(), ReadingHistory::kKept);
    EXPECT_EQ(h.Steps().front().Reference, "Ps 31:1");
    EXPECT_EQ(h.Current(), ReadingHistory::kKept - 1);
}

TEST(ReadingHistory, ItsFileGivesTheStepsBackAndBackReachesTheLast) {
    ReadingHistory h;
    h.Record(Passage("Ин 3:16", "rst.txn", 12));
    h.Record({ShownKind::Hit, "web.txn", "John 3:16", 3});
    h.Record({ShownKind::About, "rst.txn", "", 0});
    const std::string text = h.FileText();
    // One step is one line of kind, version file, scroll and reference, parted by tabs.
    EXPECT_NE(text.find("passage\trst.txn\t12\tИн 3:16\n"), std::string::npos) << text;

    ReadingHistory::Read read = ReadingHistory::FromLines(SplitKeptLines(text, "history"));
    EXPECT_EQ(read.State.What, KeptFileState::Problem::None);
    ASSERT_EQ(read.History.Steps().size(), 3u);
    EXPECT_EQ(read.History.FileText(), text);
    EXPECT_FALSE(read.History.Current());  // a restart shows no step
    // No step is current yet, so the first Back gives the step last on show, About at index 2; the
    // second goes one earlier.
    EXPECT_EQ(read.History.Back()->Kind, ShownKind::About);
    // Back moves the position with each call, so its answer is taken once and then checked field
    // by field.
    const ShownPlace hit = *read.History.Back();
    EXPECT_EQ(hit.Kind, ShownKind::Hit);
    EXPECT_EQ(hit.Version, "web.txn");
    EXPECT_EQ(hit.Scroll, 3);
}

TEST(ReadingHistory, AfterARestartBackShowsTheStepThatWasOnShow) {
    ReadingHistory h;
    h.Record(Passage("Ин 3:16"));
    h.Record(Passage("Рим 8:28"));
    h.Record(Passage("Быт 1:1"));
    h.Back();  // Рим 8:28 on show when the program ends
    const std::string text = h.FileText();
    // The index counts from 0: one Back from index 2 leaves 1.
    EXPECT_NE(text.find("\nat\t1\n"), std::string::npos) << text;
    ReadingHistory::Read read = ReadingHistory::FromLines(SplitKeptLines(text, "history"));
    EXPECT_EQ(read.State.What, KeptFileState::Problem::None);
    EXPECT_EQ(read.History.Back()->Reference, Passage("Рим 8:28").Reference);
    EXPECT_EQ(read.History.Forward()->Reference, Passage("Быт 1:1").Reference);
    EXPECT_EQ(read.History.Back()->Reference, Passage("Рим 8:28").Reference);
    EXPECT_EQ(read.History.Back()->Reference, Passage("Ин 3:16").Reference);
}

TEST(ReadingHistory, DamagedLinesAreKeptAndWrittenBack) {
    const std::string text =
        "# Oramiq history, format 1\n"
        "passage\trst.txn\t0\tИн 3:16\r\n"
        "passage\trst.txn\tминус\tРим 1:1\n"  // a bad scroll place
        "chapter\trst.txn\t0\tБыт 1\n"        // an unknown kind
        "passage\t../x.txn\t0\tБыт 1\n"       // a folder in the name
        "passage\trst.txn\t0\t\xFF\n"         // not UTF-8
        "\n"
        "help\trst.txn\t0\t\n";
    const ReadingHistory::Read read = ReadingHistory::FromLines(SplitKeptLines(text, "history"));
    EXPECT_EQ(read.State.What, KeptFileState::Problem::Damaged);
    // The blank line is not counted as damage, and the carriage return after the first passage
    // does not spoil it.
    EXPECT_EQ(read.State.BadLines, 4u);
    // Damage does not block writing, because the history carries the bad lines along and FileText
    // puts them back, as the loop below checks.
    EXPECT_FALSE(read.State.WriteProtected());
    ASSERT_EQ(read.History.Steps().size(), 2u);
    const std::string written = read.History.FileText();
    for (const char* kept : {"минус", "chapter", "../x.txn", "\xFF"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
}

TEST(KeptFile, AFutureOrStrangeFormatIsReadButProtected) {
    const KeptLines future = SplitKeptLines("# Oramiq history, format 7\npassage\trst.txn\t0\tИн 3:16\n", "history");
    EXPECT_EQ(future.State.What, KeptFileState::Problem::FutureFormat);
    EXPECT_EQ(future.State.Format, 7);
    EXPECT_TRUE(future.State.WriteProtected());
    EXPECT_EQ(ReadingHistory::FromLines(future).History.Steps().size(), 1u);
    // A first line that names another kind of file, or a format that is no number, protects the
    // file as well.
    EXPECT_TRUE(SplitKeptLines("# Oramiq bookmarks, format 1\n", "history").State.WriteProtected());
    EXPECT_TRUE(SplitKeptLines("# Oramiq history, format x\n", "history").State.WriteProtected());
    // A list typed by hand, with a UTF-8 mark and no first line, is read.
    const KeptLines typed = SplitKeptLines("\xEF\xBB\xBFИн 3:16\n", "bookmarks");
    EXPECT_EQ(typed.State.What, KeptFileState::Problem::None);
    EXPECT_EQ(typed.Lines, std::vector<std::string>{"Ин 3:16"});
}

TEST(KeptFile, ReadsWhatItWroteAndTellsAnUnreadableOne) {
    testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "sub" / "history.txt";
    EXPECT_EQ(ReadKeptLines(file, "history").State.What, KeptFileState::Problem::None);  // missing: empty
    // The folder "sub" does not exist yet, so the write has to make it; 0 means success.
    ASSERT_EQ(WriteKeptFile(file, "# Oramiq history, format 1\nhelp\trst.txn\t0\t\n"), 0);
    EXPECT_EQ(ReadKeptLines(file, "history").Lines.size(), 1u);
    // A folder under the file's name is there but cannot be read. Unlike the missing file above,
    // it must not pass for an empty history.
    std::filesystem::create_directory(dir.path() / "folder.txt");
    const KeptLines folder = ReadKeptLines(dir.path() / "folder.txt", "history");
    EXPECT_EQ(folder.State.What, KeptFileState::Problem::Unreadable);
    EXPECT_TRUE(folder.State.WriteProtected());
    EXPECT_EQ(HistoryFilePath("/home/u/.config/oramiq/pelvar.ini"),
              std::filesystem::path("/home/u/.config/oramiq/history.txt"));
    EXPECT_EQ(BookmarksFilePath("/opt/oramiq/pelvar.ini"), std::filesystem::path("/opt/oramiq/bookmarks.txt"));
}

}  // namespace
}  // namespace oramiq
