/*
 * Tests the bookmark list through its public calls: editing in memory, writing to text and reading
 * back, keeping unreadable lines, and merging another list. References are given in Windows-1251,
 * labels and notes in UTF-8, and the file text is UTF-8 throughout. Each test builds its own
 * lists, so none depends on another.
 */
#include "app/bookmarks.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

// Converts a reference to the encoding the list holds it in; labels and notes are passed without
// it.
std::string W(const char* utf8) { return Utf8ToWindows1251(utf8).text; }

TEST(BookmarkList, AddsFindsRelabelsMovesAndRemoves) {
    BookmarkList list;
    EXPECT_EQ(list.Add({W("Ин 3:16"), "Любовь", ""}), 0u);
    EXPECT_EQ(list.Add({W("Рим 8:28"), "", "к воскресенью"}), 1u);
    EXPECT_EQ(list.Add({W("Пс 22:1"), "", ""}), 2u);
    // The same reference again keeps its place and takes the new label.
    EXPECT_EQ(list.Add({W("Ин 3:16"), "Ин 3:16, главное", ""}), 0u);
    EXPECT_EQ(list.Items()[0].Label, "Ин 3:16, главное");
    // The last item goes to the front and the others shift down by one, so Ин 3:16 is now at index
    // 1, which Relabel uses below.
    list.Move(2, 0);
    EXPECT_EQ(list.Items()[0].Reference, W("Пс 22:1"));
    EXPECT_EQ(list.Items()[1].Reference, W("Ин 3:16"));
    // A tab separates fields and a newline ends a bookmark in the file, so a label may hold
    // neither; each becomes a space.
    list.Relabel(1, "метка\tс табуляцией\nи строкой");
    EXPECT_EQ(list.Items()[1].Label, "метка с табуляцией и строкой");
    EXPECT_TRUE(list.Remove(W("Рим 8:28")));
    // Removing a reference that is no longer there reports false and leaves the list as it was.
    EXPECT_FALSE(list.Remove(W("Рим 8:28")));
    EXPECT_EQ(list.Items().size(), 2u);
}

TEST(BookmarkList, ItsFileIsOneBookmarkALineReferenceFirst) {
    BookmarkList list;
    list.Add({W("Ин 3:16"), "Любовь 💛", "читать каждую неделю"});
    list.Add({W("Рим 8:28-30"), "", ""});
    list.Add({W("Быт 1:1"), "", "без метки"});
    const std::string text = list.FileText();
    // Empty fields at the end of a line are dropped with their tabs, but an empty label before a
    // note keeps its tab, so that the note is still read as the third field.
    EXPECT_EQ(text,
              "# Oramiq bookmarks, format 1\n"
              "Ин 3:16\tЛюбовь 💛\tчитать каждую неделю\n"
              "Рим 8:28-30\n"
              "Быт 1:1\t\tбез метки\n");
    const BookmarkList::Read read = BookmarkList::FromLines(SplitKeptLines(text, "bookmarks"));
    EXPECT_EQ(read.State.What, KeptFileState::Problem::None);
    EXPECT_EQ(read.List.FileText(), text);
    EXPECT_EQ(read.List.Items()[2].Note, "без метки");
}

TEST(BookmarkList, LinesItCannotReadAndCommentsAreKept) {
    const std::string text =
        "# Oramiq bookmarks, format 1\n"
        "# моё, к проповеди\n"
        "Ин 3:16\tЛюбовь\n"
        "\tнет ссылки\n"
        "Ин 3:17\t\xC0\xC1\n"   // a label that is not UTF-8
        "日本 1:1\tне 1251\n";  // a reference the texts' encoding cannot hold
    const BookmarkList::Read read = BookmarkList::FromLines(SplitKeptLines(text, "bookmarks"));
    EXPECT_EQ(read.State.What, KeptFileState::Problem::Damaged);
    // The three are the line with no reference, the label that is not UTF-8 and the reference that
    // Windows-1251 cannot hold. The comment line is kept too, but not counted as bad.
    EXPECT_EQ(read.State.BadLines, 3u);
    ASSERT_EQ(read.List.Items().size(), 1u);
    const std::string written = read.List.FileText();
    for (const char* kept : {"# моё, к проповеди", "\tнет ссылки", "\xC0\xC1", "日本 1:1"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
}

TEST(BookmarkList, AnImportAddsOnlyWhatIsNotKept) {
    BookmarkList list;
    list.Add({W("Ин 3:16"), "моя", ""});
    BookmarkList other;
    other.Add({W("Ин 3:16"), "чужая", ""});
    other.Add({W("Рим 8:28"), "", ""});
    // Merge returns how many bookmarks it added: here only Рим 8:28. Unlike Add, it leaves the
    // label of a reference already in the list.
    EXPECT_EQ(list.Merge(other), 1u);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[0].Label, "моя");
}

}  // namespace
}  // namespace oramiq
