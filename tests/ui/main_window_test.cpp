// The main window driven as the user drives it: references typed into Ref,
// Enter, the Help image, F2, the search and its hit list, the right click
// that copies a quotation, the version menu, F5, the chrome of the header
// and the live controls.
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <utility>

#include "engine/versions/open_version.h"
#include "program_fixture.h"
#include "support/numbered_version.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/spin_edit.h"
#include "ui/skin/skin.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

// Turns a UTF-8 literal into a QString. The length is not passed, so the conversion stops at the
// first zero byte; text that holds zero bytes has to be built with an explicit length, as the
// binary rows further down do.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Every occurrence of the phrase in the text, case aside, overlaps included.
QList<int> Occurrences(const QString& text, const QString& phrase) {
    QList<int> found;
    // The search resumes one character after the last find, not after its end, so overlapping
    // finds are kept. In "1\tВот имена: аааа и ба." the phrase "ааа" is found at 13 and again at
    // 14; a step of the phrase's length would lose the second and leave the fourth letter
    // uncovered.
    for (qsizetype at = text.indexOf(phrase, 0, Qt::CaseInsensitive); at != -1;
         at = text.indexOf(phrase, at + 1, Qt::CaseInsensitive))
        found << static_cast<int>(at);
    return found;
}

// Each character of the pane is bold navy exactly when an occurrence of the
// phrase covers it.
void VerifyHighlighting(const RichTextPane* pane, const QString& phrase) {
    // QVERIFY and QCOMPARE return from the function they stand in, so a failure here ends this
    // helper and marks the test failed, while the calling test runs on to its next line. This
    // holds for the other void helpers and lambdas with checks too.
    const QList<int> starts = Occurrences(pane->Text(), phrase);
    // Without this line a pane that lacks the phrase and has nothing marked would pass the loop
    // below, since no position would be covered and none would be bold navy.
    QVERIFY(!starts.isEmpty());
    for (int i = 0; i < pane->TextLength(); ++i) {
        bool covered = false;
        // A position counts as covered when at least one occurrence reaches it, so overlapping
        // finds merge into one run. Finds at 13 and 14 of a three-letter phrase cover 13 to 16; 12
        // and 17 must stay plain.
        for (int s : starts) covered = covered || (i >= s && i < s + phrase.size());
        QVERIFY2(BoldNavy(FormatAt(pane, i)) == covered, qPrintable(QString("position %1").arg(i)));
    }
    // Marking must not leave a selection behind: a right click quotes the selected part when there
    // is one, so a leftover selection would change what is copied.
    QCOMPARE(pane->SelectionLength(), 0);
}

// Paragraph n of the pane set as a heading (bold, in the headings' colour)
// and not as verse text.
bool IsHeading(const RichTextPane* pane, int n) {
    // Only the paragraph's first character is looked at. Weight alone would not tell a heading,
    // because a found phrase is bold as well, so the colour is compared with the one HeadingFormat
    // derives from the pane's own default format.
    const QTextBlock block = pane->document()->findBlockByNumber(n);
    const QTextCharFormat format = FormatAt(pane, block.position());
    const QTextCharFormat heading = RichTextPane::HeadingFormat(pane->DefaultCharFormat());
    return format.fontWeight() == QFont::Bold && format.foreground() == heading.foreground();
}

// Every paragraph of the pane laid out as a verse (hanging indent, three tab
// stops) or as a quotation (no indent, no tab stops).
void VerifyParagraphs(const RichTextPane* pane, bool verses) {
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // A first-line indent that is the exact negative of the left margin makes the hanging
        // indent of a verse: the number starts at the edge and wrapped lines start at the margin.
        // For a quotation both are zero, so the same equation holds and the next check tells the
        // two layouts apart.
        QCOMPARE(format.textIndent(), -format.leftMargin());
        QCOMPARE(format.leftMargin() > 0, verses);
        QCOMPARE(format.tabPositions().size(), verses ? qsizetype{3} : qsizetype{0});
    }
}

}  // namespace

// Hidden to the tray, or minimised where there is no tray (offscreen).
bool OutOfSight(const MainWindow& w) {
    // Qt still reports a minimised window as visible, so without a tray isVisible() would not show
    // that the window has gone and isMinimized() has to be asked instead.
    return QSystemTrayIcon::isSystemTrayAvailable() ? !w.isVisible() : w.isMinimized();
}

// Qt Test runs the private slots one by one; a slot ending in _data fills the table for its
// namesake, which then runs once per row. Each test has a Program of its own. The order inside a
// test matters: version files and documents are written first, Start() then reads them, and only
// after that may window() be driven. Checks on p.messages count what was reported since the start,
// so an expected message must be counted in every later check of the same test.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Typing a reference, Enter ----

    void typingAReferenceRetitlesTheWindow_data() {
        // The typed text becomes a title with the book's full name and a plain hyphen for the
        // dash. A word that names no book gives an empty book name, which is why the last row
        // expects a title beginning with a blank, " 2:5".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("range") << S("Ин 3:16-18") << S("Иоанна 3:16-18");
        QTest::newRow("no blanks, numbered book") << S("1Кор13:4") << S("1 Коринфянам 13:4");
        QTest::newRow("en dash") << S("Ин3:16–18") << S("Иоанна 3:16-18");
        QTest::newRow("no such book") << S("Жжж 2:5") << S(" 2:5");
    }
    void typingAReferenceRetitlesTheWindow() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        // No Enter follows, so only the titles react. The current reference is still the text
        // exactly as typed, "Ин3:16–18" with its long dash; the canonical spelling is written back
        // by a look-up, as the next test shows.
        Type(Ref(w), typed);

        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(Head(w)->text(), title);
        QCOMPARE(ApplicationTitle(), title + " - Oramiq");
        QCOMPARE(TrayIcon(w)->toolTip(), title + " - Oramiq");
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), typed);
    }

    void enterShowsThePassageAndWritesTheCanonicalReferenceBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("verse1");
        QTest::addColumn<int>("verse2");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("range") << S("Ин 3:16-18") << 16 << 18 << S("Ин 3:16-18");
        // Chapter 3 has 36 verses, so a range ending at 99 is cut to 36 and the reference in the
        // field is rewritten to match. A range is cut like this only when its first verse exists;
        // a missing first verse is reported instead.
        QTest::newRow("range past the chapter's end") << S("Ин 3:16-99") << 16 << 36 << S("Ин 3:16-36");
        QTest::newRow("one verse, no blanks") << S("Ин3:16") << 16 << 16 << S("Ин 3:16");
    }
    void enterShowsThePassageAndWritesTheCanonicalReferenceBack() {
        QFETCH(QString, typed);
        QFETCH(int, verse1);
        QFETCH(int, verse2);
        QFETCH(QString, canonical);
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        LookUp(w, typed);

        QVERIFY(p.messages.empty());
        // ExcerptChapter gives the chapter's paragraphs counted from zero, so verse 16 is at index
        // 15. For 16 to 18 the call is mid(15, 3); for the range cut at 36 it is mid(15, 21).
        QCOMPARE(Paragraphs(Script(w)), ExcerptChapter(55, 3).mid(verse1 - 1, verse2 - verse1 + 1));
        QVERIFY(Script(w)->Text().startsWith(QString::number(verse1) + "\t"));
        VerifyParagraphs(Script(w), true);
        QCOMPARE(Ref(w)->text(), canonical);
        // After a look-up the whole reference stays selected, so the next thing typed or pasted
        // replaces it. The F2 tests below rely on this.
        QCOMPARE(Ref(w)->selectedText(), canonical);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), canonical);
        QCOMPARE(Verse2(w)->value(), verse2);
        // A single verse has no range in the title, so "Ин 3:16" gives "Иоанна 3:16" and not
        // "3:16-16". The 16 can be written into the expected text because each row starts at that
        // verse.
        QCOMPARE(w.windowTitle(), canonical == S("Ин 3:16") ? S("Иоанна 3:16") : S("Иоанна 3:16-%1").arg(verse2));
        QVERIFY(w.Lookup().CanCopy());
    }

    void enterTwiceChangesNothing() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16-99"));
        const QString shown = Script(w)->Text();
        // The spy is attached after the first look-up, so it counts the second Enter alone.
        // QLineEdit emits textChanged only when the text really differs; a count of zero therefore
        // also rules out a field that was emptied and then filled again.
        QSignalSpy refChanges(Ref(w), &QLineEdit::textChanged);

        PressEnter(Ref(w));

        QCOMPARE(refChanges.count(), 0);
        QCOMPARE(Script(w)->Text(), shown);
        QCOMPARE(Ref(w)->text(), S("Ин 3:16-36"));
        QCOMPARE(Ref(w)->selectedText(), S("Ин 3:16-36"));
        QCOMPARE(w.windowTitle(), S("Иоанна 3:16-36"));
    }

    void aMissingVerseIsReported_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::newRow("verse past the chapter")
            << S("Ин 3:99") << S("Иоанна 3:99 не существует!") << S("Иоанна 3:99 - Oramiq");
        QTest::newRow("chapter past the book")
            << S("Ин 22:1") << S("Иоанна 22:1 не существует!") << S("Иоанна 22:1 - Oramiq");
        // The message and the caption treat a missing book differently: the message puts "(книга
        // не выбрана)" in the place of the name, while the caption keeps the empty name and so
        // begins with a blank.
        QTest::newRow("word that is no book")
            << S("Жжж 3:16") << S("(книга не выбрана) 3:16 не существует!") << S(" 3:16 - Oramiq");
    }
    void aMissingVerseIsReported() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // A passage that exists is shown first. The check for an empty pane below then proves that
        // the refused look-up cleared it, and not merely that nothing had been shown yet.
        LookUp(w, S("Ин 3:16"));

        LookUp(w, typed);

        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(p.messages[0].text, message);
        QCOMPARE(p.messages[0].caption, caption);
        QVERIFY(!p.messages[0].isError);
        QCOMPARE(Script(w)->Text(), QString());
        // A refused reference stays as it was typed, with no canonical form written over it, so
        // the user can correct it in place. The current reference keeps the same text.
        QCOMPARE(Ref(w)->text(), typed);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), typed);
        QVERIFY(w.Lookup().CanCopy());
    }

    // ---- Help image, reserved words, documents ----

    void helpImageShowsTheHelpAndRestoresTheReference() {
        Program p;
        p.CopyExcerptText();
        // The document has to be in place before Start(). Its last line break does not reach the
        // pane: the text expected below ends after "строка".
        p.WriteText("Help.pvr", "Справка по программе\nВторая строка\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16"));

        QTest::mouseClick(HelpImg(w), Qt::LeftButton);

        QCOMPARE(Script(w)->Text(), S("Справка по программе\nВторая строка"));
        // Showing the help goes through the pane but must leave no trace in the look-up row. The
        // field, the current reference, the four selectors and both titles have to be those of the
        // passage looked up before.
        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ин 3:16"));
        QCOMPARE(Book(w)->currentText(), S("Иоанна"));
        QCOMPARE(Chapter(w)->value(), 3);
        QCOMPARE(Verse1(w)->value(), 16);
        QCOMPARE(Verse2(w)->value(), 16);
        QCOMPARE(w.windowTitle(), S("Иоанна 3:16"));
        QCOMPARE(ApplicationTitle(), S("Иоанна 3:16 - Oramiq"));
        QVERIFY(!w.Lookup().CanCopy());

        // With CanCopy() false a right click must change neither the clipboard nor the pane. A
        // passage in the same place would have been turned into a quotation.
        QTest::mouseClick(Script(w)->viewport(), Qt::RightButton);
        QCOMPARE(Clipboard(), QString());
        QCOMPARE(Script(w)->Text(), S("Справка по программе\nВторая строка"));
        QVERIFY(p.messages.empty());
    }

    // A program copied without its documents still has them: F1 and the
    // reserved words show the copies built into it, never a message about a
    // place nobody asked for.
    void helpWithoutItsFileShowsTheBuiltInCopy() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QVERIFY(Script(w)->Text().contains(S("\nOramiq\n")));  // the start page too
        LookUp(w, S("Ин 3:16"));

        // ShowHelp is called directly here; the click on the image is covered by the test above.
        // No Help.pvr was written, so the text in the pane can only come from the copy built into
        // the program.
        w.Lookup().ShowHelp();

        QVERIFY(p.messages.empty());
        QVERIFY2(Script(w)->Text().startsWith(S("Справка Oramiq")), qPrintable(Script(w)->Text().left(40)));
        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        QCOMPARE(w.windowTitle(), S("Иоанна 3:16"));
        QVERIFY(!w.Lookup().CanCopy());

        LookUp(w, S("about"));
        QVERIFY(p.messages.empty());
        QVERIFY(!Script(w)->Text().isEmpty());
        QVERIFY(!w.Lookup().CanCopy());
    }

    void reservedWordVerInAnyCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("report");
        QTest::newRow("ver") << S("ver") << true;
        QTest::newRow("Ver") << S("Ver") << true;
        QTest::newRow("VER") << S("VER") << true;
        // The word must match exactly apart from its case. With a blank after it "ver " is read as
        // a reference, finds nothing, and ends in the usual message with an empty pane.
        QTest::newRow("ver and a blank") << S("ver ") << false;
    }
    void reservedWordVerInAnyCase() {
        QFETCH(QString, typed);
        QFETCH(bool, report);
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        LookUp(w, typed);

        const QStringList labels{"System: ",
                                 "Version: ",
                                 "Build: ",
                                 "Processor type: ",
                                 "Total memory: ",
                                 "Free memory: ",
                                 "Screen properties: ",
                                 "Default language: ",
                                 "Verdana font installed: "};
        const QStringList lines = Paragraphs(Script(w));
        if (report) {
            // The number of lines is compared first, and a failure returns at once, so lines[i] in
            // the loop below cannot run past the end.
            QCOMPARE(lines.size(), labels.size());
            // Only the label at the start of each line is compared, because what follows it
            // depends on the machine the test runs on.
            for (int i = 0; i < labels.size(); ++i) QVERIFY2(lines[i].startsWith(labels[i]), qPrintable(lines[i]));
            QVERIFY(p.messages.empty());
            QVERIFY(w.Lookup().CanCopy());
        } else {
            QCOMPARE(lines, QStringList());
            QCOMPARE(p.messages.size(), size_t{1});
            QVERIFY(p.messages[0].text.endsWith(S(" не существует!")));
        }
        QCOMPARE(Ref(w)->text(), typed);
    }

    void documentsAreShownAndCannotBeCopied_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::newRow("about") << S("about") << S("About.pvr");
        QTest::newRow("LOGO") << S("LOGO") << S("Logo.pvr");
        QTest::newRow("Help") << S("Help") << S("Help.pvr");
    }
    void documentsAreShownAndCannotBeCopied() {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        Program p;
        p.CopyExcerptText();
        // The text names its own file, so the pane shows not just that a document was opened but
        // which one: "LOGO" must lead to Logo.pvr whatever the case of the word typed.
        p.WriteText(file.toStdString(), "Документ " + file.toStdString() + "\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16"));

        LookUp(w, typed);

        QCOMPARE(Script(w)->Text(), S("Документ ") + file);
        QVERIFY(!w.Lookup().CanCopy());
        // The same call with the same button turns a passage into a quotation. Over a document it
        // has to do nothing, although a passage was on show just before and its reference is still
        // known.
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(Script(w)->Text(), S("Документ ") + file);
        QCOMPARE(Clipboard(), QString());
    }

    // ---- F2 ----

    void pasteHotKeyLooksUpTheReferenceOnTheClipboard() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16"));
        // The window is hidden before the paste, and the check after it makes sure the look-up did
        // not bring it back: the pane, the field and the title are brought up to date out of
        // sight.
        w.hide();
        QGuiApplication::clipboard()->setText(S("Рим 8:28"));

        w.Lookup().PasteAndLookUp();

        QVERIFY(!w.isVisible());
        // The pane holds the one verse copied as a reference. Verse 28 is at index 27, since the
        // chapter's paragraphs are counted from zero.
        QCOMPARE(Paragraphs(Script(w)), QStringList{ExcerptChapter(64, 8)[27]});
        QCOMPARE(Ref(w)->text(), S("Рим 8:28"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Рим 8:28"));
        QCOMPARE(w.windowTitle(), S("Римлянам 8:28"));
    }

    void pasteHotKeyWithAnEmptyClipboardShowsTheSelectionAgain() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16"));
        w.Lookup().CopyQuotation(Qt::RightButton);  // the pane now holds a quotation
        // The copy just made put the quotation itself on the clipboard, and that text ends in a
        // reference. Without clearing it the paste would read a citation, and the case of an empty
        // clipboard would not be reached.
        QGuiApplication::clipboard()->clear();

        w.Lookup().PasteAndLookUp();

        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        // With nothing to paste the reference in the field is looked up again, so the pane goes
        // back from the quotation to the numbered verse.
        QCOMPARE(Paragraphs(Script(w)), QStringList{ExcerptChapter(55, 3)[15]});
        QVERIFY(p.messages.empty());
    }

    // A copied text without any citation: F2 says so quietly and leaves the
    // passage, the reference field and the titles as they were, whether the
    // window is hidden or in sight; so does a reference handed over by a
    // later start.
    void textThatCitesNothingLeavesThePassageOnShow() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // The signal is given by name in the SIGNAL form, which Qt resolves at run time. A wrong
        // name would compile and yield a spy that records nothing, which is why isValid() is
        // checked before its first count is trusted.
        QSignalSpy notes(&w, SIGNAL(NoteShown(QString)));
        LookUp(w, S("Рим 8:28"));
        const QStringList shown = Paragraphs(Script(w));
        // The state expected after each refused paste is gathered in one lambda and checked three
        // times. It captures by reference, so p.messages and the widgets are read afresh at each
        // call, while the paragraphs in shown are those taken after the look-up of "Рим 8:28".
        const auto verifyKept = [&] {
            QVERIFY(p.messages.empty());
            QCOMPARE(Paragraphs(Script(w)), shown);
            QCOMPARE(Ref(w)->text(), S("Рим 8:28"));
            QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Рим 8:28"));
            QCOMPARE(w.windowTitle(), S("Римлянам 8:28"));
            QCOMPARE(Book(w)->currentText(), S("Римлянам"));
            QVERIFY(w.Lookup().CanCopy());
        };

        w.hide();
        QGuiApplication::clipboard()->setText(S("hello world"));
        w.Lookup().PasteAndLookUp();
        verifyKept();
        QVERIFY(notes.isValid());
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.last().at(0).toString().contains(S("hello world")));

        // The same clipboard text is pasted again with the window in sight. The outcome must be
        // the same, with one more note and no message box.
        w.show();
        w.Lookup().PasteAndLookUp();
        verifyKept();
        QCOMPARE(notes.size(), 2);
        QCOMPARE(Ref(w)->selectedText(), S("Рим 8:28"));  // pasted over again by the next paste

        // A reference handed over by a later start is judged like a pasted one: "hello" cites
        // nothing, so it produces the third note and leaves the passage alone.
        w.ShowRequested(S("hello"));
        verifyKept();
        QCOMPARE(notes.size(), 3);
        QVERIFY(notes.last().at(0).toString().contains(S("hello")));

        // A part of a reference pasted into the field still completes it.
        Ref(w)->setSelection(6, 2);
        // The selection covers characters 6 and 7 of "Рим 8:28", the digits "28". Pasting "31"
        // over them gives "Рим 8:31". The pasted text cites nothing by itself, yet the field then
        // holds a whole reference, so it is looked up and the number of notes stays at three.
        QGuiApplication::clipboard()->setText(S("31"));
        w.Lookup().PasteAndLookUp();
        QCOMPARE(Ref(w)->text(), S("Рим 8:31"));
        QCOMPARE(notes.size(), 3);
        QVERIFY(p.messages.empty());
    }

    // After a look-up refused with a message the field keeps the typed
    // reference, caret at its end: a copied text that cites nothing is not
    // appended to it and looked up again.
    void textThatCitesNothingAfterARefusedLookUpLeavesTheFieldAlone_data() {
        QTest::addColumn<QString>("copied");
        QTest::newRow("words") << S("hello world");
        static const char junk[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\xff\xfe\x7f\x1b[2J\xc0\xd0";
        // The array holds zero bytes, so its length is passed: sizeof counts the closing zero of
        // the literal as well, hence the minus one. Read as Latin-1 every byte becomes one
        // character; read as UTF-8 the bytes that form no valid sequence become replacement
        // characters, so the two rows paste different text.
        QTest::newRow("binary junk") << QString::fromLatin1(junk, sizeof junk - 1);
        QTest::newRow("binary junk read as UTF-8") << QString::fromUtf8(junk, sizeof junk - 1);
    }
    void textThatCitesNothingAfterARefusedLookUpLeavesTheFieldAlone() {
        QFETCH(QString, copied);
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QSignalSpy notes(&w, SIGNAL(NoteShown(QString)));
        // This look-up is refused on purpose. It leaves one message and a field whose text is not
        // selected, so a plain paste would add to it and give "Ин 99:99hello world".
        LookUp(w, S("Ин 99:99"));
        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].text.endsWith(S("не существует!")));
        const QStringList shown = Paragraphs(Script(w));
        QGuiApplication::clipboard()->setText(copied);

        w.Lookup().PasteAndLookUp();

        // The count stays at one, the message of the first look-up. A second would mean that the
        // pasted text had set off another look-up; the refusal is told by a single note instead.
        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(Ref(w)->text(), S("Ин 99:99"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ин 99:99"));
        QCOMPARE(Paragraphs(Script(w)), shown);
        QCOMPARE(notes.size(), 1);
    }

    // ---- Citations as texts write them: F2, Enter, several passages ----

    void pasteHotKeyReadsCitationsInAnyCopiedText_data() {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("book");  // the book list's book, by number
        // The book column holds a number that stays the same whatever version is open; the test
        // turns it into a place in the book list. Here the lead word and the period after the
        // abbreviation drop out and "см. Ин. 3:16" becomes "Ин 3:16".
        QTest::newRow("period, lead word") << S("см. Ин. 3:16") << S("Ин 3:16") << S("Иоанна 3:16") << 55;
        QTest::newRow("parentheses, en dash")
            << S("(1 Кор. 13:4–7)") << S("1Кор 13:4-7") << S("1 Коринфянам 13:4-7") << 65;
        // A Roman chapter followed by a comma is read as chapter and verse: "V, 17" is 5:17.
        QTest::newRow("Roman chapter") << S("Мф. V, 17") << S("Мф 5:17") << S("Матфея 5:17") << 52;
        // The English name is recognised although the version is Russian, and the reference is
        // written back with that version's own abbreviation, "Ин".
        QTest::newRow("English") << S("as John 3:16 says") << S("Ин 3:16") << S("Иоанна 3:16") << 55;
        QTest::newRow("thin space, minus sign") << S("Мф\u20095:3\u22125") << S("Мф 5:3-5") << S("Матфея 5:3-5") << 52;
        // "Иуд" could begin both Иуда and Иудифь. The first is chosen here, and since that book
        // has one chapter the lone number is its verse: "Иуд 3" becomes "Иуда 1:3". The next row
        // shows that the full name reaches the other book.
        QTest::newRow("one chapter, shared abbreviation") << S("Иуд 3") << S("Иуда 1:3") << S("Иуда 1:3") << 63;
        QTest::newRow("Judith by its name") << S("Иудифь 8:1") << S("Иудифь 8:1") << S("Иудифь 8:1") << 20;
        // A chapter named without a verse stands for the whole chapter, so the reference is
        // written out to its last verse: 3:1-36 here, and 103:1-35 for the psalm in the next row,
        // whose number is given in words.
        QTest::newRow("prose, chapter before the book")
            << S("читаем в 3-й главе Евангелия от Иоанна") << S("Ин 3:1-36") << S("Иоанна 3:1-36") << 55;
        QTest::newRow("prose, words alone")
            << S("сто третий псалом") << S("Пс 103:1-35") << S("Псалтирь 103:1-35") << 23;
        QTest::newRow("bracket after a name") << S("у Марка (10:45)") << S("Мк 10:45") << S("Марка 10:45") << 53;
        QTest::newRow("old spelling") << S("Матѳ. 5:8") << S("Мф 5:8") << S("Матфея 5:8") << 52;
        QTest::newRow("Psalter sigla") << S("ψ. 90:1") << S("Пс 90:1") << S("Псалтирь 90:1") << 23;
        // The number of the reading, "71 зач.", stands between the book and the chapter and must
        // not be taken for either. What remains is XVI for the chapter and 9 to 20 for the verses,
        // so the result is 16:9-20.
        QTest::newRow("liturgical reading")
            << S("Мк., 71 зач., XVI, 9–20") << S("Мк 16:9-20") << S("Марка 16:9-20") << 53;
        // Two verses joined by "и" become a list, "8,9", and not the range "8-9", although they
        // follow one another.
        QTest::newRow("verses joined by и") << S("Еф. 2, 8 и 9") << S("Еф 2:8,9") << S("Ефесянам 2:8,9") << 68;
        // The book named again after the dash is dropped when it is the same one, and the passage
        // becomes a single range over two chapters, "26:36-27:66".
        QTest::newRow("book repeated at the far end")
            << S("Мф. 26:36 – Мф. 27:66") << S("Мф 26:36-27:66") << S("Матфея 26:36-27:66") << 52;
        QTest::newRow("blank between chapter and verse")
            << S("Иер 31 31") << S("Иер 31:31") << S("Иеремия 31:31") << 30;
        QTest::newRow("list") << S("1Кор. 8:1, 10; 10:23") << S("1Кор 8:1,10; 10:23") << S("1 Коринфянам 8:1,10; 10:23")
                              << 65;
        QTest::newRow("across chapters") << S("Быт 1:1–2:3") << S("Быт 1:1-2:3") << S("Бытие 1:1-2:3") << 1;
        // Three citations scattered through a sentence are gathered into one list in the order of
        // the text, parted by semicolons. The look-up row can show one passage only, so the book
        // expected there is the first one's, 64.
        QTest::newRow("a sermon's paragraph")
            << S("Апостол пишет (Рим. 5:9; Еф. 1:7), ср. Кол. 1:14.") << S("Рим 5:9; Еф 1:7; Кол 1:14")
            << S("Римлянам 5:9; Ефесянам 1:7; Колоссянам 1:14") << 64;
    }
    void pasteHotKeyReadsCitationsInAnyCopiedText() {
        REQUIRE_SHARED_TEXT();
        QFETCH(QString, copied);
        QFETCH(QString, ref);
        QFETCH(QString, title);
        QFETCH(int, book);
        Program p;
        p.LinkSharedText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // The field is given a reference with the caret after its third character and nothing
        // selected. A plain paste would put the copied text into the middle, "Быт" + copied + "
        // 1:1"; the reference expected in each row shows that a citation replaces the field's
        // whole text instead.
        Retype(Ref(w), S("Быт 1:1"));
        Ref(w)->setCursorPosition(3);  // a caret inside, nothing selected
        QGuiApplication::clipboard()->setText(copied);

        w.Lookup().PasteAndLookUp();

        QCOMPARE(Ref(w)->text(), ref);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), ref);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(Head(w)->text(), title);
        // The book list is filled from the version in use, so the place of a book in it is asked
        // from that same version file and not taken to be its number.
        QCOMPARE(Book(w)->currentIndex(), OpenVersion::Open(w.Version().File())->Books().PositionOfBook(book));
        QVERIFY(!Script(w)->Text().isEmpty());
        QVERIFY(p.messages.empty());
    }

    void pasteHotKeyWithoutCitationsPastesAsBefore() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:1"));
        // A bare book name is no citation, so it goes in as ordinary text. The look-up before left
        // "Быт 1:1" selected, the paste replaces it with "Исх", and the look-up completes that
        // with chapter 1 and verse 1.
        QGuiApplication::clipboard()->setText(S("Исх"));

        w.Lookup().PasteAndLookUp();  // replaces the selected reference, as the field's paste does

        QCOMPARE(Ref(w)->text(), S("Исх 1:1"));
        QCOMPARE(p.messages.size(), size_t{0});
        QCOMPARE(Paragraphs(Script(w)), QStringList{S("1\tВот имена: аааа и ба.")});
    }

    void enterReadsWhatTheReferenceNotationMisreads() {
        REQUIRE_SHARED_TEXT();
        Program p;
        p.LinkSharedText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        LookUp(w, S("Ин. 3:16"));  // no book "Ин."
        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        QCOMPARE(Paragraphs(Script(w)), QStringList{SharedChapter(55, 3)[15]});

        LookUp(w, S("Ис 6:8"));  // Исаия, not Исход, whose name Ис begins
        QCOMPARE(Paragraphs(Script(w)), QStringList{SharedChapter(29, 6)[7]});
        QCOMPARE(w.windowTitle(), S("Исаия 6:8"));

        LookUp(w, S("Мф\u20095:3\u22125"));  // a thin space and a minus sign, as pasted from a web page
        QCOMPARE(Ref(w)->text(), S("Мф 5:3-5"));
        // Verses 3 to 5 are at the indexes 2 to 4, hence mid(2, 3).
        QCOMPARE(Paragraphs(Script(w)), SharedChapter(52, 5).mid(2, 3));

        LookUp(w, S("Ин 3:16"));  // the notation's own reading
        QCOMPARE(w.windowTitle(), S("Иоанна 3:16"));
        QCOMPARE(Ref(w)->selectedText(), S("Ин 3:16"));

        LookUp(w, S("Быт 51:1"));  // neither finds it
        // Exactly one message for the whole test: the four look-ups before it must have passed
        // without any, and the last one, which neither way of reading can satisfy, is reported
        // once and not once per attempt.
        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(p.messages.front().text, S("Бытие 51:1 не существует!"));
    }

    void severalPassagesShowUnderTheirReferences() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // The three copy options are set outright, because the quotations compared below depend on
        // each of them.
        p.dialog().SetOption(&Options::NoNums, false);
        p.dialog().SetOption(&Options::AddQuotes, true);
        p.dialog().SetOption(&Options::AddReference, true);

        LookUp(w, S("Быт. 1:1, 3; 2:1; Исх 1:1"));

        const QStringList shown{S("Быт 1:1"), S("1\tВ начале сотворил Бог небо и землю."),
                                S("Быт 1:3"), S("3\tИ сказал Бог: да будет свет."),
                                S("Быт 2:1"), S("1\tИ совершены небо и земля."),
                                S("Исх 1:1"), S("1\tВот имена: аааа и ба.")};
        QCOMPARE(Paragraphs(Script(w)), shown);
        // The list is written back in its shortest form. Verses of one chapter are joined by a
        // comma, the book is not repeated while it stays the same, and it is named again when it
        // changes: "Быт. 1:1, 3; 2:1; Исх 1:1" gives "Быт 1:1,3; 2:1; Исх 1:1".
        const QString list = S("Быт 1:1,3; 2:1; Исх 1:1");
        QCOMPARE(Ref(w)->text(), list);
        // The title names the books as a typed reference's title does.
        const QString title = S("Бытие 1:1,3; 2:1; Исход 1:1");
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(Head(w)->text(), title);
        QCOMPARE(ApplicationTitle(), title + S(" - Oramiq"));
        // The look-up row has room for one passage, so it shows the first of the list, Быт 1:1,
        // with the last verse equal to the first.
        QCOMPARE(Book(w)->currentIndex(), 0);
        QCOMPARE(Chapter(w)->value(), 1);
        QCOMPARE(Verse1(w)->value(), 1);
        QCOMPARE(Verse2(w)->value(), 1);

        // The headings are set apart from the verses.
        for (int i = 0; i < shown.size(); ++i) QCOMPARE(IsHeading(Script(w), i), !shown[i].contains(u'\t'));

        // The guillemets open before the text, after the first heading.
        QTest::mouseClick(Script(w)->viewport(), Qt::RightButton);
        // Expected with the numbers kept: the first heading stays outside the guillemets, the rest
        // keeps its paragraphs and its later headings inside them, and after the closing mark come
        // one blank and the whole list as the reference.
        const QString quotation = shown[0] + S("\n«") + shown.mid(1).join(u'\n') + S("» ") + list;
        QCOMPARE(Script(w)->Text(), quotation);
        QCOMPARE(Clipboard(), quotation);

        // Enter again reads the list back as the same passages.
        PressEnter(Ref(w));
        // The pane held the quotation until Enter was pressed. Seeing the eight paragraphs again
        // proves that the list written into the field can be read back without losing a passage.
        QCOMPARE(Paragraphs(Script(w)), shown);

        // Without numbers the headings keep theirs.
        p.dialog().SetOption(&Options::NoNums, true);
        QTest::mouseClick(Script(w)->viewport(), Qt::RightButton);
        // Dropping the numbers takes away the verse numbers but not the digits of the headings:
        // "Быт 1:3" stays while the "3" before its verse goes. The paragraphs are run together
        // with blanks, and the guillemets still open after the first heading.
        QCOMPARE(Clipboard(), S("Быт 1:1 «В начале сотворил Бог небо и землю. Быт 1:3 И сказал Бог: да будет свет. "
                                "Быт 2:1 И совершены небо и земля. Исх 1:1 Вот имена: аааа и ба.» ") +
                                  list);
    }

    void aPassageAcrossChaptersShowsBothChapters() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        LookUp(w, S("Быт 1:3–2:1"));

        // The change of chapter is marked by a heading.
        QCOMPARE(Paragraphs(Script(w)),
                 (QStringList{S("3\tИ сказал Бог: да будет свет."), S("Быт 2"), S("1\tИ совершены небо и земля.")}));
        // The heading stands only where the chapter changes. The first verse has none above it,
        // unlike in a list of passages, where each passage is headed by its reference.
        QVERIFY(!IsHeading(Script(w), 0));
        QVERIFY(IsHeading(Script(w), 1));
        QVERIFY(!IsHeading(Script(w), 2));
        QCOMPARE(Ref(w)->text(), S("Быт 1:3-2:1"));
        QCOMPARE(w.windowTitle(), S("Бытие 1:3-2:1"));
        // The row cannot show a range over two chapters, so it holds the part in the first one:
        // chapter 1, from verse 3 to verse 3, although the reference in the field ends at 2:1.
        QCOMPARE(Chapter(w)->value(), 1);
        QCOMPARE(Verse1(w)->value(), 3);
        QCOMPARE(Verse2(w)->value(), 3);
    }

    void aLaterStartBringsTheWindowForwardWithItsReference() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:1"));
        w.Tray().HideToTray();
        QVERIFY(OutOfSight(w));

        w.ShowRequested(QString());  // a start without a reference
        // Both states are checked because going out of sight means hidden where there is a tray
        // and minimised where there is none; coming forward has to undo either.
        QVERIFY(w.isVisible() && !w.isMinimized());
        QCOMPARE(Ref(w)->text(), S("Быт 1:1"));

        w.Tray().HideToTray();
        // A reference handed over is read as a typed one is: small letters and no blank, "быт1:2",
        // still come back as "Быт 1:2".
        w.ShowRequested(S("быт1:2"));
        QVERIFY(w.isVisible() && !w.isMinimized());
        QCOMPARE(Ref(w)->text(), S("Быт 1:2"));
        QCOMPARE(w.windowTitle(), S("Бытие 1:2"));
        QCOMPARE(Script(w)->Text(), S("2\tЗемля же была безвидна и пуста, дней 7."));
        QVERIFY(p.messages.empty());
    }

    // ---- Search and the hit list ----

    void searchListsTheHitsInFileOrder() {
        REQUIRE_SHARED_TEXT();
        Program p;
        p.LinkSharedText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("и сказал"));

        QTest::mouseClick(SearchBtn(w), Qt::LeftButton);

        const QStringList hits = ExactEntries(FoundList(w));
        QCOMPARE(hits.size(), qsizetype{2444});
        // The first five hits and the last two pin the order down at both ends of the file. With
        // 2444 hits the indexes run to 2443, so mid(2442) is the last two.
        QCOMPARE(hits.mid(0, 5), (QStringList{S("Быт 1:3"), S("Быт 1:6"), S("Быт 1:9"), S("Быт 1:11"), S("Быт 1:14")}));
        QCOMPARE(hits.mid(2442), (QStringList{S("Откр 22:6"), S("Откр 22:10")}));
        QVERIFY(p.messages.empty());
    }

    void aPhraseWithoutHitsSaysSo() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("жираф"));

        PressEnter(SearchStr(w));

        // A search that finds neither the phrase nor anything near it leaves one line in the list.
        // It looks like an entry, so clicking it has to be harmless, which the next test checks.
        QCOMPARE(Entries(FoundList(w)), QStringList{S("Не найдено")});
    }

    void theHitListCountsItsHitsAndShowsTheirVerses() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // Until a search has run there is nothing to count, and the count stays hidden.
        QVERIFY(FoundCount(w)->isHidden());
        QCOMPARE(FoundList(w)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        SearchStr(w)->setText(S("небо"));
        w.Search().Search();
        QCOMPARE(ExactEntries(FoundList(w)), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));
        // isVisibleTo asks whether the count would show if the window did, so the check does not
        // depend on the window itself being on screen.
        QVERIFY(FoundCount(w)->isVisibleTo(&w));
        QCOMPARE(FoundCount(w)->text(), S("2 стиха"));
        // The phrase never runs under the count.
        QVERIFY(SearchStr(w)->textMargins().right() >= FoundCount(w)->width());
        // A widget's geometry is given in its parent's coordinates. The count lies inside the
        // phrase field, so its right edge is compared with the field's width and not with a
        // position in the window.
        QVERIFY(FoundCount(w)->geometry().right() < SearchStr(w)->width());

        // Hovering a hit shows its verse without the number.
        const QString tip = HitToolTip(w, S("Быт 2:1"));
        QVERIFY2(tip.contains(S("И совершены небо и земля.")), qPrintable(tip));
        // In the version file a tab parts the verse number from the text, so a tip without a tab
        // has dropped that number together with its separator.
        QVERIFY(!tip.contains('\t'));

        // Choosing "Не найдено" does nothing.
        LookUp(w, S("Быт 1:2"));
        const QString shown = Script(w)->Text(), title = w.windowTitle();
        SearchStr(w)->setText(S("жираф"));
        w.Search().Search();
        QCOMPARE(FoundCount(w)->text(), S("0 стихов"));
        // The line is chosen while a passage is on show. Field, pane and title must all stay as
        // they were, and no message may claim that a place called "Не найдено" does not exist.
        ClickEntry(FoundList(w), S("Не найдено"));
        QCOMPARE(Ref(w)->text(), S("Быт 1:2"));
        QCOMPARE(Script(w)->Text(), shown);
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(p.messages.empty());
    }

    void thePlaceholdersOfTheHitListLookNothingUp() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // Before the first search the list holds these three words, one to a line, as a hint of
        // what it is for. A click on any of them must not be taken for a reference, so the field
        // stays empty.
        for (const char* placeholder : {"Список", "найденных", "стихов"}) ClickEntry(FoundList(w), S(placeholder));
        QCOMPARE(Ref(w)->text(), QString());
        QVERIFY(p.messages.empty());
    }

    void aSearchThatCannotRunKeepsTheList_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("error");
        // The two refusals differ. A phrase under three characters is passed over without a
        // message; a phrase with a character the encoding of the version files cannot express is
        // reported as an error. In both cases the hits of the search before stay listed.
        QTest::newRow("two characters") << S("не") << false;
        QTest::newRow("a character Windows-1251 lacks") << S("мир ä") << true;
    }
    void aSearchThatCannotRunKeepsTheList() {
        QFETCH(QString, phrase);
        QFETCH(bool, error);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("небо"));
        w.Search().Search();
        const QStringList before = Entries(FoundList(w));
        QCOMPARE(ExactEntries(FoundList(w)), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));

        SearchStr(w)->setText(phrase);
        w.Search().Search();

        QCOMPARE(Entries(FoundList(w)), before);
        QCOMPARE(p.messages.size(), size_t{error ? 1u : 0u});
        if (error) QVERIFY(p.messages[0].isError);
    }

    void aRefusedShortPhraseTakesBackTheCountAndTheHighlights() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("небо"));
        w.Search().Search();
        // The hit is opened first, so there are highlights to take back; the check that follows
        // makes sure they were really there.
        ClickEntry(FoundList(w), S("Быт 2:1"));
        VerifyHighlighting(Script(w), S("небо"));
        const QString shown = Script(w)->Text();

        SearchStr(w)->setText(S("не"));
        PressEnter(SearchStr(w));

        // The count and the highlights told of the phrase searched before.
        QVERIFY(FoundCount(w)->isHidden());
        // While the count shows, the field keeps room for it by a right text margin. When the
        // count goes the margin has to go too, or the phrase would be cut short before an empty
        // space.
        QCOMPARE(SearchStr(w)->textMargins().right(), 0);
        // Only the marking is taken away: the text of the pane must be the same, and the loop
        // below finds no bold navy character left in it.
        QCOMPARE(Script(w)->Text(), shown);
        for (int i = 0; i < Script(w)->TextLength(); ++i) QVERIFY(!BoldNavy(FormatAt(Script(w), i)));
        // The list stays.
        QCOMPARE(Entries(FoundList(w)), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));
        // The refusal brings no message box, so the tip of the field is where the user learns why
        // nothing was searched.
        QCOMPARE(SearchStr(w)->toolTip(), S("Фраза короче трёх знаков не ищется: допишите её"));
    }

    void clickingAHitShowsItsVerseWithThePhraseHighlighted() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("мир"));
        w.Search().Search();

        ClickEntry(FoundList(w), S("Ин 3:17"));

        QCOMPARE(Ref(w)->text(), S("Ин 3:17"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ин 3:17"));
        QCOMPARE(w.windowTitle(), S("Иоанна 3:17"));
        QCOMPARE(Paragraphs(Script(w)), QStringList{ExcerptChapter(55, 3)[16]});
        // The verse holds the phrase three times. This makes sure the check that follows tests
        // several marks in one paragraph and not a single one.
        QCOMPARE(Occurrences(Script(w)->Text(), S("мир")).size(), qsizetype{3});
        VerifyHighlighting(Script(w), S("мир"));
    }

    void aRememberedPhraseFindsItsVerseFirstUnderTheNearMatches() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // The verse has commas between the words.
        SearchStr(w)->setFocus();
        // The phrase is sent as separate key events, each carrying its character as text. A line
        // edit inserts that text, so the key code may stay unknown, which spares a table of key
        // codes for Cyrillic letters.
        for (const QChar c : S("любовь долготерпит и милосердствует"))  // typed key by key
            QTest::sendKeyEvent(QTest::Click, SearchStr(w), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(SearchStr(w)->text(), S("любовь долготерпит и милосердствует"));
        PressEnter(SearchStr(w));

        const QStringList entries = Entries(FoundList(w));
        QVERIFY2(entries.size() >= 2, qPrintable(entries.join(' ')));
        // There is no exact hit, because the verse has commas where the phrase has none. The
        // heading of the near matches therefore comes first, and the verse meant is the first one
        // under it.
        QCOMPARE(entries[0], S("Похожие стихи"));
        QCOMPARE(entries[1], S("1Кор 13:4"));
        QVERIFY(!entries.contains(S("Не найдено")));
        // The count names both kinds; its tip says what the near ones are.
        // (the plural forms are the translation test's)
        const QString count = FoundCount(w)->text();
        // One is taken off the number of entries because the heading is a line of the list but not
        // a match. Only the beginning of the count is compared, up to the stem "похож", so the
        // plural ending does not matter here.
        QVERIFY2(count.startsWith(S("0 точных, %1 похож").arg(entries.size() - 1)), qPrintable(count));
        QVERIFY2(FoundCount(w)->toolTip().contains(S("Похожие стихи ниже")), qPrintable(FoundCount(w)->toolTip()));

        // The heading cannot be chosen; a near match shows as an exact hit
        // does, with the phrase's words marked in the forms the verse has.
        ClickEntry(FoundList(w), S("Похожие стихи"));
        QCOMPARE(Ref(w)->text(), QString());
        // The heading is the first row here. Its item flags lack ItemIsSelectable, so Qt's own
        // selection by mouse or keys cannot land on it either.
        QVERIFY(!(FoundList(w)->model()->flags(FoundList(w)->model()->index(0, 0)) & Qt::ItemIsSelectable));
        ClickEntry(FoundList(w), S("1Кор 13:4"));
        QCOMPARE(Ref(w)->text(), S("1Кор 13:4"));
        QCOMPARE(w.windowTitle(), S("1 Коринфянам 13:4"));
        const QString shown = Script(w)->Text();
        // Each word must be marked from its first letter to its last and no further: the character
        // right after it has to be plain. "Любовь" is marked although the phrase was typed with a
        // small letter.
        for (const char* word : {"Любовь", "долготерпит", "милосердствует"}) {
            const int at = static_cast<int>(shown.indexOf(S(word)));
            QVERIFY2(at >= 0, word);
            for (int i = at; i < at + S(word).size(); ++i) QVERIFY2(BoldNavy(FormatAt(Script(w), i)), word);
            QVERIFY(!BoldNavy(FormatAt(Script(w), at + static_cast<int>(S(word).size()))));
        }
        const int envies = static_cast<int>(shown.indexOf(S("завидует")));
        // A word of the same verse that is not in the phrase stays plain, which rules out that the
        // whole verse was simply marked.
        QVERIFY(envies >= 0 && !BoldNavy(FormatAt(Script(w), envies)));
        QVERIFY(p.messages.empty());
    }

    void aSayingRememberedWithASynonymFindsItsVerseThroughTheThesaurusBesideTheProgram() {
        // A small version file of three books. After the title each "#n=" line gives a book's name
        // and abbreviation, "<1>3" opens chapter 3 of book 1, and a verse is its number, a tab and
        // its text. The first verse is therefore 2Фес 3:1, which says "трудиться" where the phrase
        // searched below has "работает".
        const char* const text =
            "#TITLE=Русский,\n#1=Второе к Фессалоникийцам,2Фес\n#2=Римлянам,Рим\n#3=Притчи,Притч\n"
            "<1>3\n1\tесли кто не хочет трудиться, тот и не ешь.\n"
            "<2>14\n1\tКто ест, не уничижай того, кто не ест; и кто не ест, не осуждай.\n"
            "<3>1\n1\tкто слушает, тот не заблудится.\n2\tне хвались завтрашним днем.\n"
            "3\tкто хранит уста свои, тот бережет душу.\n4\tне будь мудрецом в глазах твоих.\n"
            "5\tкто любит наставление, тот любит знание.\n6\tне оставляй друга твоего.\n";
        // Runs the whole search in a fresh Program, with or without the thesaurus, and returns the
        // first near match. The lambda returns a value, so the checking macros, which return
        // nothing on failure, cannot be used in it; what goes wrong comes back as a text that
        // fails the comparison below and is printed by it.
        const auto firstNear = [&](bool thesaurus) {
            Program p;
            p.WriteText("rst.txn", text);
            // A thesaurus of our own, where a portable copy keeps Debian's.
            if (thesaurus)
                for (const char* file : {"th_ru_RU_v2.idx", "th_ru_RU_v2.dat"})
                    std::filesystem::copy_file(std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "thesaurus" / file,
                                               p.PathOf(file));
            if (!p.Start()) return QString("no start");
            MainWindow& w = p.window();
            SearchStr(w)->setText(S("кто не работает тот не ест"));
            w.Search().Search();
            const QStringList entries = Entries(FoundList(w));
            // Anything but a list headed by the near matches comes back as the joined entries, so
            // a failed comparison shows what the list held. The size is tested first because
            // entries[0] and entries[1] are read afterwards.
            if (entries.size() < 2 || entries[0] != S("Похожие стихи")) return entries.join(' ');
            if (thesaurus) {
                // The synonym is marked in the verse shown, as the words typed are.
                ClickEntry(FoundList(w), entries[1]);
                const int at = static_cast<int>(Script(w)->Text().indexOf(S("трудиться")));
                if (at < 0 || !BoldNavy(FormatAt(Script(w), at))) return S("«трудиться» not marked");
            }
            return entries[1];
        };
        // The two runs differ in the thesaurus files alone. Without them the verse with "кто",
        // "ест" and "не ест" comes first; with them "трудиться" counts for "работает" and the
        // verse meant moves ahead of it.
        QCOMPARE(firstNear(false), S("Рим 14:1"));
        QCOMPARE(firstNear(true), S("2Фес 3:1"));
    }

    void theArrowKeysStepOverTheHeadingOfTheNearMatches() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.activateWindow();
        // Key presses move through the list only with the focus in an active window, which some
        // platforms do not grant a test. The test is then skipped and not failed.
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        SearchStr(w)->setText(S("сотворил Бог"));
        w.Search().Search();
        const QStringList entries = Entries(FoundList(w));
        const qsizetype heading = entries.indexOf(S("Похожие стихи"));
        // The phrase must give at least one exact hit above the heading and one near match below
        // it, or there would be nothing to step between. It also keeps the indexes heading - 1 and
        // heading + 1 inside the list.
        QVERIFY2(heading > 0 && heading + 1 < entries.size(), qPrintable(entries.join(' ')));
        ClickEntry(FoundList(w), entries[heading - 1]);
        QCOMPARE(Ref(w)->text(), entries[heading - 1]);

        // One press of Down goes from the last exact hit to the first near match, two rows
        // further, and Up comes back the same way. The field follows at each step, so the heading
        // is never looked up.
        QTest::keyClick(FoundList(w), Qt::Key_Down);
        QCOMPARE(Ref(w)->text(), entries[heading + 1]);
        QTest::keyClick(FoundList(w), Qt::Key_Up);
        QCOMPARE(Ref(w)->text(), entries[heading - 1]);
        QVERIFY(p.messages.empty());
    }

    void overlappingOccurrencesAreAllHighlighted() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("ааа"));
        w.Search().Search();
        QCOMPARE(Entries(FoundList(w)), QStringList{S("Исх 1:1")});

        ClickEntry(FoundList(w), S("Исх 1:1"));

        QCOMPARE(Script(w)->Text(), S("1\tВот имена: аааа и ба."));
        const int run = static_cast<int>(Script(w)->Text().indexOf(S("аааа")));
        // The phrase "ааа" lies in "аааа" twice, one letter apart. The first find covers letters
        // one to three and the second two to four, so all four are marked, and the characters on
        // both sides stay plain.
        for (int i = run; i < run + 4; ++i) QVERIFY(BoldNavy(FormatAt(Script(w), i)));
        QVERIFY(!BoldNavy(FormatAt(Script(w), run + 4)));
        QVERIFY(!BoldNavy(FormatAt(Script(w), run - 1)));
    }

    void highlightingUsesThePhraseAsEdited() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("Сына Своего"));
        w.Search().Search();
        const QStringList hits = Entries(FoundList(w));
        QVERIFY(hits.contains(S("Ин 3:17")));

        // The phrase is changed after the search and not searched again. The list keeps the hits
        // of "Сына Своего", but the verse opened from it is marked with what the field holds at
        // the moment of the click.
        SearchStr(w)->setText(S("мир"));
        ClickEntry(FoundList(w), S("Ин 3:17"));

        QCOMPARE(Entries(FoundList(w)), hits);
        VerifyHighlighting(Script(w), S("мир"));
    }

    void arrowKeysInTheHitListNavigate() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        SearchStr(w)->setText(S("и сказал"));
        w.Search().Search();
        ClickEntry(FoundList(w), S("Быт 1:3"));
        // A click on a hit looks it up but must leave the focus in the list, or the arrow keys
        // below would go elsewhere.
        QVERIFY(FoundList(w)->hasFocus());
        const QStringList genesis1 = ExcerptChapter(1, 1);

        // Each step down looks the next hit up at once, without Enter. The pairs give the
        // reference expected and its verse number, which is one more than its index in the
        // chapter.
        for (const auto& [hit, verse] : {std::pair{S("Быт 1:6"), 6}, std::pair{S("Быт 1:9"), 9}}) {
            QTest::keyClick(FoundList(w), Qt::Key_Down);
            QCOMPARE(Ref(w)->text(), hit);
            QCOMPARE(Paragraphs(Script(w)), QStringList{genesis1[verse - 1]});
            VerifyHighlighting(Script(w), S("и сказал"));
        }
    }

    // ---- Quotation copy ----

    void quotationFollowsTheCopyOptions_data() {
        QTest::addColumn<bool>("noNums");
        QTest::addColumn<bool>("addQuotes");
        QTest::addColumn<bool>("addReference");
        QTest::addColumn<QString>("quotation");
        const QString verses = S("1\tВ начале сотворил Бог небо и землю.\n2\tЗемля же была безвидна и пуста, дней 7.");
        // Without numbers every digit goes, including the one in the verse itself: "дней 7."
        // becomes "дней .". The tab after a number and the break between verses shrink to one
        // blank, so "землю.\n2\tЗемля" becomes "землю. Земля". The blank left by the first verse's
        // tab stays at the front, and only the quoted rows trim it.
        const QString bare = S(" В начале сотворил Бог небо и землю. Земля же была безвидна и пуста, дней .");
        QTest::newRow("none") << false << false << false << verses;
        QTest::newRow("numbers") << true << false << false << bare;
        QTest::newRow("quotes") << false << true << false << S("«") + verses + S("»");
        QTest::newRow("reference") << false << false << true << verses + S(" Быт 1:1-2");
        QTest::newRow("numbers, reference") << true << false << true << bare + S(" Быт 1:1-2");
        QTest::newRow("numbers, quotes") << true << true << false << S("«") + bare.trimmed() + S("»");
        QTest::newRow("all") << true << true << true << S("«") + bare.trimmed() + S("» Быт 1:1-2");
    }
    void quotationFollowsTheCopyOptions() {
        QFETCH(bool, noNums);
        QFETCH(bool, addQuotes);
        QFETCH(bool, addReference);
        QFETCH(QString, quotation);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        p.dialog().SetOption(&Options::NoNums, noNums);
        p.dialog().SetOption(&Options::AddQuotes, addQuotes);
        p.dialog().SetOption(&Options::AddReference, addReference);
        // The passage is looked up after the options are set, so the pane holds plain verses when
        // the button is clicked, and the options shape the quotation alone.
        LookUp(w, S("Быт 1:1-2"));

        QTest::mouseClick(Script(w)->viewport(), Qt::RightButton);

        QCOMPARE(Script(w)->Text(), quotation);
        QCOMPARE(Clipboard(), quotation);
        QCOMPARE(Script(w)->SelectionLength(), 0);
        // The quotation replaces the verses in the pane and takes the other layout with it,
        // without hanging indent and tab stops. This holds in the rows that keep the numbers as
        // well.
        VerifyParagraphs(Script(w), false);
        QVERIFY(w.Lookup().CanCopy());
    }

    void aPartialSelectionIsQuotedWithTheWholePassagesReference() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:1-3"));
        const int start = static_cast<int>(Script(w)->Text().indexOf(S("Земля же была")));
        // "Земля же была" is 5 + 1 + 2 + 1 + 4 = 13 characters. The guillemets close round this
        // part only, while the reference remains that of the whole passage on show, 1:1-3.
        Script(w)->SetSelection(start, 13);

        w.Lookup().CopyQuotation(Qt::RightButton);

        QCOMPARE(Script(w)->Text(), S("«Земля же была» Быт 1:1-3"));
        QCOMPARE(Clipboard(), S("«Земля же была» Быт 1:1-3"));
    }

    // A right click on a quotation already made copies it again as it is,
    // however often: shaped again it would lose its reference's digits and
    // be quoted twice.  A part of it selected is copied as it stands.
    void aSecondRightClickCopiesTheSameQuotation() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:1-2"));
        w.Lookup().CopyQuotation(Qt::RightButton);
        const QString quotation =
            S("«В начале сотворил Бог небо и землю. Земля же была безвидна и пуста, дней .» Быт 1:1-2");
        QCOMPARE(Clipboard(), quotation);

        for (int i = 0; i < 3; ++i) {
            // The clipboard is emptied before each click, so the text found afterwards was put
            // there by that click and is not left over from the one before.
            QGuiApplication::clipboard()->clear();
            w.Lookup().CopyQuotation(Qt::RightButton);
            QCOMPARE(Script(w)->Text(), quotation);
            QCOMPARE(Clipboard(), quotation);
            QCOMPARE(Script(w)->SelectionLength(), 0);
        }
        // Nine characters are the opening guillemet, "В", a blank and "начале". The part goes out
        // exactly so: no closing mark, no second opening one and no reference, and the pane then
        // shows just this part.
        Script(w)->SetSelection(0, 9);
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(Clipboard(), S("«В начале"));
        QCOMPARE(Script(w)->Text(), S("«В начале"));

        // The passage shown again is quoted afresh.
        LookUp(w, S("Быт 1:1"));
        // A new look-up ends the state in which a finished quotation is copied as it is. The verse
        // on show is shaped again, with its number dropped and quotes and reference added.
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(Clipboard(), S("«В начале сотворил Бог небо и землю.» Быт 1:1"));
    }

    void onlyTheRightButtonCopies_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("copies");
        QTest::newRow("left") << Qt::LeftButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
        QTest::newRow("right") << Qt::RightButton << true;
    }
    void onlyTheRightButtonCopies() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, copies);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:3"));

        // The position is the same for each button, near the corner of the pane, so the rows
        // differ in the button alone. Left and middle clicks must leave both the numbered verse
        // and the empty clipboard.
        QTest::mouseClick(Script(w)->viewport(), button, {}, QPoint(5, 5));

        const QString quotation = S("«И сказал Бог: да будет свет.» Быт 1:3");
        QCOMPARE(Script(w)->Text(), copies ? quotation : S("3\tИ сказал Бог: да будет свет."));
        QCOMPARE(Clipboard(), copies ? quotation : QString());
    }

    void nothingIsCopiedBeforeTheFirstLookUp() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // A Logo.pvr placed before the start becomes the start page. It is a document and not a
        // passage, so a right click on it copies nothing and leaves it on show.
        p.WriteText("Logo.pvr", "Oramiq\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QCOMPARE(Script(w)->Text(), S("Oramiq"));

        QTest::mouseClick(Script(w)->viewport(), Qt::RightButton);

        QCOMPARE(Script(w)->Text(), S("Oramiq"));
        QCOMPARE(Clipboard(), QString());
    }

    // ---- The look-up row ----

    void theLookUpRowShowsTheReferenceAndTheVersesStayInOrder() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        // A last verse below the first is raised to it.
        Type(Ref(w), S("Исх 2:20-5"));
        QCOMPARE(Book(w)->currentText(), S("Исход"));
        QCOMPARE(Chapter(w)->value(), 2);
        QCOMPARE(Verse1(w)->value(), 20);
        // The typed range 20-5 runs backwards. The last verse is raised to 20 and not lowered or
        // swapped, and the title shows the fields as they now stand, "2:20-20". Nothing is looked
        // up yet.
        QCOMPARE(Verse2(w)->value(), 20);
        QCOMPARE(w.windowTitle(), S("Исход 2:20-20"));

        // By hand: a lower first verse leaves the last alone, a higher one
        // takes it along, while it is being typed.
        Verse1(w)->setValue(3);
        // Lowering the first verse to 3 moves the lower bound of the last verse down with it but
        // leaves its value of 20. The bound is what keeps the two in order.
        QCOMPARE(Verse2(w)->value(), 20);
        QCOMPARE(Verse2(w)->minimum(), 3);
        Verse1(w)->selectAll();
        // The typed digits replace the selected number. Once the field reads 30 the lower bound of
        // the last verse is 30 too, and its value of 20 is pushed up, without waiting for Enter or
        // for the focus to leave.
        Type(Verse1(w), S("30"));
        QCOMPARE(Verse2(w)->value(), 30);

        // A look-up reads the row as the user left it.
        Book(w)->setCurrentIndex(0);
        Chapter(w)->setValue(1);
        // The first verse has to be set before the last. The bound is still 30 from the typing
        // above, so a 3 put into the last verse now would not be accepted; after the first verse
        // is 2 it is.
        Verse1(w)->setValue(2);
        Verse2(w)->setValue(3);
        w.Lookup().LookUp();
        QVERIFY(p.messages.empty());
        QCOMPARE(Ref(w)->text(), S("Быт 1:2-3"));
        QCOMPARE(Script(w)->Text(), S("2\tЗемля же была безвидна и пуста, дней 7.\n3\tИ сказал Бог: да будет свет."));
    }

    void anErrorEscapingAnActionIsShownAndEndsOnlyThatAction() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        bool after = false;
        // Guard runs the action, catches what it throws and shows the exception's text as an error
        // message. The rest of the action is given up, so the assignment after the throw must not
        // have run.
        w.Guard([&] {
            throw std::runtime_error("Диск недоступен");
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].isError);
        QCOMPARE(p.messages[0].text, S("Диск недоступен"));

        // The window goes on working.
        LookUp(w, S("Быт 1:1"));
        QCOMPARE(Script(w)->Text(), S("1\tВ начале сотворил Бог небо и землю."));
        // The count of one still stands for the thrown error. The look-up after it added no
        // message, so the failed action left nothing behind that disturbs the next.
        QCOMPARE(p.messages.size(), size_t{1});
    }

    // ---- Version menu ----

    void choosingAVersionResetsThePassageFields() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // Nothing on show and no search listed: everything starts afresh.
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        // The fonts are noted only after the first version was chosen, since a switch can change
        // them. They serve to show which parts the second version's font line leaves alone.
        const QFont refFont = Ref(w)->font();
        const QFont headFont = Head(w)->font();

        const int second = p.VersionIndex(kSecondVersionName);
        w.Lookup().SwitchVersion(second);

        QVERIFY(p.messages.empty());
        QCOMPARE(p.CurrentFileName(), std::string(kSecondVersionName));
        QCOMPARE(Script(w)->Text(), QString());
        QCOMPARE(FoundList(w)->model()->rowCount(), 0);
        QCOMPARE(Ref(w)->text(), QString());
        // Nothing was looked up before the switch, so there is no passage to carry over: the
        // reference is empty and the three number fields go back to 1.
        QCOMPARE(w.Lookup().CurrentReference(), std::string());
        QCOMPARE(Chapter(w)->value(), 1);
        QCOMPARE(Verse1(w)->value(), 1);
        QCOMPARE(Verse2(w)->value(), 1);
        QCOMPARE(BookNames(w), (QStringList{S("Матфея"), S("Марка"), S("Луки")}));
        QCOMPARE(VersionLabel(w)->text(), S("Второй перевод"));
        QCOMPARE(CheckedVersionItem(w), second);
        // An empty reference names no book.
        QCOMPARE(w.windowTitle(), S(" 1:1"));
        QCOMPARE(Head(w)->text(), S(" 1:1"));
        QCOMPARE(ApplicationTitle(), S(" 1:1 - Oramiq"));

        // The version's own font: name and size for the pane, the name alone
        // for the look-up and search fields, nothing for the header.
        QCOMPARE(Script(w)->font().family(), S("Courier New"));
        QCOMPARE(Script(w)->font().pointSize(), 14);
        // The default character format is checked beside the widget's font, because text put into
        // the pane takes its look from that format. If only one of them followed the version, the
        // pane and its text would disagree.
        QCOMPARE(Script(w)->DefaultCharFormat().fontFamilies().toStringList().value(0), S("Courier New"));
        QCOMPARE(Script(w)->DefaultCharFormat().fontPointSize(), 14.0);
        // The type of the list is written out because the helpers return pointers to different
        // widget classes, from which the loop could not deduce a common one.
        for (QWidget* field :
             std::initializer_list<QWidget*>{Book(w), Chapter(w), Verse1(w), Verse2(w), Ref(w), SearchStr(w)})
            QCOMPARE(field->font().family(), S("Courier New"));
        // The fields take the version's font name but keep their own size, so a version set in 14
        // points does not make the look-up row grow.
        QCOMPARE(Ref(w)->font().pointSizeF(), refFont.pointSizeF());
        QCOMPARE(Head(w)->font(), headFont);

        // Back to a version without a font line: the settings' font.
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        // A version without a font line must not inherit the font of the one before. Both name and
        // size return to the settings' default font.
        QCOMPARE(Script(w)->font().family(), ToQt(p.wide().DefaultFont.Name));
        QCOMPARE(Script(w)->font().pointSize(), p.wide().DefaultFont.Size);
        QCOMPARE(Ref(w)->font().family(), ToQt(p.wide().DefaultFont.Name));
    }

    void choosingAVersionShowsThePassageAndTheSearchAgain_data() {
        // Another version with the same books, one with other abbreviations
        // but as many books, and one with other books.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QStringList>("hits");
        // Same book names and abbreviations as the first version, so a reference is carried over
        // letter for letter. The word "небо" stands in 1:1 and 2:1 here, which gives the two hits
        // the first row expects.
        const char* same =
            "#TITLE=Третий перевод,\n#1=Бытие,Быт\n#2=Исход,Исх\n<1>1\n1\tВначале Бог создал небо.\n"
            "2\tЗемля была пуста.\n3\tБог сказал: да будет свет.\n<2>1\n1\tИмена: небо.\n";
        // Two books are declared but only the first has a chapter. This makes the difference
        // between a version that has the book but not the place, and one that lacks the book
        // altogether.
        const char* english =
            "#TITLE=English,\n#1=Genesis,Gen\n#2=Exodus,Exo\n<1>1\n1\tIn the beginning.\n2\tThe earth.\n"
            "3\tLight.\n";
        QTest::newRow("same abbreviation")
            << S(same) << S("Быт 1:2-3") << S("Быт 1:2-3") << S("Бытие 1:2-3")
            << S("2\tЗемля была пуста.\n3\tБог сказал: да будет свет.") << QStringList{S("Быт 1:1"), S("Исх 1:1")};
        QTest::newRow("the same book in English") << S(english) << S("Быт 1:3") << S("Gen 1:3") << S("Genesis 1:3")
                                                  << S("3\tLight.") << QStringList{S("Не найдено")};
        // The book exists, so the reference is put into the new version's names, "Exo 1:1", and
        // the pane says that the version has no such place. No message box appears for it.
        QTest::newRow("no such chapter") << S(english) << S("Исх 1:1") << S("Exo 1:1") << S("Exodus 1:1")
                                         << S("В переводе «English» нет места Exo 1:1.")
                                         << QStringList{S("Не найдено")};
        // The second version has as many or more books but no Исход. There is no new name to
        // translate into, so the reference and the title keep the old ones and the pane names the
        // missing book.
        QTest::newRow("no such book") << S(kSecondVersion) << S("Исх 1:1") << S("Исх 1:1") << S("Исход 1:1")
                                      << S("В переводе «Второй перевод» нет книги «Исход».")
                                      << QStringList{S("Не найдено")};
    }

    void choosingAVersionShowsThePassageAndTheSearchAgain() {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        QFETCH(QString, reference);
        QFETCH(QString, title);
        QFETCH(QString, pane);
        QFETCH(QStringList, hits);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText("other.txn", version.toStdString());
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        LookUp(w, shown);
        SearchStr(w)->setText(S("небо"));
        w.Search().Search();
        // The field is edited but not searched. After the switch the hits must be those of "небо",
        // the phrase last searched, and not of the words now standing in the field.
        SearchStr(w)->setText(S("edited, not searched"));

        w.Lookup().SwitchVersion(p.VersionIndex("other.txn"));

        QVERIFY(p.messages.empty());
        QCOMPARE(p.CurrentFileName(), std::string("other.txn"));
        QCOMPARE(Ref(w)->text(), reference);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), reference);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(Script(w)->Text(), pane);
        QCOMPARE(Entries(FoundList(w)), hits);
        // A real hit holds a colon, the line "Не найдено" does not. The form "стиха" fits because
        // the one row with hits has two of them.
        QCOMPARE(FoundCount(w)->text(),
                 hits.front().contains(':') ? QString("%1 стиха").arg(hits.size()) : S("0 стихов"));
    }

    void switchingToAnotherNumberingKeepsThePassageAndEveryPassageOfAList() {
        Program p;
        // The two files follow different numberings, and each verse's text names its own numbering
        // and place. The pane thus shows directly which verse was fetched and not only what the
        // reference says.
        p.WriteText("ru.txn", testing::NumberedVersionText("Русский", "Synodal", testing::kRussianBooks));
        p.WriteText("en.txn", testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks));
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        const int ru = p.VersionIndex("ru.txn"), en = p.VersionIndex("en.txn");
        w.Lookup().SwitchVersion(ru);
        LookUp(w, S("Пс 22:1-2"));
        QCOMPARE(Script(w)->Text(), S("1\tSynodal Ps 22:1\n2\tSynodal Ps 22:2"));

        // The shepherd psalm is Psalm 23 in the English numbering.
        w.Lookup().SwitchVersion(en);
        QVERIFY(p.messages.empty());
        QCOMPARE(Ref(w)->text(), S("Ps 23:1-2"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ps 23:1-2"));
        QCOMPARE(w.windowTitle(), S("Psalms 23:1-2"));
        QCOMPARE(Chapter(w)->value(), 23);
        QCOMPARE(Script(w)->Text(), S("1\tKJV Ps 23:1\n2\tKJV Ps 23:2"));
        w.Lookup().SwitchVersion(ru);
        // Switching back gives the reference the passage had at first, so the change of numbering
        // can be undone without drifting by a chapter.
        QCOMPARE(Ref(w)->text(), S("Пс 22:1-2"));

        // A list keeps every passage.
        LookUp(w, S("Рим 8:28; Пс 50:3"));
        w.Lookup().SwitchVersion(en);
        // Each passage is converted by itself. Romans is numbered alike in both; in the psalm the
        // chapter moves from 50 to 51 and the verse from 3 to 1, because the Synodal text counts
        // the psalm's title as its first two verses.
        QCOMPARE(Ref(w)->text(), S("Rom 8:28; Ps 51:1"));
        QCOMPARE(Script(w)->Text(), S("Rom 8:28\n28\tKJV Rom 8:28\nPs 51:1\n1\tKJV Ps 51:1"));

        // Part of a verse: one line says so.
        w.Lookup().SwitchVersion(ru);
        // In the Synodal numbering the letter has a verse 15; in the KJV its words are the end of
        // verse 14. The whole of verse 14 is shown, and a line under it tells that the place asked
        // for is only a part.
        LookUp(w, S("3Ин 1:15"));
        w.Lookup().SwitchVersion(en);
        QCOMPARE(Ref(w)->text(), S("3John 1:14"));
        QCOMPARE(Script(w)->Text(), S("14\tKJV 3John 1:14\nВ переводе «English» это место — часть показанного стиха: "
                                      "нумерация стихов различается."));
    }

    void twoNumbersOfAPsalmReadAsTheNumberingTheSettingsName() {
        // The English chapters fit the KJV; the settings name the Synodal for it.
        Program p;
        p.WriteText("en.txn", testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks));
        // The setting is written before the start as raw bytes with the line ends of an INI file.
        // Its value pairs a version's file name with a numbering, which then takes precedence over
        // the one the file's chapters would suggest.
        p.WriteBytes("pelvar.ini", "[Text]\r\nNumbering=en.txn=Synodal\r\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("en.txn"));
        // Of the two numbers the one that belongs to the version's numbering is used. The settings
        // say Synodal, so both "22 (23)" here and "23 (22)" below lead to 22, whichever number
        // stands first.
        LookUp(w, S("Пс 22 (23):1"));
        QCOMPARE(Ref(w)->text(), S("Ps 22:1"));
        QCOMPARE(Script(w)->Text(), S("1\tKJV Ps 22:1"));
        QGuiApplication::clipboard()->setText(S("см. Psalm 23 (22):1"));
        w.Lookup().PasteAndLookUp();
        QCOMPARE(Ref(w)->text(), S("Ps 22:1"));
        QVERIFY(p.messages.empty());
    }

    void aVersionRemovedAfterTheScanLeavesTheOneInUse() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        const int first = p.VersionIndex(kFirstVersionName);
        w.Lookup().SwitchVersion(first);
        LookUp(w, S("Быт 1:1"));
        // The file goes after the catalogue was read, so the menu still lists it and VersionIndex
        // still finds it. The fault shows only when the version is opened.
        p.Remove(kSecondVersionName);

        w.Lookup().SwitchVersion(p.VersionIndex(kSecondVersionName));

        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].isError);
        // A failed switch must leave the version in use whole: file, label, check mark and book
        // list still belong to the first one, and the look-up and the search below go on in it.
        QCOMPARE(p.CurrentFileName(), std::string(kFirstVersionName));
        QCOMPARE(VersionLabel(w)->text(), S("Учебный перевод"));
        QCOMPARE(CheckedVersionItem(w), first);
        QCOMPARE(BookNames(w), (QStringList{S("Бытие"), S("Исход")}));
        LookUp(w, S("Исх 1:1"));
        QCOMPARE(Script(w)->Text(), S("1\tВот имена: аааа и ба."));
        SearchStr(w)->setText(S("небо"));
        w.Search().Search();
        QCOMPARE(Entries(FoundList(w)), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));
        // Still the single error of the failed switch: neither the look-up nor the search that
        // followed reported anything.
        QCOMPARE(p.messages.size(), size_t{1});
    }

    void aFontLineWithABadSizeSwitchesWithoutTheFont() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // The size in the font line is a word and not a number. The rest of the file is good, so
        // the version can be used without its font.
        p.WriteText("third.txn", "#TITLE=Третий перевод,\n#Font=Arial,большой\n#1=Луки,Лк\n<1>1\n1\tТекст Луки.\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        const QFont scriptFont = Script(w)->font();
        const QFont refFont = Ref(w)->font();

        w.Lookup().SwitchVersion(p.VersionIndex("third.txn"));

        // Unlike a file that cannot be opened, a bad font line does not stop the switch. The error
        // is reported once, the version, its label and its books change, and the fonts stay as
        // they were.
        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].isError);
        QCOMPARE(p.CurrentFileName(), std::string("third.txn"));
        QCOMPARE(VersionLabel(w)->text(), S("Третий перевод"));
        QCOMPARE(BookNames(w), QStringList{S("Луки")});
        QCOMPARE(Script(w)->font(), scriptFont);
        QCOMPARE(Ref(w)->font(), refFont);
        LookUp(w, S("Лк 1:1"));
        QCOMPARE(Script(w)->Text(), S("1\tТекст Луки."));
    }

    // ---- Keyboard ----

    void tabWalksTheWindowRowByRowAndEveryStopHasAName() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        // The order wanted for Tab: the look-up row, the search row, the pane and the hit list,
        // the bar with the version, and the images of the header last. The list is also used below
        // to decide which control a focused widget belongs to.
        const QList<QWidget*> rows{Book(w),         Chapter(w),   Verse1(w),    Verse2(w),       Ref(w),
                                   FindBtn(w),      SearchStr(w), SearchBtn(w), Script(w),       FoundList(w),
                                   VersionLabel(w), ConfigImg(w), HelpImg(w),   OnTopPressed(w), MinImg(w),
                                   RollUpImg(w),    CloseImg(w)};
        // The control a focused widget belongs to (a number field's own line).
        const auto control = [&rows](QWidget* focused) {
            // Climbs from the focused widget through its parents to the first one in the list,
            // since the focus may sit in an inner part of a control. A widget outside the list is
            // returned as it is, so a stray stop shows up as a difference in the walk.
            for (QWidget* c = focused; c != nullptr; c = c->parentWidget())
                if (rows.contains(c)) return c;
            return focused;
        };

        QCOMPARE(QApplication::focusWidget(), Book(w));  // the window starts in the look-up row
        QList<QWidget*> walked{control(QApplication::focusWidget())};
        for (int i = 0; i < rows.size(); ++i) {
            // The key goes to whatever has the focus at that moment, as a real one would.
            // Seventeen presses for seventeen stops bring the walk round to where it began, so the
            // book list appears at both ends.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << control(QApplication::focusWidget());
        }
        QCOMPARE(walked, rows + QList<QWidget*>{Book(w)});
        // Shift+Tab walks back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(control(QApplication::focusWidget()), CloseImg(w));

        // Every control that takes the focus, or the control it belongs to,
        // has a name a screen reader says.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            // Widgets that Tab does not reach, or that are hidden inside the window, are left out.
            // The others need a name, their own or that of the control round them, and must belong
            // to a control of the list, so a new control has to be added there.
            if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisibleTo(&w)) continue;
            QVERIFY2(!control(c)->accessibleName().isEmpty(), c->metaObject()->className());
            QVERIFY2(rows.contains(control(c)), c->metaObject()->className());
        }
        QVERIFY(p.messages.empty());
    }

    void spaceOrEnterPressesTheFocusedButton() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        Retype(Ref(w), S("Быт 1:3"));

        QTest::keyClick(FindBtn(w), Qt::Key_Space);
        QCOMPARE(Paragraphs(Script(w)), QStringList{S("3\tИ сказал Бог: да будет свет.")});

        SearchStr(w)->setText(S("небо"));
        QTest::keyClick(SearchBtn(w), Qt::Key_Return);
        QCOMPARE(Entries(FoundList(w)), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));

        QTest::keyClick(ConfigImg(w), Qt::Key_Space);
        QVERIFY(p.dialog().isVisible());

        // The state is read before the key press and its reverse expected after it, so the check
        // holds whichever way the option starts. The button's own look has to follow as well.
        const bool onTop = w.Chrome().StayOnTop();
        QTest::keyClick(OnTopPressed(w), Qt::Key_Space);
        QCOMPARE(w.Chrome().StayOnTop(), !onTop);
        QCOMPARE(OnTopPressed(w)->Checked(), !onTop);

        // The version bar opens its menu.
        QTest::keyClick(VersionLabel(w), Qt::Key_Return);
        // The check is repeated until it holds or the time runs out, because the menu need not be
        // on screen when the key press returns. It is hidden afterwards, as an open popup takes
        // the input.
        QTRY_VERIFY(BibleVersionPopUp(w)->isVisible());
        BibleVersionPopUp(w)->hide();
    }

    void enterInTheChapterOrAVerseLooksUp_data() {
        QTest::addColumn<int>("field");
        QTest::newRow("Chapter") << 0;
        QTest::newRow("Verse1") << 1;
        QTest::newRow("Verse2") << 2;
    }
    void enterInTheChapterOrAVerseLooksUp() {
        QFETCH(int, field);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:1"));
        SpinEdit* const fields[] = {Chapter(w), Verse1(w), Verse2(w)};
        // One new value for each field, in the order Chapter, Verse1, Verse2; the row's number
        // picks the field, the value and the results below.
        const int typed[] = {2, 2, 3};
        SpinEdit* number = fields[field];
        number->setFocus();
        number->setValue(typed[field]);

        PressEnter(number);

        const QStringList shown[] = {
            {S("1\tИ совершены небо и земля.")},
            {S("2\tЗемля же была безвидна и пуста, дней 7.")},
            {S("1\tВ начале сотворил Бог небо и землю."), S("2\tЗемля же была безвидна и пуста, дней 7."),
             S("3\tИ сказал Бог: да будет свет.")}};
        // Starting from "Быт 1:1", chapter 2 gives "2:1". A first verse of 2 takes the last verse
        // along and gives the single verse "1:2". A last verse of 3 leaves the first alone and
        // gives the range "1:1-3".
        const QString refs[] = {S("Быт 2:1"), S("Быт 1:2"), S("Быт 1:1-3")};
        QCOMPARE(Paragraphs(Script(w)), shown[field]);
        QCOMPARE(Ref(w)->text(), refs[field]);
        QVERIFY(p.messages.empty());
    }

    // ---- F5 ----

    void rescanWithTheDefaultVersionOptionChoosesItAgain_data() {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("addedTitle");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("title");
        QTest::newRow("a new version is the default")
            << S("fourth.txn") << S("Новый перевод") << QString() << S("Новый перевод");
        // The title looked for belongs to the version that is removed, so after the rescan nothing
        // bears it and the first version in the list is opened.
        QTest::newRow("the default was removed")
            << QString() << QString() << S(kSecondVersionName) << S("Второй перевод");
        // The added file has the same title as one already there. The later of the two in the list
        // is the one chosen.
        QTest::newRow("two versions bear the title")
            << S("fifth.txn") << S("Второй перевод") << QString() << S("Второй перевод");
    }
    void rescanWithTheDefaultVersionOptionChoosesItAgain() {
        QFETCH(QString, added);
        QFETCH(QString, addedTitle);
        QFETCH(QString, removed);
        QFETCH(QString, title);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        LookUp(w, S("Быт 1:1"));
        // The option and the title are set while the first version is in use, and the files change
        // only then. The rescan has to act on the new settings and the new files together.
        p.dialog().SetOption(&Options::LoadDefaultText, true);
        p.wide().Settings.SetTitle(FromQtLossy(title));
        if (!added.isEmpty())
            p.WriteText(added.toStdString(),
                        ("#TITLE=" + addedTitle + ",\n#1=Иуды,Иуд\n<1>1\n1\tИуда.\n").toStdString());
        if (!removed.isEmpty()) p.Remove(removed.toStdString());

        w.Lookup().RescanVersions();

        QVERIFY(p.messages.empty());
        // The last version bearing the title, else the first one.
        int expected = 0;
        // The index is worked out from the list as it is after the rescan, since an added or
        // removed file can shift the places. Going on to the end without a break keeps the last
        // version with the title, and zero remains when there is none.
        for (size_t i = 0; i < w.Lookup().Versions().size(); ++i)
            if (ToQt(w.Lookup().Versions()[i].Title) == title) expected = static_cast<int>(i);
        QCOMPARE(VersionItems(w).size(), static_cast<qsizetype>(w.Lookup().Versions().size()));
        QCOMPARE(p.CurrentFileName(), w.Lookup().Versions()[static_cast<size_t>(expected)].FileName.string());
        QCOMPARE(VersionLabel(w)->text(), ToQt(w.Lookup().Versions()[static_cast<size_t>(expected)].Title));
        QCOMPARE(CheckedVersionItem(w), expected);
        // The passage on show is looked up in the version chosen.
        QCOMPARE(Ref(w)->text(), S("Быт 1:1"));
        const QString versionTitle = ToQt(w.Lookup().Versions()[static_cast<size_t>(expected)].Title);
        // Only the first version has Бытие. When one of the others is chosen the reference stays
        // in the field and the pane says that the book is missing, without a message box.
        QCOMPARE(Script(w)->Text(), p.CurrentFileName() == kFirstVersionName
                                        ? S("1\tВ начале сотворил Бог небо и землю.")
                                        : S("В переводе «") + versionTitle + S("» нет книги «Бытие»."));
    }

    void rescanWithoutTheDefaultVersionOptionKeepsTheOneInUse() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex(kSecondVersionName));
        LookUp(w, S("Мф 1:1"));
        const QFont scriptFont = Script(w)->font();
        p.WriteText("fourth.txn", "#TITLE=Новый перевод,\n#1=Иуды,Иуд\n<1>1\n1\tИуда.\n");

        w.Lookup().RescanVersions();

        QVERIFY2(p.messages.empty(), qPrintable(p.messages.empty() ? QString() : p.messages[0].text));
        QStringList captions;
        for (const QAction* item : VersionItems(w)) captions << item->text();
        // The captions are sorted before they are compared, so this checks which versions the menu
        // lists and not the order in which it lists them.
        captions.sort();
        QCOMPARE(captions, (QStringList{S("Второй перевод"), S("Новый перевод"), S("Учебный перевод")}));
        QCOMPARE(p.CurrentFileName(), std::string(kSecondVersionName));
        QCOMPARE(VersionLabel(w)->text(), S("Второй перевод"));
        // The place is asked again after the rescan. The added file may have moved the version in
        // use, and the check mark has to move with it.
        QCOMPARE(CheckedVersionItem(w), p.VersionIndex(kSecondVersionName));
        QCOMPARE(BookNames(w), (QStringList{S("Матфея"), S("Марка"), S("Луки")}));
        QCOMPARE(Script(w)->font(), scriptFont);
        QCOMPARE(Script(w)->Text(), S("1\tРодословие Иисуса Христа."));
        QCOMPARE(Ref(w)->text(), S("Мф 1:1"));
    }

    void aRescanWithoutTheVersionInUseSaysSoAndOpensTheNextOne() {
        Program p;
        const std::string first(kFirstVersion);
        // Gives the text of the first version another title: everything from the first comma on is
        // kept, and the comma is the one that ends the title. The three files thus have the same
        // books and verses, and a passage can be carried to any of them.
        const auto titled = [&first](const char* title) {
            return "#TITLE=" + std::string(title) + first.substr(first.find(','));
        };
        p.WriteText("a.txn", titled("Первый"));
        p.WriteText("b.txn", titled("Второй"));
        p.WriteText("c.txn", titled("Третий"));
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("b.txn"));
        LookUp(w, S("Быт 1:3"));
        // A copy and not a reference, because the rescan replaces the list and the neighbour of
        // the removed version has to be known as it was before.
        const std::vector<VersionEntry> before = w.Lookup().Versions();
        const auto at = [&before](const char* name) {
            return static_cast<int>(std::find_if(before.begin(), before.end(),
                                                 [name](const VersionEntry& v) { return v.FileName == name; }) -
                                    before.begin());
        };
        // The one after "b.txn" in the menu, or before it when it was last.
        const int b = at("b.txn");
        // When "b.txn" is last there is no next version and the one before it is expected. With
        // three files that one exists, so b - 1 stays in range.
        const std::string next =
            b + 1 < static_cast<int>(before.size()) ? before[b + 1].FileName.string() : before[b - 1].FileName.string();
        const QString nextTitle = ToQt(before[static_cast<size_t>(at(next.c_str()))].Title);
        p.Remove("b.txn");

        w.Lookup().RescanVersions();

        QCOMPARE(p.messages.size(), size_t{1});
        // The change of version is told as a piece of news and not as an error. The message names
        // the title and the file that went, and the title of the version opened instead.
        QVERIFY(!p.messages[0].isError);
        const QString said = p.messages[0].text;
        QVERIFY2(
            said.contains(S("«Второй»")) && said.contains(S("b.txn")) && said.contains(S("«") + nextTitle + S("»")),
            qPrintable(said));
        QCOMPARE(p.CurrentFileName(), next);
        QCOMPARE(VersionLabel(w)->text(), nextTitle);
        QCOMPARE(CheckedVersionItem(w), p.VersionIndex(next));
        QCOMPARE(Ref(w)->text(), S("Быт 1:3"));
        // The passage is carried over to the version opened in its place, so the user loses the
        // version but not the verse.
        QCOMPARE(Script(w)->Text(), S("3\tИ сказал Бог: да будет свет."));
    }

    void aRescanThatFindsNothingKeepsTheCatalogue() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        const std::string inUse = p.CurrentFileName();
        p.Remove(kFirstVersionName);
        p.Remove(kSecondVersionName);

        w.Lookup().RescanVersions();

        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(p.messages[0].text, S("Не найдено ни одного текста!"));
        QCOMPARE(p.messages[0].caption, ApplicationTitle());
        QVERIFY(!p.messages[0].isError);
        // A rescan that finds no file reports it and gives up: the list, the menu and the version
        // in use stay as they were, although both files are gone from the disk. Emptying them
        // would leave the window without a version.
        QCOMPARE(w.Lookup().Versions().size(), size_t{2});
        QCOMPARE(VersionItems(w).size(), qsizetype{2});
        QCOMPARE(p.CurrentFileName(), inUse);
    }

    void aVersionFileInUtf8IsNamedAndLeftOut() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // WriteBytes puts the text on disk without conversion, so the file stays UTF-8. It is left
        // out of the list with one message that names its full path, the encoding it has, the one
        // that is needed and the tool that imports it.
        p.WriteBytes("utf8.txn", kSecondVersion);  // as a Linux editor saves it
        QVERIFY(p.Start());
        QCOMPARE(p.window().Lookup().Versions().size(), size_t{1});
        QCOMPARE(p.CurrentFileName(), std::string(kFirstVersionName));
        QCOMPARE(p.messages.size(), size_t{1});
        const QString text = p.messages[0].text;
        QVERIFY2(text.contains(PathToQt(p.PathOf("utf8.txn"))), qPrintable(text));
        QVERIFY2(text.contains("UTF-8") && text.contains("Windows-1251"), qPrintable(text));
        QVERIFY2(text.contains("oramiq-import --from-text"), qPrintable(text));
        QVERIFY(!text.contains('\n'));

        // Only UTF-8 files: the message names them, and there is no text.
        Program only;
        only.WriteBytes("utf8.txn", kSecondVersion);
        // Without a usable version the start fails. The message about the UTF-8 file comes first
        // and the one about finding no text second, so the user reads the cause before the result.
        QVERIFY(!only.Start());
        QCOMPARE(only.messages.size(), size_t{2});
        QVERIFY(only.messages[0].text.contains("utf8.txn"));
        QCOMPARE(only.messages[1].text, S("Не найдено ни одного текста!"));
    }

    void theDialogsVersionListIsFilledAtTheFirstOpeningOnly() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // The dialog's list is empty until the dialog is opened for the first time; the version
        // menu does not wait for that.
        QCOMPARE(Versions(p.dialog())->EntryCount(), 0);

        w.ToggleSettingsDialog();
        QStringList titles;
        for (const VersionEntry& v : w.Lookup().Versions()) titles << ToQt(v.Title);
        QStringList listed;
        for (int i = 0; i < Versions(p.dialog())->EntryCount(); ++i) listed << Versions(p.dialog())->EntryText(i);
        QCOMPARE(listed, titles);
        // The same call closes the dialog again, so that the opening after the rescan is a second
        // one.
        w.ToggleSettingsDialog();
        QVERIFY(!p.dialog().isVisible());

        p.WriteText("fourth.txn", "#TITLE=Новый перевод,\n#1=Иуды,Иуд\n<1>1\n1\tИуда.\n");
        w.Lookup().RescanVersions();
        w.ToggleSettingsDialog();

        QCOMPARE(VersionItems(w).size(), qsizetype{3});
        // The menu has the third version and the dialog's list still has two entries: it is filled
        // at the first opening and not refreshed by a rescan or by opening the dialog again.
        QCOMPARE(Versions(p.dialog())->EntryCount(), 2);
    }

    // ---- Chrome ----

    void rollingUpAndBackRestoresTheExactHeights() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.resize(600, 400);
        Script(w)->resize(Script(w)->width(), Script(w)->height() - 7);  // heights that no layout would give
        // The heights are noted after the pane was made 7 pixels lower by hand. Computing the
        // layout anew on rolling down would give another height, so the comparison passes only if
        // the heights themselves were remembered.
        const int height = w.height(), scriptHeight = Script(w)->height(), listHeight = FoundList(w)->height();

        QTest::mouseDClick(Head(w), Qt::LeftButton);

        QVERIFY(w.Chrome().IsRolledUp());
        QCOMPARE(w.height(), 22);
        // The lower limit of the height has to come down with the window; at its usual 280 the
        // window could not shrink to the 22 pixels of the header. It is back at 280 after rolling
        // down.
        QCOMPARE(w.minimumHeight(), 22);
        QCOMPARE(w.width(), 600);
        for (QWidget* body :
             std::initializer_list<QWidget*>{Book(w), Chapter(w), Verse1(w), Verse2(w), Ref(w), Script(w)}) {
            QVERIFY(body->isHidden());
            // The controls of the body are disabled as well as hidden, so neither focus nor key
            // can reach them while the window is rolled up. The bar at the bottom is checked for
            // being hidden only.
            QVERIFY(!body->isEnabled());
        }
        for (QWidget* bar :
             std::initializer_list<QWidget*>{ResizeGrip(w), VersionLeft(w), VersionRight(w), VersionCenter(w),
                                             VersionLabel(w), ConfigImg(w), HelpImg(w)})
            QVERIFY(bar->isHidden());
        for (QWidget* header :
             std::initializer_list<QWidget*>{Head(w), OnTopPressed(w), MinImg(w), RollUpImg(w), CloseImg(w)})
            QVERIFY(!header->isHidden());

        // Rolled up by a double click on the title, down by a click on the image: both ways lead
        // to the same switch, so either can undo the other.
        QTest::mouseClick(RollUpImg(w), Qt::LeftButton);

        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.minimumHeight(), 280);
        QCOMPARE(w.height(), height);
        QCOMPARE(Script(w)->height(), scriptHeight);
        QCOMPARE(FoundList(w)->height(), listHeight);
        for (QWidget* body :
             std::initializer_list<QWidget*>{Book(w), Chapter(w), Verse1(w), Verse2(w), Ref(w), Script(w)}) {
            QVERIFY(!body->isHidden());
            QVERIFY(body->isEnabled());
        }
        QVERIFY(!VersionLabel(w)->isHidden());
        QVERIFY(!ResizeGrip(w)->isHidden());
    }

    // Clicks given to the window, as the user's reach it: Qt hands each to
    // the control under the pointer.
    void rolledUpTheHeaderImagesAndTheRightOfTheHeaderStayUsable() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // The clicks below go to the native window and not to a widget, so it has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(560, 340);
        const int height = w.height();
        auto clickAt = [&](QPoint at) { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at); };
        auto center = [](const QWidget* control) { return control->geometry().center(); };

        w.Chrome().ToggleRollUp();
        QVERIFY(w.Chrome().IsRolledUp());

        // Every point of the header belongs to the header's own controls.
        for (int x = 0; x < w.width(); x += 5) {
            for (int y = 0; y < 22; y += 3) {
                // childAt finds the topmost visible child at a point. The header is probed in
                // steps of 5 by 3 pixels, so a control of the body that was not put away would be
                // found lying over the header and catching its clicks.
                QWidget* under = w.childAt(x, y);
                QVERIFY2(under == nullptr || under == Background(w) || under == HeaderStrip(w) || under == Head(w) ||
                             under == OnTopPressed(w) || under == MinImg(w) || under == RollUpImg(w) ||
                             under == CloseImg(w),
                         qPrintable(QString("%1,%2 is under %3").arg(x).arg(y).arg(under->metaObject()->className())));
            }
        }
        // The right of the header still rolls down on a double click.
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(w.width() - 80, 11));
        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.height(), height);

        w.Chrome().ToggleRollUp();
        clickAt(center(RollUpImg(w)));
        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.height(), height);

        w.Chrome().ToggleRollUp();
        // The window is still rolled up here, as it is for the click on the hide image after it.
        // The pin starts pressed, so one click releases it.
        clickAt(center(OnTopPressed(w)));
        QVERIFY(!w.Chrome().StayOnTop());
        clickAt(center(MinImg(w)));
        QVERIFY(OutOfSight(w));
        // The hide image has just put the window out of sight. It has to be brought back and on
        // screen before the last click, which needs a window to land on.
        w.Tray().ToggleShown();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        clickAt(center(CloseImg(w)));
        QCOMPARE(ended.count(), 1);
    }

    void thePinTogglesStayOnTopAndSavesNothing() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QVERIFY(w.Chrome().StayOnTop());
        // The settings file is taken whole, byte for byte, so the comparison at the end would
        // notice any write caused by the pin and not just one to its own option.
        const std::string settings = p.SettingsBytes();
        // The pin looks pressed while the window stays on top.
        const auto pinShows = [&w](const QPixmap& picture) {
            // The pictures are compared as images, because QImage can be compared by its pixels
            // and QPixmap has no such comparison.
            return OnTopPressed(w)->Pixmap().toImage() == picture.toImage();
        };
        QVERIFY(pinShows(PinButtonOn()));

        QTest::mouseClick(OnTopPressed(w), Qt::LeftButton);
        QVERIFY(!w.Chrome().StayOnTop());
        QVERIFY(pinShows(PinButton()));
        // In Qt a change of a window's flags can hide it, so the window must still be in sight
        // after the pin was released.
        QVERIFY(w.isVisible());
        QTest::mouseClick(OnTopPressed(w), Qt::LeftButton);
        QVERIFY(w.Chrome().StayOnTop());
        QVERIFY(pinShows(PinButtonOn()));

        // The pin changes the window for this session only. The option in the dialog keeps its
        // value, and after two clicks the settings are untouched.
        QVERIFY(p.dialog().Options().AlwaysOnTop);
        QCOMPARE(p.SettingsBytes(), settings);
    }

    void theHideImageAndTheTrayItemHideAndShowTheWindowOnly() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.ToggleSettingsDialog();

        QTest::mouseClick(MinImg(w), Qt::LeftButton);
        QVERIFY(OutOfSight(w));
        // Dialog and main window go their own ways: hiding the one leaves the other open, and so
        // does bringing it back from the tray.
        QVERIFY(p.dialog().isVisible());

        HideRestore(w)->trigger();
        QVERIFY(w.Tray().InSight());
        QVERIFY(p.dialog().isVisible());
    }

    void escHidesTheMainWindowOnly() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.ToggleSettingsDialog();

        // The key is sent to a control inside the dialog, so the dialog closes and the main window
        // stays. Below, with the dialog open again, the key sent to the reference field does the
        // reverse.
        QTest::keyClick(Versions(p.dialog()), Qt::Key_Escape);
        QVERIFY(w.Tray().InSight());
        QVERIFY(!p.dialog().isVisible());  // Esc closes the dialog it is typed in
        w.ToggleSettingsDialog();

        QTest::keyClick(Ref(w), Qt::Key_Escape);
        QVERIFY(OutOfSight(w));
        QVERIFY(p.dialog().isVisible());
    }

    void theCloseImageSavesOptionsAndPlacementAndEnds() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        // An option, the position and the size are changed before closing, so that finding them in
        // the settings afterwards proves they were written by the close and were not there
        // already.
        p.dialog().SetOption(&Options::NoNums, false);
        w.move(123, 45);
        w.resize(500, 300);

        QTest::mouseClick(CloseImg(w), Qt::LeftButton);

        QCOMPARE(ended.count(), 1);
        QVERIFY(!p.StoredOptions().NoNums);
        // The placement holds left, top, width and height in this order.
        QCOMPARE(p.StoredPlacement(), (WindowPlacement{123, 45, 500, 300}));
    }

    void theTrayMenuEndsWithoutSavingThePlacement() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        w.move(123, 45);

        CloseMenu(w)->trigger();

        QCOMPARE(ended.count(), 1);
        // The tray's item ends the program too, but none of the four keys of the placement may be
        // in the settings, although the window was moved.
        for (const char* key : {"XPos", "YPos", "Width", "Height"}) QVERIFY(!p.SettingsHold("Window", key));
    }

    void aSystemCloseDoesNotEndTheProgram() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        const std::string settings = p.SettingsBytes();

        // close() returns false when the window refuses the close event. Events still waiting are
        // then handled, so a request to end that was only queued would be counted as well.
        QVERIFY(!w.close());
        QCoreApplication::processEvents();

        QCOMPARE(ended.count(), 0);
        // The window is put away as the hide image does it, and the program goes on in the tray.
        // Neither options nor placement are saved on this way.
        QVERIFY(OutOfSight(w));
        QCOMPARE(p.SettingsBytes(), settings);
    }

    void theGripResizesWithinTheLimits() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QCOMPARE(w.size(), QSize(480, 280));
        QWidget* grip = ResizeGrip(w);

        SendMouse(grip, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(w.Chrome().IsGripDragging());
        // Mouse positions are relative to the grip. It was pressed at its corner, so a move to 50,
        // 30 adds just that: 480 by 280 becomes 530 by 310, and the grip follows to 7 pixels from
        // the new corner.
        SendMouse(grip, QEvent::MouseMove, {50, 30}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(530, 310));
        QCOMPARE(grip->pos(), QPoint(w.width() - 7, w.height() - 7));
        // The grip has moved with the corner: the next position is relative to it.
        SendMouse(grip, QEvent::MouseMove, {10, -10}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(540, 300));
        // The move asks for 240 by 0. Each side stops at its own lower limit, which gives 480 by
        // 280, and the next move of 20, 20 counts from there and not from the size that was asked
        // for.
        SendMouse(grip, QEvent::MouseMove, {-300, -300}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(480, 280));
        SendMouse(grip, QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(500, 300));
        SendMouse(grip, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);

        QVERIFY(!w.Chrome().IsGripDragging());
        // The event still claims a pressed button, but the drag ended with the release, so the
        // size must not change. Dragging does not write the width to the settings either.
        SendMouse(grip, QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(500, 300));
        QVERIFY(!p.SettingsHold("Window", "Width"));
    }

    // ---- Live controls ----

    void liveControlsFocusTheControlUnderThePointer_data() {
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("dialogActive");
        QTest::addColumn<bool>("moves");
        QTest::newRow("on") << true << false << true;
        QTest::newRow("off") << false << false << false;
        QTest::newRow("on, the dialog active") << true << true << false;
    }
    void liveControlsFocusTheControlUnderThePointer() {
        QFETCH(bool, live);
        QFETCH(bool, dialogActive);
        QFETCH(bool, moves);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        p.dialog().SetOption(&Options::LiveControls, live);
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        Ref(w)->setFocus();
        QVERIFY(Ref(w)->hasFocus());
        SearchStr(w)->setText(S("старая фраза"));
        // Nothing may be selected beforehand, so that a phrase found selected afterwards was
        // selected by the pointer's arrival.
        SearchStr(w)->deselect();
        if (dialogActive) {
            w.ToggleSettingsDialog();
            p.dialog().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&p.dialog()));
        }

        // A move without a pressed button, sent to the phrase field itself while the focus is in
        // the reference field. The events waiting are handled before the check, so a change of
        // focus that was only queued has happened by then.
        SendMouse(SearchStr(w), QEvent::MouseMove, SearchStr(w)->rect().center(), Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();

        if (moves) {
            QVERIFY(SearchStr(w)->hasFocus());
            QCOMPARE(SearchStr(w)->selectedText(), S("старая фраза"));
        } else {
            // The window is asked which of its controls holds the focus. With the dialog active
            // hasFocus() would be false for the reference field although nothing moved. The cast
            // gives both sides the same type, which QCOMPARE needs.
            QCOMPARE(w.focusWidget(), static_cast<QWidget*>(Ref(w)));
            QCOMPARE(SearchStr(w)->selectedText(), QString());
        }
    }
};

// Supplies main() with a QApplication and runs the class's slots. Because the class with Q_OBJECT
// stands in a source file and not in a header, the output of moc has to be included after it, or
// its meta-object would be missing.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
