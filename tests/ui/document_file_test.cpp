/*
 * Checks how a document file gets into the pane: rich text with its formatting, anything else as
 * Windows-1251 text with one paragraph a line. Each test writes a small file or takes a built-in
 * one, shows it, and compares the pane's text or the error message. A failed call must leave the
 * earlier content in place.
 */
#include "ui/document_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/built_in_documents.h"
#include "ui/components/rich_text_pane.h"

using oramiq::RichTextPane;
using oramiq::ShowDocumentFile;

namespace {

// Returns the path even if writing failed, in which case showing the file is what reports it. The
// directory must stay alive until then.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

}  // namespace

class DocumentFileTest : public QObject {
    Q_OBJECT

private slots:
    void aFileNotRichIsWindows1251TextOneParagraphALine() {
        QTemporaryDir dir;
        RichTextPane pane;
        pane.AddLine(QStringLiteral("было"));
        QString error;
        // Привет, мир; a final line break ends the last line.
        QVERIFY(
            ShowDocumentFile(pane, WriteFile(dir, "Logo.pvr", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\n"), &error));
        QCOMPARE(pane.Text(), QStringLiteral("Привет\nмир"));
        // The rich-text mark counts only at the start of the file; on the second line it is
        // ordinary text and shows as written.
        QVERIFY(ShowDocumentFile(pane, WriteFile(dir, "Help.pvr", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n{\\rtf}"), &error));
        QCOMPARE(pane.Text(), QStringLiteral("Привет\n{\\rtf}"));
        QCOMPARE(pane.SelectionStart(), 0);
    }

    void aRichTextFileShowsWithItsFormatting() {
        QTemporaryDir dir;
        RichTextPane pane;
        QString error;
        // The first space after \b0 ends the control word and is dropped; the second is text,
        // which gives "x y".
        QVERIFY2(ShowDocumentFile(pane, WriteFile(dir, "About.pvr", "{\\rtf1 \\b x\\b0  y}"), &error),
                 qPrintable(error));
        QCOMPARE(pane.Text(), QStringLiteral("x y"));
        QTextCursor cursor(pane.document());
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().fontWeight(), static_cast<int>(QFont::Bold));
        // A file cut short shows what it holds.
        QVERIFY(ShowDocumentFile(pane, WriteFile(dir, "Cut.pvr", "{\\rtf1 {\\b \\'cd\\'e0\\'f7"), &error));
        QCOMPARE(pane.Text(), QStringLiteral("Нач"));
    }

    // What cannot be shown is said naming the file, and the pane keeps what
    // it showed.
    void aMissingOrBrokenFileIsAnErrorNamingItAndThePaneStays() {
        QTemporaryDir dir;
        RichTextPane pane;
        pane.AddLine(QStringLiteral("было"));
        QString error;
        QVERIFY(!ShowDocumentFile(pane, dir.filePath(QStringLiteral("нет.pvr")), &error));
        QVERIFY(error.contains(QStringLiteral("нет.pvr")));
        QCOMPARE(pane.Text(), QStringLiteral("было"));
        // Unlike the two open groups of a file cut short, 100000 nested ones are refused as an
        // error.
        const QString broken = WriteFile(dir, "Logo.pvr", QByteArray("{\\rtf1 ") + QByteArray(100000, '{'));
        QVERIFY(!ShowDocumentFile(pane, broken, &error));
        QVERIFY(error.contains(QStringLiteral("Logo.pvr")));
        QCOMPARE(pane.Text(), QStringLiteral("было"));
    }

    // The copies built into the program show as files beside it do.
    void theBuiltInDocumentsShow() {
        for (const char* name : {"Help.pvr", "Help.en.pvr", "About.pvr", "Logo.pvr"}) {
            QVERIFY2(oramiq::HasBuiltInDocument(name), name);
            // A new pane for each document, so the word looked for cannot be left over from the
            // one before.
            RichTextPane pane;
            QString error;
            QVERIFY2(ShowDocumentFile(pane, oramiq::BuiltInDocumentPath(name), &error), qPrintable(error));
            QVERIFY2(pane.Text().contains(QStringLiteral("Oramiq")), name);
        }
    }
};

// Widgets need a QApplication, which the generated main() creates before the tests run.
QTEST_MAIN(DocumentFileTest)
#include "document_file_test.moc"
