// The window over the real texts: the whole Synodal text beside the
// repository and the World English Bible imported from Debian's
// sword-text-web, each where it is at hand (otherwise the test skips and
// says what is missing).  The English text is imported once into the build
// tree and kept there for later runs.
#include <QTest>
#include <filesystem>

#include "program_fixture.h"
#include "ui/components/spin_edit.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

class RealTextsTest : public QObject {
    Q_OBJECT

private slots:
    void theSamePsalmAndEveryPassageOfAListInTheOtherText() {
        REQUIRE_SHARED_TEXT();
        std::string why;
        const std::filesystem::path web = oramiq::testing::ImportedWeb(why);
        if (web.empty()) QSKIP(why.c_str());
        Program p;
        p.LinkSharedText("rst.txn");
        std::filesystem::create_symlink(web, p.PathOf("web.txn"));
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        const int ru = p.VersionIndex("rst.txn"), en = p.VersionIndex("web.txn");
        QVERIFY(ru >= 0 && en >= 0);

        // The shepherd psalm: Synodal 22, English 23.
        w.Lookup().SwitchVersion(ru);
        LookUp(w, S("Пс 22:1"));
        QVERIFY(Script(w)->Text().contains(S("Господь — Пастырь мой")));
        w.Lookup().SwitchVersion(en);
        QVERIFY(p.messages.empty());
        QCOMPARE(Ref(w)->text(), S("Ps 23:1"));
        QCOMPARE(Chapter(w)->value(), 23);
        QCOMPARE(Script(w)->Text(), S("1\tYahweh is my shepherd; I shall lack nothing."));
        w.Lookup().SwitchVersion(ru);
        QCOMPARE(Ref(w)->text(), S("Пс 22:1"));

        // A list keeps every passage, there and back.
        LookUp(w, S("Рим 8:28; 1Кор 13:4-7"));
        w.Lookup().SwitchVersion(en);
        QVERIFY(p.messages.empty());
        QCOMPARE(Ref(w)->text(), S("Rom 8:28; 1Cor 13:4-7"));
        const QStringList lines = Script(w)->Text().split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], S("Rom 8:28"));
        QVERIFY(lines[1].startsWith(S("28\tWe know that all things work together for good")));
        QCOMPARE(lines[2], S("1Cor 13:4-7"));
        QVERIFY(lines[3].startsWith(S("4\tLove is patient and is kind")));
        QVERIFY(lines[6].startsWith(S("7\t")));
        w.Lookup().SwitchVersion(ru);
        QCOMPARE(Ref(w)->text(), S("Рим 8:28; 1Кор 13:4-7"));

        // Two numbers of a psalm typed in the English text: its own.
        w.Lookup().SwitchVersion(en);
        LookUp(w, S("Пс 22 (23):1"));
        QCOMPARE(Ref(w)->text(), S("Ps 23:1"));
    }

    void anEmptyVerseShowsADashAndWhereItsTextIsAndIsNotQuoted() {
        std::string why;
        const std::filesystem::path web = oramiq::testing::ImportedWeb(why);
        if (web.empty()) QSKIP(why.c_str());
        Program p;
        std::filesystem::create_symlink(web, p.PathOf("web.txn"));
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Rom 16:24-27"));
        QCOMPARE(Script(w)->Text(), S("24\tThe grace of our Lord Jesus Christ be with you all! Amen.\n25\t—\n26\t—\n"
                                      "27\t—\n\tsee Rom 14:23"));
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 S("«The grace of our Lord Jesus Christ be with you all! Amen.» Rom 16:24-27"));
    }

    // Beside the Synodal text, the English column shows its empty verses as
    // the English text alone does, where the Synodal numbering puts them.
    void besideTheSynodalTextTheEmptyVersesShowTheirDashAndPointer() {
        REQUIRE_SHARED_TEXT();
        std::string why;
        const std::filesystem::path web = oramiq::testing::ImportedWeb(why);
        if (web.empty()) QSKIP(why.c_str());
        Program p;
        p.LinkSharedText("rst.txn");
        std::filesystem::create_symlink(web, p.PathOf("web.txn"));
        p.WriteBytes("pelvar.ini", "[Text]\r\nParallelVersions=web.txn\r\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("rst.txn"));
        LookUp(w, S("Рим 14:24-26"));
        const QString text = Script(w)->Text();
        QVERIFY2(text.contains(S("\n25\t—\n")), qPrintable(text));
        QVERIFY2(text.contains(S("27\t—\n\tsee Rom 14:23")), qPrintable(text));
        QVERIFY(p.messages.empty());
    }
};

QTEST_MAIN(RealTextsTest)
#include "real_texts_test.moc"
