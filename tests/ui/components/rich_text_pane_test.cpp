/*
 * Checks the rich-text pane by filling it, driving its selection, search and formatting calls, and
 * reading the result back. Content comes in as added lines or as a rich-text file that is parsed
 * first and then shown. Tests look at the pane's own answers (text, positions, selection) and,
 * through its QTextDocument, at the character formats, block formats and images Qt would draw.
 * Positions start at 0 and count the break between paragraphs as one character, so offsets into
 * the text also serve as document positions. The helpers ahead of the class turn a position or a
 * piece of text into the format found there.
 */
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <string_view>
#include <utility>

#include "rich_text/program_document.h"
#include "ui/components/rich_text_pane.h"

using oramiq::RichTextPane;

namespace {

// Gives the format of the character at a zero-based position. The position must lie inside the
// text, since the cursor is placed one past it. For a paragraph break that puts the cursor at the
// start of the next block, where Qt reports the format of that block's first character if it has
// one.
QTextCharFormat FormatOfCharAt(const QTextDocument* document, int position) {
    // QTextCursor takes only a non-const document; the cursor here just reads, so casting const
    // away changes nothing in it.
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

// The images the pane's document shows, in order.
QList<QImage> ImagesIn(const QTextDocument* document) {
    QList<QImage> images;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            // An image character carries only a name; the pixels are a resource of the document
            // under that name. A name that yields no image adds a null QImage, so the size of the
            // list still counts every image fragment and the tests check the image sizes
            // separately.
            images.append(document->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>());
        }
    }
    return images;
}

// The first block whose text contains the text.
QTextBlock BlockWith(const QTextDocument* document, const QString& text) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text)) return block;
    }
    // An invalid block stands for "not found". Its block format is a default one, so a check for
    // centred or justified text fails instead of crashing.
    return {};
}

// Gives the format of the first character of the first occurrence of the text. toPlainText()
// writes each paragraph break as one "\n", which keeps the index equal to the document position.
// Text that does not occur gives a default format, so checks for italic, underline or a colour
// fail on it.
QTextCharFormat FormatOf(const QTextDocument* document, const QString& text) {
    const int at = document->toPlainText().indexOf(text);
    return at < 0 ? QTextCharFormat() : FormatOfCharAt(document, at);
}

// Writes the bytes unchanged under the name and returns the full path. The path comes back even
// when the file could not be opened, so such a failure shows when the test loads it. The directory
// object must outlive every use of the path, because its destructor removes the files.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

// The document of a file shown in the pane, as the window shows it.
bool LoadRich(RichTextPane& pane, const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": cannot be opened");
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The view gets its length explicitly, so a zero byte in the file does not end it early. It
    // points into bytes, which therefore has to stay alive while the document is read.
    const oramiq::ProgramDocument document =
        oramiq::ReadProgramDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!document.Read || !document.Rich) {
        *error = path + QStringLiteral(": not a rich-text document ") + QString::fromStdString(document.Error);
        return false;
    }
    pane.ShowRichDocument(document.Document);
    return true;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every one builds its own pane, so no text,
// selection or highlight carries over from one to the next; the clipboard is the one thing shared,
// and its test clears it first.
class RichTextPaneTest : public QObject {
    Q_OBJECT

private slots:
    // A QTextDocument has one empty block even when nothing was added, so the first line must fill
    // that block and later lines must open new ones. The same has to hold after ClearText().
    void linesBecomeParagraphsWithoutAnEmptyFirstOne() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("старый"));
        pane.ClearText();
        QCOMPARE(pane.Text(), QString());
        pane.AddLine(QStringLiteral("1\tВначале"));
        pane.AddLine(QStringLiteral("2\tЗемля\nбыла"));
        QCOMPARE(pane.Text(), QStringLiteral("1\tВначале\n2\tЗемля\nбыла"));
        // Two calls give three blocks, because the line break inside the second line starts a
        // paragraph too.
        QCOMPARE(pane.document()->blockCount(), 3);

        // An empty first line still counts as a line. The pane's text is empty both before and
        // after it is added, so emptiness of the text cannot decide whether the next line needs a
        // new paragraph; if it did, the result would be "б" without the leading break.
        pane.ClearText();
        pane.AddLine(QString());
        pane.AddLine(QStringLiteral("б"));
        QCOMPARE(pane.Text(), QStringLiteral("\nб"));
    }

    void selectionCountsTheParagraphBreakAsOneCharacter() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("абв"));
        pane.AddLine(QStringLiteral("где"));
        // The text is "абв\nгде", with the break at position 3. Three characters from 2 are "в",
        // the break and "г". QTextCursor itself reports a break as U+2029, while the pane has to
        // give "\n".
        pane.SetSelection(2, 3);
        QCOMPARE(pane.SelectionStart(), 2);
        QCOMPARE(pane.SelectionLength(), 3);
        QCOMPARE(pane.SelectedText(), QStringLiteral("в\nг"));

        pane.SelectAll();
        QCOMPARE(pane.SelectionStart(), 0);
        QCOMPARE(pane.SelectionLength(), 7);
        QCOMPARE(pane.SelectedText(), pane.Text());

        // A length past the end is cut to what is there: the text has 7 characters, so 2 remain
        // from position 5. A length of 0 just places the cursor.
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
        // Results are positions in the whole text: "1", the tab, then "Ё" at 2 and "ёж" at 9. The
        // first line is 11 characters long, so its break is at 11 and "ЕЛЬ" starts at 14.
        QCOMPARE(pane.Find(QStringLiteral("ёЛКА"), 0, length), 2);
        QCOMPARE(pane.Find(QStringLiteral("ЁЖ"), 0, length), 9);
        QCOMPARE(pane.Find(QStringLiteral("ель"), 0, length), 14);
        QCOMPARE(pane.Find(QStringLiteral("елка"), 0, length), -1);
        // A phrase may run over a paragraph break: "ж" is at 10, the break at 11 and "2" at 12.
        QCOMPARE(pane.Find(QStringLiteral("ж\n2"), 0, length), 10);
    }

    void findKeepsTheMatchInsideTheRangeAndFindsOverlaps() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("аааа абвабв"));
        const int length = static_cast<int>(pane.Text().size());
        QCOMPARE(pane.Find(QStringLiteral("АА"), 0, length), 0);
        // Moving the start forward by one finds the match that overlaps the previous one. Of the
        // four letters at 0 to 3, pairs start at 0, 1 and 2; from 3 the next character is the
        // space, so nothing is found.
        QCOMPARE(pane.Find(QStringLiteral("АА"), 1, length - 1), 1);
        QCOMPARE(pane.Find(QStringLiteral("АА"), 2, length - 2), 2);
        QCOMPARE(pane.Find(QStringLiteral("АА"), 3, length - 3), -1);
        // The arguments after the phrase are a start and a length, and the match must fit in
        // whole. The second "абв" takes 8 to 10: 5 characters from 6 reach 10 and include it, 4
        // reach only 9 and do not. A length beyond the text, such as 1000, is cut to the end.
        QCOMPARE(pane.Find(QStringLiteral("абв"), 6, 5), 8);
        QCOMPARE(pane.Find(QStringLiteral("абв"), 6, 4), -1);
        QCOMPARE(pane.Find(QStringLiteral("абв"), 6, 1000), 8);
    }

    void findGivesNothingForAPhraseOutsideTheCodePage() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("日本 слово"));
        const int length = static_cast<int>(pane.Text().size());
        QCOMPARE(pane.Find(QStringLiteral("日本"), 0, length), -1);
        // One character outside the code page is enough to make the phrase unfindable, even though
        // "слово" itself occurs.
        QCOMPARE(pane.Find(QStringLiteral("слово\u00A0日"), 0, length), -1);
        QCOMPARE(pane.Find(QString(), 0, length), -1);
        // Characters outside the code page still count as one position each.
        QCOMPARE(pane.Find(QStringLiteral("СЛОВО"), 0, length), 3);
    }

    void boldNavyCoversExactlyTheSelectionAndNothingElse() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("один два три"));
        // The whole text is made italic, underlined and struck out first, so the test can tell a
        // highlight that replaces these from one that only adds bold and colour.
        QTextCursor all(pane.document());
        all.select(QTextCursor::Document);
        QTextCharFormat decorated;
        decorated.setFontItalic(true);
        decorated.setFontUnderline(true);
        decorated.setFontStrikeOut(true);
        all.mergeCharFormat(decorated);

        // Positions 5 to 8 hold "два" and the space after it. Within them the decorations have to
        // go; on either side they have to stay, with no bold or navy spilling over the edges.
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

    void highlightsAreTakenBackToTheFormatsUnderThem() {
        RichTextPane pane;
        pane.AddHeadingLine(QStringLiteral("Быт 1"));
        pane.AddLine(QStringLiteral("один два три"));
        QTextCursor italic(pane.document());
        // The heading takes 0 to 4 and its break 5, so the verse begins at 6 and the italic covers
        // "один" at 6 to 9.
        italic.setPosition(6);
        italic.setPosition(10, QTextCursor::KeepAnchor);
        QTextCharFormat decorated;
        decorated.setFontItalic(true);
        italic.mergeCharFormat(decorated);
        QList<QTextCharFormat> before;
        // The formats are recorded before any highlight is set, since they are what
        // ClearHighlights() has to bring back.
        for (int i = 0; i < pane.TextLength(); ++i) before << FormatOfCharAt(pane.document(), i);

        // Runs across the heading and the verse, across two formats, and
        // overlapping one another.
        for (const auto& [start, length] : {std::pair{3, 6}, std::pair{8, 5}, std::pair{10, 4}}) {
            // The runs cover 3 to 8, 8 to 12 and 10 to 13, so 8 and 10 to 12 are highlighted
            // twice. A highlight that saved the format it found there would save navy bold the
            // second time, and clearing it would leave those characters marked.
            pane.SetSelection(start, length);
            pane.SetSelectionBoldNavy();
        }
        // Makes sure the highlights were really applied; otherwise the comparison below would pass
        // with nothing to take back.
        QVERIFY(FormatOfCharAt(pane.document(), 8).fontWeight() == QFont::Bold);
        pane.ClearHighlights();

        for (int i = 0; i < pane.TextLength(); ++i) {
            const QTextCharFormat format = FormatOfCharAt(pane.document(), i);
            QCOMPARE(format.fontWeight(), before[i].fontWeight());
            QCOMPARE(format.fontItalic(), before[i].fontItalic());
            QCOMPARE(format.foreground().color(), before[i].foreground().color());
        }
    }

    void displayFormatHangsTheVerseTextAt20Points() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("1\tпервый"));
        // Called between the two lines on purpose: the format has to reach the paragraph already
        // there as well as the one added afterwards, and the loop checks both.
        pane.SetDisplayFormat();
        pane.AddLine(QStringLiteral("2\tвторой"));
        const qreal twenty = pane.PointsToPixels(20);
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            QCOMPARE(format.leftMargin(), twenty);
            // A left margin of 20 points with a first-line indent of minus 20 puts the first line
            // at 0 and the wrapped lines at 20. The tab stop at 20 then brings the text after the
            // verse number to the same place.
            QCOMPARE(format.textIndent(), -twenty);
            QCOMPARE(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            const QList<QTextOption::Tab> tabs = format.tabPositions();
            QCOMPARE(tabs.size(), 3);
            QCOMPARE(tabs[0].position, pane.PointsToPixels(1));
            QCOMPARE(tabs[1].position, twenty);
            QCOMPARE(tabs[2].position, pane.PointsToPixels(30));
            QCOMPARE(FormatOfCharAt(pane.document(), block.position()).foreground().color(), QColor(Qt::black));
        }

        // Switching formats must also undo the margin, indent and tab stops of the paragraphs
        // shown under the previous one.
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
        // The pane is made narrow so that the verse is sure to wrap; without a second line there
        // is nothing to compare.
        pane.resize(220, 200);
        pane.SetDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        pane.SetDisplayFormat();
        pane.AddLine(QStringLiteral("16\tИбо так возлюбил Бог мир, что отдал Сына Своего Единородного, дабы всякий"));
        pane.show();
        // The line positions below come from the finished layout, so the window must be on screen
        // at its real width first.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QTextBlock block = pane.document()->firstBlock();
        const QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() >= 2);
        const QTextLine first = layout->lineAt(0);
        const qreal number = first.cursorToX(0);
        const qreal text = first.cursorToX(3);  // after "16" and the tab
        const qreal wrapped = layout->lineAt(1).cursorToX(layout->lineAt(1).textStart());
        QVERIFY2(qAbs(text - wrapped) < 1.0, qPrintable(QStringLiteral("%1 vs %2").arg(text).arg(wrapped)));
        // The distance from the number to the text has to be the 20 points of the hanging indent,
        // within a pixel for rounding.
        QVERIFY(qAbs(text - number - pane.PointsToPixels(20)) < 1.0);

        // ORAMIQ_UI_SHOTS names a folder for pictures to look at by eye.
        const QString shots = qEnvironmentVariable("ORAMIQ_UI_SHOTS");
        if (!shots.isEmpty()) {
            pane.AddLine(QStringLiteral(
                "17\tИбо не послал Бог Сына Своего в мир, чтобы судить мир, но чтобы мир спасен был чрез Него."));
            pane.SetSelection(3, 4);
            pane.SetSelectionBoldNavy();
            // Drops the selection so that its highlight does not cover the navy text in the
            // picture.
            pane.SetSelection(0, 0);
            QVERIFY(pane.grab().save(shots + QStringLiteral("/rich_text_pane.png")));
        }
    }

    void copyPutsThePlainSelectedTextOnTheClipboard() {
        RichTextPane pane;
        pane.AddLine(QStringLiteral("1\tальфа"));
        pane.AddLine(QStringLiteral("2\tбета"));
        pane.SelectAll();
        // The text is given formatting first, so the comparison shows that only its characters
        // arrive, with "\n" between the paragraphs.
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
        // The signal carries the button that was let go, and the order of the reports follows the
        // order of the clicks.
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
        // Neither key may change the text, yet Home and Shift+Right must still move the cursor and
        // select.
        QTest::keyClick(&pane, Qt::Key_Return);
        QTest::keyClick(&pane, Qt::Key_A);
        QCOMPARE(pane.Text(), QStringLiteral("стих"));
        QTest::keyClick(&pane, Qt::Key_Home);
        QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(pane.SelectedText(), QStringLiteral("с"));

        const QPalette colours = pane.palette();
        // Qt draws a widget without focus in its inactive colours. Making them equal to the active
        // ones keeps a selection, such as a found phrase, equally visible while another field has
        // the focus.
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
                 colours.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::HighlightedText),
                 colours.color(QPalette::Active, QPalette::HighlightedText));
    }

    void loadsARichTextDocumentWithItsFormattingAndPicture() {
        const QString path = QStringLiteral(ORAMIQ_RTF_FIXTURES "/writer_sample.rtf");
        QVERIFY(!path.isEmpty());
        RichTextPane pane;
        // Text put in beforehand shows whether loading replaces the content or adds to it.
        pane.AddLine(QStringLiteral("было"));
        QString error;
        QVERIFY2(LoadRich(pane, path, &error), qPrintable(error));
        const QTextDocument* document = pane.document();
        QVERIFY(pane.Text().startsWith(QStringLiteral("Заголовок по центру\nОбычный текст, жирный")));
        QVERIFY(!pane.Text().contains(QStringLiteral("было")));
        QCOMPARE(pane.SelectionStart(), 0);
        QCOMPARE(pane.SelectionLength(), 0);

        const QTextBlock heading = BlockWith(document, QStringLiteral("Заголовок"));
        QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat headingFormat = FormatOf(document, QStringLiteral("Заголовок"));
        QCOMPARE(headingFormat.fontWeight(), static_cast<int>(QFont::Bold));
        QCOMPARE(headingFormat.fontPointSize(), 16.0);
        QCOMPARE(headingFormat.foreground().color(), QColor(0, 0, 128));

        QCOMPARE(FormatOf(document, QStringLiteral("жирный")).fontWeight(), static_cast<int>(QFont::Bold));
        QCOMPARE(FormatOf(document, QStringLiteral("Обычный")).fontWeight(), static_cast<int>(QFont::Normal));
        QVERIFY(FormatOf(document, QStringLiteral("курсив")).fontItalic());
        QVERIFY(FormatOf(document, QStringLiteral("подчёркнутый")).fontUnderline());
        QVERIFY(FormatOf(document, QStringLiteral("зачёркнутый")).fontStrikeOut());
        QCOMPARE(FormatOf(document, QStringLiteral("красный")).foreground().color(), QColor(192, 0, 0));
        QCOMPARE(FormatOf(document, QStringLiteral("выделенный")).background().color(), QColor(255, 255, 0));
        QCOMPARE(FormatOf(document, QStringLiteral("Обычный")).fontPointSize(), 11.0);
        QCOMPARE(BlockWith(document, QStringLiteral("Справа")).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        const QTextBlockFormat justified = BlockWith(document, QStringLiteral("По ширине")).blockFormat();
        QCOMPARE(justified.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        // The file's measures are in points, while QTextBlockFormat holds pixels, so the expected
        // values go through the pane's own conversion.
        QCOMPARE(justified.leftMargin(), pane.PointsToPixels(36));
        QCOMPARE(justified.textIndent(), pane.PointsToPixels(18));

        const QList<QImage> images = ImagesIn(document);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].size(), QSize(32, 20));
        // Two pixels of different colours show that the picture was decoded and not just given a
        // blank image of the right size.
        QCOMPARE(QColor(images[0].pixel(0, 0)), QColor(0, 0, 128));
        QCOMPARE(QColor(images[0].pixel(5, 0)), QColor(255, 200, 40));
    }

    void loadsACodePage1251Document() {
        const QString path = QStringLiteral(ORAMIQ_RTF_FIXTURES "/cyrillic_1251.rtf");
        QVERIFY(!path.isEmpty());
        RichTextPane pane;
        QString error;
        QVERIFY2(LoadRich(pane, path, &error), qPrintable(error));
        QVERIFY(pane.Text().startsWith(QStringLiteral("Заголовок\nИн 3:16 Ибо так возлюбил Бог мир, что отдал Сына.")));
        QVERIFY(pane.Text().contains(QStringLiteral("Конец")));
        QVERIFY(!pane.Text().contains(QStringLiteral("Колонтитул")));
        QVERIFY(FormatOf(pane.document(), QStringLiteral("Ибо")).fontItalic());
    }

    void showsJpegPicturesAndLeavesOutOnesThatDoNotDecode() {
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 30));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(picture.save(&buffer, "JPEG"));

        // Pictures stand in the file as hexadecimal digits. The first is a real JPEG; the five
        // bytes marked as PNG and the two marked as EMF are no pictures, and the letters between
        // show where each one stood.
        const QByteArray rtf = QByteArray("{\\rtf1 a{\\pict\\jpegblip\\picw12\\pich8 ") + jpeg.toHex() +
                               "}b{\\pict\\pngblip 0102030405}c{\\pict\\emfblip 0102}d}";
        QTemporaryDir dir;
        RichTextPane pane;
        QString error;
        QVERIFY2(LoadRich(pane, WriteFile(dir, QStringLiteral("Pictures.pvr"), rtf), &error), qPrintable(error));
        const QList<QImage> images = ImagesIn(pane.document());
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].size(), QSize(12, 8));
        // Only the picture that decoded takes a character, the object replacement U+FFFC. The
        // others leave no gap, so "b", "c" and "d" follow one another.
        QCOMPARE(pane.Text(), QStringLiteral("a\uFFFCbcd"));
    }

    // The program's own documents, as the build places them beside it.  With
    // ORAMIQ_RENDER_DIR set, each is also saved there as the pane shows it.
    void theProgramsDocumentsLoad() {
        for (const char* name : {"Logo.pvr", "About.pvr", "Help.pvr"}) {
            const QString path = QStringLiteral(ORAMIQ_DOCUMENTS "/") + QLatin1String(name);
            QVERIFY2(!path.isEmpty(), name);
            RichTextPane pane;
            QFont font(QStringLiteral("Verdana"));
            font.setPointSize(8);
            pane.SetDefaultFont(font);
            pane.SetDisplayFormat();
            pane.resize(372, 600);
            pane.ClearText();
            QString error;
            QVERIFY2(LoadRich(pane, path, &error), qPrintable(error));
            QVERIFY2(pane.Text().contains(QStringLiteral("Oramiq")), name);
            QVERIFY2(pane.Text().contains(QStringLiteral(ORAMIQ_VERSION)), name);
            if (QLatin1String(name) == QLatin1String("Logo.pvr")) QCOMPARE(ImagesIn(pane.document()).size(), 1);
            const QByteArray renderDir = qgetenv("ORAMIQ_RENDER_DIR");
            if (!renderDir.isEmpty()) {
                pane.show();
                QVERIFY(QTest::qWaitForWindowExposed(&pane));
                const QString stem = QString::fromLatin1(name).section(u'.', 0, 0);
                QVERIFY(pane.grab().save(QString::fromLocal8Bit(renderDir) + u'/' + stem + QStringLiteral(".png")));
                // The whole document, page after page of the pane's height.
                const int total = static_cast<int>(pane.document()->size().height());
                // Each step is 560 pixels for a pane 600 high, so neighbouring pages overlap a
                // little and no line is lost at a cut. A document 1200 high gives tops 0, 560 and
                // 1120, three pictures. The scroll bar limits the value to its maximum, so the
                // last one shows the end of the document.
                for (int top = 0, page = 1; top < total; top += 560, ++page) {
                    pane.verticalScrollBar()->setValue(top);
                    QVERIFY(pane.grab().save(QString::fromLocal8Bit(renderDir) + u'/' + stem +
                                             QStringLiteral("-%1.png").arg(page)));
                }
            }
        }
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in a .cpp file; without that include its meta-object
// code would be missing at link time.
QTEST_MAIN(RichTextPaneTest)
#include "rich_text_pane_test.moc"
