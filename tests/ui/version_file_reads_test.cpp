// The version files are read once each: a run of look-ups, searches with
// their hits' tool tips, switches back and forth between two versions and
// parallel reading reads each version's text once while its file stays as it
// was, and once more after it changed.
#include <QTest>
#include <chrono>

#include "program_fixture.h"
#include "support/numbered_version.h"
#include "texts/version_text_reads.h"
#include "ui/parallel_pane.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

void ReadBeside(const MainWindow& w, const QString& caption) {
    emit w.Lookup().Parallel()->Menu()->aboutToShow();
    for (QAction* a : w.Lookup().Parallel()->Menu()->actions())
        if (a->text() == caption) {
            a->trigger();
            return;
        }
    QFAIL(qPrintable("no item " + caption));
}

}  // namespace

class VersionFileReadsTest : public QObject {
    Q_OBJECT

private slots:
    void eachVersionIsReadOncePerChangeOfItsFile() {
        Program p;
        p.WriteText("ru.txn", NumberedVersionText("Русский", "Synodal", kRussianBooks));
        p.WriteText("en.txn", NumberedVersionText("English", "KJV", kEnglishBooks));
        const std::filesystem::path ru = p.PathOf("ru.txn"), en = p.PathOf("en.txn");
        const int ruBefore = VersionTextReads(ru), enBefore = VersionTextReads(en);
        const auto reads = [&] { return std::pair{VersionTextReads(ru) - ruBefore, VersionTextReads(en) - enBefore}; };
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));

        // Look-ups of a passage, a list and a reference in the texts' own
        // notation, which reads two numbers of a psalm by the numbering.
        LookUp(w, S("Пс 22:1-3"));
        LookUp(w, S("Рим 8:28; Иуд 1:3"));
        LookUp(w, S("Пс. 22 (23):1"));
        QVERIFY(!Script(w)->Text().isEmpty());

        // A search, the tool tips of its hits, a hit chosen.
        SearchStr(w)->setText(S("Ps 22:"));
        w.Search().Search();
        QVERIFY(ExactEntries(FoundList(w)).size() > 3);
        for (const QString& hit : ExactEntries(FoundList(w)).mid(0, 5))
            QVERIFY2(HitToolTip(w, hit).contains(S("Synodal Ps 22:")), qPrintable(hit));
        ClickEntry(FoundList(w), ExactEntries(FoundList(w)).value(1));

        // Switches: the passage and the search carried over, there and back.
        LookUp(w, S("Пс 22:1"));
        w.Lookup().SwitchVersion(p.VersionIndex("en.txn"));
        QCOMPARE(Ref(w)->text(), S("Ps 23:1"));
        QVERIFY(HitToolTip(w, ExactEntries(FoundList(w)).value(0)).contains(S("KJV Ps 22:")));
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        w.Lookup().SwitchVersion(p.VersionIndex("en.txn"));
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        QCOMPARE(Ref(w)->text(), S("Пс 22:1"));

        // Parallel reading, from either side.
        ReadBeside(w, S("English"));
        LookUp(w, S("Пс 50:2-4"));
        w.Lookup().SwitchVersion(p.VersionIndex("en.txn"));
        ReadBeside(w, S("Русский"));
        LookUp(w, S("Ps 51:1-2"));
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        LookUp(w, S("Пс 50:2-4"));
        QVERIFY(Script(w)->Text().contains(S("KJV Ps 51:1")));
        qInfo("reads of the two files' texts: %d, %d", reads().first, reads().second);
        QCOMPARE(reads(), (std::pair{1, 1}));

        // The version in use edited: read again once, whatever reads it next.
        p.WriteText("ru.txn", NumberedVersionText("Русский", "Synodal", kRussianBooks) + "\n");
        std::filesystem::last_write_time(ru, std::filesystem::last_write_time(ru) + std::chrono::seconds(5));
        LookUp(w, S("Пс 22:1"));
        SearchStr(w)->setText(S("Ps 22:1"));
        w.Search().Search();
        for (const QString& hit : ExactEntries(FoundList(w)).mid(0, 3)) HitToolTip(w, hit);
        w.Lookup().SwitchVersion(p.VersionIndex("en.txn"));
        w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));
        qInfo("after the change: %d, %d", reads().first, reads().second);
        QCOMPARE(reads(), (std::pair{2, 1}));
    }
};

QTEST_MAIN(VersionFileReadsTest)
#include "version_file_reads_test.moc"
