#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "ui/components/rich_text_pane.h"

using oramiq::RichTextPane;

namespace {

QTextCharFormat FormatOfCharAt(const QTextDocument* document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

}  // namespace

class RichTextPaneTest : public QObject {
    Q_OBJECT

private slots:
    void linesBecomeParagraphsWithoutAnEmptyFirstOne() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("старый"));
        pane.ClearText();
        QCOMPARE(pane.Text(), QString());
        pane.AddLine(QStringLiteral("1\tВначале"));
        pane.AddLine(QStringLiteral("2\tЗемля\nбыла"));
        QCOMPARE(pane.Text(), QStringLiteral("1\tВначале\n2\tЗемля\nбыла"));
        QCOMPARE(pane.document()->blockCount(), 3);

        pane.ClearText();
        pane.AddLine(QString());
        pane.AddLine(QStringLiteral("б"));
        QCOMPARE(pane.Text(), QStringLiteral("\nб"));
    }

    void selectionCountsTheParagraphBreakAsOneCharacter() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("абв"));
        pane.AddLine(QStringLiteral("где"));
        pane.SetSelection(2, 3);
        QCOMPARE(pane.SelectionStart(), 2);
        QCOMPARE(pane.SelectionLength(), 3);
        QCOMPARE(pane.SelectedText(), QStringLiteral("в\nг"));

        pane.SelectAll();
        QCOMPARE(pane.SelectionStart(), 0);
        QCOMPARE(pane.SelectionLength(), 7);
        QCOMPARE(pane.SelectedText(), pane.Text());

        pane.SetSelection(5, 100);
        QCOMPARE(pane.SelectionLength(), 2);
        pane.SetSelection(4, 0);
        QCOMPARE(pane.SelectionStart(), 4);
        QCOMPARE(pane.SelectedText(), QString());
    }

    void findIgnoresCyrillicCaseButTellsYoFromYe() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("1\tЁлка и ёж"));
        pane.AddLine(QStringLiteral("2\tЕЛЬ"));
        const int length = static_cast<int>(pane.Text().size());
        QCOMPARE(pane.Find(QStringLiteral("ёЛКА"), 0, length), 2);
        QCOMPARE(pane.Find(QStringLiteral("ЁЖ"), 0, length), 9);
        QCOMPARE(pane.Find(QStringLiteral("ель"), 0, length), 14);
        QCOMPARE(pane.Find(QStringLiteral("елка"), 0, length), -1);
        QCOMPARE(pane.Find(QStringLiteral("ж\n2"), 0, length), 10);
    }

    void findKeepsTheMatchInsideTheRangeAndFindsOverlaps() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("аааа абвабв"));
        const int length = static_cast<int>(pane.Text().size());
        QCOMPARE(pane.Find(QStringLiteral("АА"), 0, length), 0);
        QCOMPARE(pane.Find(QStringLiteral("АА"), 1, length - 1), 1);
        QCOMPARE(pane.Find(QStringLiteral("АА"), 2, length - 2), 2);
        QCOMPARE(pane.Find(QStringLiteral("АА"), 3, length - 3), -1);
        QCOMPARE(pane.Find(QStringLiteral("абв"), 6, 5), 8);
        QCOMPARE(pane.Find(QStringLiteral("абв"), 6, 4), -1);
        QCOMPARE(pane.Find(QStringLiteral("абв"), 6, 1000), 8);
    }

    void findGivesNothingForAPhraseOutsideTheCodePage() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("日本 слово"));
        const int length = static_cast<int>(pane.Text().size());
        QCOMPARE(pane.Find(QStringLiteral("日本"), 0, length), -1);
        QCOMPARE(pane.Find(QStringLiteral("слово\u00A0日"), 0, length), -1);
        QCOMPARE(pane.Find(QString(), 0, length), -1);
        // Characters outside the code page still count as one position each.
        QCOMPARE(pane.Find(QStringLiteral("СЛОВО"), 0, length), 3);
    }

    void boldNavyCoversExactlyTheSelectionAndNothingElse() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("один два три"));
        QTextCursor all(pane.document());
        all.select(QTextCursor::Document);
        QTextCharFormat decorated;
        decorated.setFontItalic(true);
        decorated.setFontUnderline(true);
        decorated.setFontStrikeOut(true);
        all.mergeCharFormat(decorated);

        pane.SetSelection(5, 4);
        pane.SetSelectionBoldNavy();
        for (int i = 0; i < static_cast<int>(pane.Text().size()); ++i) {
            const QTextCharFormat format = FormatOfCharAt(pane.document(), i);
            const bool inside = i >= 5 && i < 9;
            QCOMPARE(format.fontWeight() == QFont::Bold, inside);
            QCOMPARE(format.foreground().color() == QColor(0, 0, 128), inside);
            QCOMPARE(format.fontItalic(), !inside);
            QCOMPARE(format.fontUnderline(), !inside);
            QCOMPARE(format.fontStrikeOut(), !inside);
        }
    }

    void displayFormatHangsTheVerseTextAt20Points() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("1\tпервый"));
        pane.SetDisplayFormat();
        pane.AddLine(QStringLiteral("2\tвторой"));
        const qreal twenty = pane.PointsToPixels(20);
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            QCOMPARE(format.leftMargin(), twenty);
            QCOMPARE(format.textIndent(), -twenty);
            QCOMPARE(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            const QList<QTextOption::Tab> tabs = format.tabPositions();
            QCOMPARE(tabs.size(), 3);
            QCOMPARE(tabs[0].position, pane.PointsToPixels(1));
            QCOMPARE(tabs[1].position, twenty);
            QCOMPARE(tabs[2].position, pane.PointsToPixels(30));
            QCOMPARE(FormatOfCharAt(pane.document(), block.position()).foreground().color(), QColor(Qt::black));
        }

        pane.SetQuotationFormat();
        pane.AddLine(QStringLiteral("цитата"));
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            QCOMPARE(block.blockFormat().leftMargin(), 0.0);
            QCOMPARE(block.blockFormat().textIndent(), 0.0);
            QVERIFY(block.blockFormat().tabPositions().isEmpty());
        }
    }

    void wrappedVerseLinesStartWhereTheTextAfterTheTabDoes() {
        RichTextPane pane;
        pane.resize(220, 200);
        pane.SetDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        pane.SetDisplayFormat();
        pane.AddLine(QStringLiteral("16\tИбо так возлюбил Бог мир, что отдал Сына Своего Единородного, дабы всякий"));
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QTextBlock block = pane.document()->firstBlock();
        const QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() >= 2);
        const QTextLine first = layout->lineAt(0);
        const qreal number = first.cursorToX(0);
        const qreal text = first.cursorToX(3);  // after "16" and the tab
        const qreal wrapped = layout->lineAt(1).cursorToX(layout->lineAt(1).textStart());
        QVERIFY2(qAbs(text - wrapped) < 1.0, qPrintable(QStringLiteral("%1 vs %2").arg(text).arg(wrapped)));
        QVERIFY(qAbs(text - number - pane.PointsToPixels(20)) < 1.0);

        // ORAMIQ_UI_SHOTS names a folder for pictures to look at by eye.
        const QString shots = qEnvironmentVariable("ORAMIQ_UI_SHOTS");
        if (!shots.isEmpty()) {
            pane.AddLine(QStringLiteral("17\tИбо не послал Бог Сына Своего в мир, чтобы судить мир, но чтобы мир спасен был чрез Него."));
            pane.SetSelection(3, 4);
            pane.SetSelectionBoldNavy();
            pane.SetSelection(0, 0);
            QVERIFY(pane.grab().save(shots + QStringLiteral("/rich_text_pane.png")));
        }
    }

    void copyPutsThePlainSelectedTextOnTheClipboard() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("1\tальфа"));
        pane.AddLine(QStringLiteral("2\tбета"));
        pane.SelectAll();
        pane.SetSelectionBoldNavy();
        QGuiApplication::clipboard()->clear();
        pane.CopySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\tальфа\n2\tбета"));
        pane.SetSelection(2, 3);
        pane.CopySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("аль"));
    }

    void everyButtonReleaseIsReported() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("текст"));
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QSignalSpy released(&pane, &RichTextPane::mouseReleased);
        QTest::mouseClick(pane.viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(pane.viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
        QCOMPARE(released.count(), 3);
        QCOMPARE(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(released.at(1).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(released.at(2).at(0).value<Qt::MouseButton>(), Qt::MiddleButton);
    }

    void readOnlyButSelectableAndTheSelectionStaysVisible() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("стих"));
        pane.show();
        pane.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QTest::keyClick(&pane, Qt::Key_Return);
        QTest::keyClick(&pane, Qt::Key_A);
        QCOMPARE(pane.Text(), QStringLiteral("стих"));
        QTest::keyClick(&pane, Qt::Key_Home);
        QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(pane.SelectedText(), QStringLiteral("с"));

        const QPalette colours = pane.palette();
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight), colours.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::HighlightedText),
                 colours.color(QPalette::Active, QPalette::HighlightedText));
    }

    void loadsAWindows1251FileAsPlainText() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Logo.pvr"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\n");  // Привет, мир
        file.close();

        RichTextPane pane;
        pane.AddLine(QStringLiteral("было"));
        QString error;
        QVERIFY(pane.LoadDocumentFile(path, &error));
        QCOMPARE(pane.Text(), QStringLiteral("Привет\nмир"));

        QVERIFY(!pane.LoadDocumentFile(dir.filePath(QStringLiteral("нет.pvr")), &error));
        QVERIFY(error.contains(QStringLiteral("нет.pvr")));
    }
};

QTEST_MAIN(RichTextPaneTest)
#include "rich_text_pane_test.moc"
