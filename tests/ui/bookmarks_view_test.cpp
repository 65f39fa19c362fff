// Bookmarks in the window: Ctrl+D keeps the passage on show and writes the
// file at once, the menu lists and opens them, the window's list renames,
// moves and removes them, a change made to the file from outside is read,
// and a file of a later format is never written over.
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "program_fixture.h"
#include "ui/components/rich_text_pane.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The first line of bookmarks.txt as the program writes it. Expected contents are built from it,
// so a change of the format's heading shows up in these tests.
constexpr char kHeading[] = "# Oramiq bookmarks, format 1\n";

// Finds the submenu by its Russian caption among the entries of the version pop-up. Gives null
// when there is none, so callers check before using it.
QMenu* BookmarksMenu(MainWindow& w) {
    for (QAction* a : BibleVersionPopUp(w)->actions())
        if (a->menu() != nullptr && a->text() == S("Закладки")) return a->menu();
    return nullptr;
}

// Leaves separators out, so positions in this list can differ from those in menu->actions().
// Counting from the end agrees as long as no separator stands among the last entries.
QStringList Captions(QMenu* menu) {
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    return captions;
}

}  // namespace

// Each test builds its own Program and puts the text, and any bookmarks.txt to begin with, in
// place before Start(), so that the window finds them when it opens.
class BookmarksViewTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlDKeepsThePassageOnShowAndTheMenuOpensIt() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.activateWindow();
        // The key press has to reach a window that has the focus. Where the platform refuses to
        // activate one, the test is skipped and not failed.
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        // The logo on show is no passage: nothing is kept.
        QTest::keyClick(Ref(w), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w.Bookmarks().Bookmarks().Empty());
        LookUp(w, S("быт1:2-3"));
        QTest::keyClick(Ref(w), Qt::Key_D, Qt::ControlModifier);
        // The reference was typed as "быт1:2-3" but is kept in its full form, "Быт 1:2-3". With no
        // label or note the line has no tabs after it.
        QCOMPARE(ReadAll(p.PathOf("bookmarks.txt")), std::string(kHeading) + "Быт 1:2-3\n");
        LookUp(w, S("Исх 1:1"));
        // The two arguments are the label and the note. They follow the reference in the file,
        // each after a tab.
        QVERIFY(w.Bookmarks().KeepShown(S("Имена"), S("к воскресенью")));
        QCOMPARE(ReadAll(p.PathOf("bookmarks.txt")),
                 std::string(kHeading) + "Быт 1:2-3\nИсх 1:1\tИмена\tк воскресенью\n");

        QMenu* menu = BookmarksMenu(w);
        QVERIFY(menu != nullptr);
        // The menu is not opened on screen, so the signal that comes before opening is sent by
        // hand to let the program bring the entries up to date.
        emit menu->aboutToShow();
        const QStringList captions = Captions(menu);
        // The bookmarks are the last entries of the menu, in file order. A labelled one reads
        // label, dash, reference; an unlabelled one is its reference alone.
        QCOMPARE(captions.mid(captions.size() - 2), (QStringList{S("Быт 1:2-3"), S("Имена — Исх 1:1")}));
        // The second entry from the end is "Быт 1:2-3". The passage on show is Исх 1:1 by now, so
        // the reference box and the text can only match if the bookmark was really opened.
        menu->actions()[menu->actions().size() - 2]->trigger();
        QCOMPARE(Ref(w)->text(), S("Быт 1:2-3"));
        QCOMPARE(Script(w)->Text(), S("2\tЗемля же была безвидна и пуста, дней 7.\n3\tИ сказал Бог: да будет свет."));
        QVERIFY(p.messages.empty());
    }

    void theListRenamesMovesAndRemovesAndEachChangeIsWritten() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteBytes("bookmarks.txt", std::string(kHeading) + "Быт 1:1\nБыт 1:2\nИсх 1:1\n");
        QVERIFY(p.Start());
        BookmarksView& b = p.window().Bookmarks();
        // Opened before the changes are made, so its rows also show whether an open list follows
        // them.
        BookmarksDialog dialog(b, &p.window());
        QCOMPARE(dialog.List()->count(), 3);
        // Each index refers to the list as the step before left it. Moving entry 2 to 0 gives Исх
        // 1:1, Быт 1:1, Быт 1:2; the label then goes to Быт 1:1, and removing entry 2 drops Быт
        // 1:2.
        b.Move(2, 0);
        b.Relabel(1, S("Начало"));
        b.Remove(2);
        QCOMPARE(ReadAll(p.PathOf("bookmarks.txt")), std::string(kHeading) + "Исх 1:1\nБыт 1:1\tНачало\n");
        QCOMPARE(dialog.List()->count(), 2);
        QCOMPARE(dialog.List()->item(1)->text(), S("Начало — Быт 1:1"));

        // A bookmark oramiq-cli added a moment ago survives a removal in the
        // window before the window has heard of the change.
        QVERIFY(WriteKeptFile(p.PathOf("bookmarks.txt"),
                              std::string(kHeading) + "Быт 1:3\nИсх 1:1\nБыт 1:1\tНачало\n") == 0);
        // In the file as it now stands, entry 1 is Исх 1:1. The removal therefore has to look for
        // the bookmark the window meant and not go by its position, or the wrong line would be
        // lost.
        b.Remove(1);  // Быт 1:1 as the window listed it
        QCOMPARE(ReadAll(p.PathOf("bookmarks.txt")), std::string(kHeading) + "Быт 1:3\nИсх 1:1\n");
    }

    void aChangeMadeOutsideIsRead() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        BookmarksView& b = p.window().Bookmarks();
        QVERIFY(b.Bookmarks().Empty());
        // As oramiq-cli or an editor writes it: a new file put in its place.
        QVERIFY(WriteKeptFile(p.PathOf("bookmarks.txt"), std::string(kHeading) + "Исх 1:1\tснаружи\n") == 0);
        // The news of the change arrives through the event loop, so the check is repeated until it
        // holds or times out.
        QTRY_COMPARE(b.Bookmarks().Items().size(), std::size_t{1});
        QCOMPARE(b.Bookmarks().Items()[0].Label, std::string("снаружи"));
        // A file with nothing but the heading is a valid empty list, and reading it clears what
        // the window had.
        QVERIFY(WriteKeptFile(p.PathOf("bookmarks.txt"), std::string(kHeading)) == 0);
        QTRY_VERIFY(b.Bookmarks().Empty());
    }

    void aFileOfALaterFormatIsReadButNeverWrittenOver() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // Format 2 here has a fourth field after an empty note. Format 1 has no place for it, so
        // writing the list back would lose it.
        const std::string newer = "# Oramiq bookmarks, format 2\nИсх 1:1\tметка\t\tпапка\n";
        p.WriteBytes("bookmarks.txt", newer);
        QVERIFY(p.Start());
        // The user is told once, at the start, and the bookmark is still listed.
        QCOMPARE(p.messages.size(), std::size_t{1});
        QVERIFY2(p.messages[0].text.contains(S("более новой версией")), qPrintable(p.messages[0].text));
        QCOMPARE(p.window().Bookmarks().Bookmarks().Items().size(), std::size_t{1});
        LookUp(p.window(), S("Быт 1:1"));
        // Keeping a passage reports failure, and the file stays the same byte for byte.
        QVERIFY(!p.window().Bookmarks().KeepShown());
        QCOMPARE(ReadAll(p.PathOf("bookmarks.txt")), newer);
    }

    void anImportAddsWhatIsNewAndAnExportWritesTheList() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteBytes("bookmarks.txt", std::string(kHeading) + "Быт 1:1\tмоя\n");
        // Three lines without a heading: a reference already kept under another label, a new one,
        // and one that is neither a reference nor valid UTF-8.
        p.WriteBytes("other.txt", "Быт 1:1\tчужая\nИсх 1:1\nне ссылка\xFF\n");
        QVERIFY(p.Start());
        BookmarksView& b = p.window().Bookmarks();
        QVERIFY(b.ImportFrom(p.PathOf("other.txt")));
        // The label already there wins over the imported one, the new reference goes to the end,
        // and the unreadable line is passed over without failing the import.
        QCOMPARE(ReadAll(p.PathOf("bookmarks.txt")), std::string(kHeading) + "Быт 1:1\tмоя\nИсх 1:1\n");
        QVERIFY(b.ExportTo(p.PathOf("exported.txt")));
        QCOMPARE(ReadAll(p.PathOf("exported.txt")), ReadAll(p.PathOf("bookmarks.txt")));
    }
};

QTEST_MAIN(BookmarksViewTest)
#include "bookmarks_view_test.moc"
