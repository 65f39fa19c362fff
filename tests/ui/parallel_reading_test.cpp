// Parallel reading in the main window: versions chosen in the version menu's
// «Читать рядом» stand beside the version in use, verse against verse, each
// column under its title; the search, its highlights and the quotation stay
// with the version in use; turned off, the pane is the single pane again.
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "engine/numbering/numbering.h"
#include "engine/references/book_names.h"
#include "program_fixture.h"
#include "support/numbered_version.h"
#include "ui/parallel_pane.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QTextTable* Table(const RichTextPane* pane) {
    for (QTextFrame* frame : pane->document()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
    return nullptr;
}

// The rows of the pane's tables, from the top, as cell texts, a cell's
// paragraphs joined by '\n'; empty when the pane holds no table.
QList<QStringList> Cells(const RichTextPane* pane) {
    QList<QStringList> rows;
    for (QTextFrame* frame : pane->document()->rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        for (int r = 0; table != nullptr && r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                cell.setPosition(table->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
                row << cell.selectedText().replace(QChar::ParagraphSeparator, u'\n');
            }
            rows << row;
        }
    }
    return rows;
}

// The item of «Читать рядом» with that caption.
QAction* ParallelItem(const MainWindow& w, const QString& caption) {
    const QMenu* menu = w.Lookup().Parallel()->Menu();
    if (menu == nullptr) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

}  // namespace

class ParallelReadingTest : public QObject {
    Q_OBJECT

private:
    // Russian and English versions of the Synodal and the KJV numbering.
    static void WriteVersions(Program& p) {
        p.WriteText("ru.txn", NumberedVersionText("Русский", "Synodal", kRussianBooks));
        p.WriteText("en.txn", NumberedVersionText("English", "KJV", kEnglishBooks));
    }

    static void Trigger(const MainWindow& w, const QString& caption) {
        emit w.Lookup().Parallel()->Menu()->aboutToShow();
        QAction* item = ParallelItem(w, caption);
        QVERIFY2(item != nullptr, qPrintable("no item " + caption));
        QVERIFY(item->isEnabled());
        item->trigger();
    }

private slots:
    void theOtherVersionStandsBesideVerseAgainstVerse() {
        Program p;
        WriteVersions(p);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        QVERIFY(!p.SettingsHold("Text", "ParallelVersions"));

        // The spec's pane, and its quotation, before parallel reading.
        LookUp(w, S("Пс 50:2-4"));
        const QString singleHtml = Script(w)->toHtml();
        const QString singleText = Script(w)->Text();
        QCOMPARE(singleText, S("2\tSynodal Ps 50:2\n3\tSynodal Ps 50:3\n4\tSynodal Ps 50:4"));
        w.Lookup().CopyQuotation(Qt::RightButton);
        const QString singleQuotation = Clipboard();
        QVERIFY(!singleQuotation.isEmpty());

        // Chosen in the menu: the passage on show is shown again beside it.
        LookUp(w, S("Пс 50:2-4"));
        Trigger(w, S("English"));
        QCOMPARE(p.StoredOptions().ParallelVersions, std::string("en.txn"));
        QVERIFY(ParallelItem(w, S("English"))->isChecked());
        const QList<QStringList> expected{
            {S("Русский\nПс 50:2-4"), S("English\nPs 51:1-2")},
            {S("2\tSynodal Ps 50:2"), S("—")},  // a heading the English numbering does not number
            {S("3\tSynodal Ps 50:3"), S("1\tKJV Ps 51:1")},
            {S("4\tSynodal Ps 50:4"), S("2\tKJV Ps 51:2")},
        };
        QCOMPARE(Cells(Script(w)), expected);
        QCOMPARE(Ref(w)->text(), S("Пс 50:2-4"));

        // The version in use, chosen while another was, is not shown twice,
        // nor offered in the menu.
        w.Lookup().SwitchVersion(p.VersionIndex("en.txn"));
        Trigger(w, S("Русский"));
        QCOMPARE(p.StoredOptions().ParallelVersions, std::string("en.txn|ru.txn"));
        LookUp(w, S("Ps 51:1-2"));
        QCOMPARE(Cells(Script(w)).value(0), (QStringList{S("English\nPs 51:1-2"), S("Русский\nПс 50:3-4")}));
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        QCOMPARE(Cells(Script(w)).value(0), (QStringList{S("Русский\nПс 50:3-4"), S("English\nPs 51:1-2")}));
        emit w.Lookup().Parallel()->Menu()->aboutToShow();
        QVERIFY(!ParallelItem(w, S("Русский"))->isEnabled());
        QVERIFY(ParallelItem(w, S("Русский"))->isChecked());
        LookUp(w, S("Пс 50:2-4"));
        QCOMPARE(Cells(Script(w)), expected);

        // Two verses in one: they share the row beside it.
        LookUp(w, S("3Ин 1:14-15"));
        QCOMPARE(Cells(Script(w)),
                 (QList<QStringList>{{S("Русский\n3Ин 1:14-15"), S("English\n3John 1:14")},
                                     {S("14\tSynodal 3John 1:14\n15\tSynodal 3John 1:15"), S("14\tKJV 3John 1:14")}}));

        // The quotation is the version in use alone, as the single pane gives it.
        LookUp(w, S("Пс 50:2-4"));
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(Clipboard(), singleQuotation);
        QVERIFY(Table(Script(w)) == nullptr);

        // A selection across both columns quotes its part of the version in use.
        LookUp(w, S("Пс 50:2-4"));
        Script(w)->SelectAll();
        QCOMPARE(ParallelPane::CurrentVersionSelection(*Script(w)), singleText);

        // Turned off: the single pane, exactly.
        Trigger(w, S("Выключить чтение рядом"));
        QCOMPARE(p.StoredOptions().ParallelVersions, std::string());
        QCOMPARE(Script(w)->Text(), singleText);
        QCOMPARE(Script(w)->toHtml(), singleHtml);
        QVERIFY(!ParallelItem(w, S("English"))->isChecked());
        QVERIFY(!ParallelItem(w, S("Выключить чтение рядом"))->isEnabled());
    }

    void theHighlightsOfAHitStayWithTheVersionInUse() {
        Program p;
        WriteVersions(p);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        Trigger(w, S("English"));

        // Both columns hold the phrase; only the version in use is marked.
        SearchStr(w)->setText(S("Ps 2"));
        w.Search().Search();
        ClickEntry(FoundList(w), S("Пс 22:1"));
        const QList<QStringList> cells = Cells(Script(w));
        QCOMPARE(cells.value(1), (QStringList{S("1\tSynodal Ps 22:1"), S("1\tKJV Ps 23:1")}));
        const QTextTable* table = Table(Script(w));
        QVERIFY(table != nullptr);
        const auto marked = [&](int column, const QString& phrase) {
            const int at =
                table->cellAt(1, column).firstPosition() + static_cast<int>(cells[1][column].indexOf(phrase));
            return BoldNavy(FormatAt(Script(w), at));
        };
        QVERIFY(marked(0, S("Ps 2")));
        QVERIFY(!marked(0, S("Synodal")));
        QVERIFY(!marked(1, S("Ps 2")));
        QCOMPARE(Script(w)->SelectionLength(), 0);
    }

    // The whole book of Psalms beside the English text: the columns are
    // built in one pass, so the pane is changed, and laid out, as often for
    // the whole book as for a single verse (laid out again after every row,
    // the book took hours).
    void aWholeBookIsLaidOutOnceAndStaysAligned() {
        Program p;
        WriteVersions(p);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        const NumberingSystem& synodal = *FindNumberingSystem("Synodal");
        const int psalms = KnownBookByOsis("Ps");
        const int last = synodal.ChapterCount(psalms);
        const QString book = S("Пс 1:1-%1:%2").arg(last).arg(synodal.VerseCount(psalms, last));
        LookUp(w, book);
        const QString single = Script(w)->Text();
        Trigger(w, S("English"));
        int changes = 0;
        QObject::connect(Script(w)->document(), &QTextDocument::contentsChange, [&] { ++changes; });
        const auto changesToShow = [&](const QString& reference) {
            changes = 0;
            LookUp(w, reference);
            return changes;
        };
        const int oneVerse = changesToShow(S("Пс 1:1"));
        QCOMPARE(Cells(Script(w)).size(), 2);
        QCOMPARE(changesToShow(S("Пс 1:1-2:12")), oneVerse);

        QCOMPARE(changesToShow(book), oneVerse);
        const QList<QStringList> cells = Cells(Script(w));
        QCOMPARE(cells.value(0), (QStringList{S("Русский\n") + book, S("English\nPs 1:1-150:6")}));
        // Every verse of the version in use in its row, in order.
        int verses = 0;
        for (int k = 1; k <= last; ++k) verses += synodal.VerseCount(psalms, k);
        QStringList firstColumn;
        for (const QStringList& row : cells.mid(1)) firstColumn << row.value(0);
        QCOMPARE(firstColumn.join(u'\n').count(S("\tSynodal Ps ")), verses);
        // Where the numberings part, still verse against verse.
        QVERIFY(cells.contains(QStringList{S("22\tSynodal Ps 9:22"), S("Ps 10\n1\tKJV Ps 10:1")}));
        QVERIFY(cells.contains(QStringList{S("6\tSynodal Ps 150:6"), S("6\tKJV Ps 150:6")}));

        // The version in use is its first column to the end: a selection of
        // the whole pane quotes what the single pane shows.
        Script(w)->SelectAll();
        QCOMPARE(ParallelPane::CurrentVersionSelection(*Script(w)), single);
        const int end = Script(w)->TextLength();
        QVERIFY(ParallelPane::InCurrentVersion(*Script(w), Script(w)->Find(S("Synodal Ps 150:6"), 0, end)));
        QVERIFY(!ParallelPane::InCurrentVersion(*Script(w), Script(w)->Find(S("KJV Ps 150:6"), 0, end)));
    }

    void aChosenVersionThatIsNotInstalledIsPassedOverAndKept() {
        Program p;
        WriteVersions(p);
        p.WriteBytes("pelvar.ini", "[Text]\r\nParallelVersions=gone.txn\r\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        LookUp(w, S("Пс 22:1"));
        QVERIFY(p.messages.empty());
        QCOMPARE(Script(w)->Text(), S("1\tSynodal Ps 22:1"));
        QVERIFY(Table(Script(w)) == nullptr);

        Trigger(w, S("English"));
        QCOMPARE(Cells(Script(w)).size(), 2);
        QCOMPARE(p.StoredOptions().ParallelVersions, std::string("gone.txn|en.txn"));

        // Its file gone since the scan: read without it, without a word.
        p.Remove("en.txn");
        LookUp(w, S("Пс 22:2"));
        QVERIFY(p.messages.empty());
        QCOMPARE(Script(w)->Text(), S("2\tSynodal Ps 22:2"));

        // A rescan that finds one version leaves its item alone among the
        // versions, with no menu of parallel reading.
        w.Lookup().RescanVersions();
        QCOMPARE(VersionItems(w).size(), qsizetype{1});
        QVERIFY(w.Lookup().Parallel()->Menu() == nullptr);
        QCOMPARE(p.StoredOptions().ParallelVersions, std::string("gone.txn|en.txn"));
    }
};

QTEST_MAIN(ParallelReadingTest)
#include "parallel_reading_test.moc"
