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
#include "texts/version_file_size.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/spin_edit.h"
#include "ui/skin/skin.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Every occurrence of the phrase in the text, case aside, overlaps included.
QList<int> Occurrences(const QString& text, const QString& phrase) {
    QList<int> found;
    for (qsizetype at = text.indexOf(phrase, 0, Qt::CaseInsensitive); at != -1;
         at = text.indexOf(phrase, at + 1, Qt::CaseInsensitive))
        found << static_cast<int>(at);
    return found;
}

// Each character of the pane is bold navy exactly when an occurrence of the
// phrase covers it.
void VerifyHighlighting(const RichTextPane* pane, const QString& phrase) {
    const QList<int> starts = Occurrences(pane->Text(), phrase);
    QVERIFY(!starts.isEmpty());
    for (int i = 0; i < pane->TextLength(); ++i) {
        bool covered = false;
        for (int s : starts) covered = covered || (i >= s && i < s + phrase.size());
        QVERIFY2(BoldNavy(FormatAt(pane, i)) == covered, qPrintable(QString("position %1").arg(i)));
    }
    QCOMPARE(pane->SelectionLength(), 0);
}

// Paragraph n of the pane set as a heading (bold, in the headings' colour)
// and not as verse text.
bool IsHeading(const RichTextPane* pane, int n) {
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
        QCOMPARE(format.textIndent(), -format.leftMargin());
        QCOMPARE(format.leftMargin() > 0, verses);
        QCOMPARE(format.tabPositions().size(), verses ? qsizetype{3} : qsizetype{0});
    }
}

}  // namespace

// Hidden to the tray, or minimised where there is no tray (offscreen).
bool OutOfSight(const MainWindow& w) {
    return QSystemTrayIcon::isSystemTrayAvailable() ? !w.isVisible() : w.isMinimized();
}

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Typing a reference, Enter ----

    void typingAReferenceRetitlesTheWindow_data() {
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

        Type(w.Ref, typed);

        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.Head->text(), title);
        QCOMPARE(ApplicationTitle(), title + " - Oramiq");
        QCOMPARE(w.TrayIcon->toolTip(), title + " - Oramiq");
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), typed);
    }

    void enterShowsThePassageAndWritesTheCanonicalReferenceBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("verse1");
        QTest::addColumn<int>("verse2");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("range") << S("Ин 3:16-18") << 16 << 18 << S("Ин 3:16-18");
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
        QCOMPARE(Paragraphs(w.Script), ExcerptChapter(55, 3).mid(verse1 - 1, verse2 - verse1 + 1));
        QVERIFY(w.Script->Text().startsWith(QString::number(verse1) + "\t"));
        VerifyParagraphs(w.Script, true);
        QCOMPARE(w.Ref->text(), canonical);
        QCOMPARE(w.Ref->selectedText(), canonical);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), canonical);
        QCOMPARE(w.Verse2->value(), verse2);
        QCOMPARE(w.windowTitle(), canonical == S("Ин 3:16") ? S("Иоанна 3:16") : S("Иоанна 3:16-%1").arg(verse2));
        QVERIFY(w.Lookup().CanCopy());
    }

    void enterTwiceChangesNothing() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16-99"));
        const QString shown = w.Script->Text();
        QSignalSpy refChanges(w.Ref, &QLineEdit::textChanged);

        PressEnter(w.Ref);

        QCOMPARE(refChanges.count(), 0);
        QCOMPARE(w.Script->Text(), shown);
        QCOMPARE(w.Ref->text(), S("Ин 3:16-36"));
        QCOMPARE(w.Ref->selectedText(), S("Ин 3:16-36"));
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
        LookUp(w, S("Ин 3:16"));

        LookUp(w, typed);

        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(p.messages[0].text, message);
        QCOMPARE(p.messages[0].caption, caption);
        QVERIFY(!p.messages[0].isError);
        QCOMPARE(w.Script->Text(), QString());
        QCOMPARE(w.Ref->text(), typed);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), typed);
        QVERIFY(w.Lookup().CanCopy());
    }

    // ---- Help image, reserved words, documents ----

    void helpImageShowsTheHelpAndRestoresTheReference() {
        Program p;
        p.CopyExcerptText();
        p.WriteText("Help.pvr", "Справка по программе\nВторая строка\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16"));

        QTest::mouseClick(w.HelpImg, Qt::LeftButton);

        QCOMPARE(w.Script->Text(), S("Справка по программе\nВторая строка"));
        QCOMPARE(w.Ref->text(), S("Ин 3:16"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ин 3:16"));
        QCOMPARE(w.Book->currentText(), S("Иоанна"));
        QCOMPARE(w.Chapter->value(), 3);
        QCOMPARE(w.Verse1->value(), 16);
        QCOMPARE(w.Verse2->value(), 16);
        QCOMPARE(w.windowTitle(), S("Иоанна 3:16"));
        QCOMPARE(ApplicationTitle(), S("Иоанна 3:16 - Oramiq"));
        QVERIFY(!w.Lookup().CanCopy());

        QTest::mouseClick(w.Script->viewport(), Qt::RightButton);
        QCOMPARE(Clipboard(), QString());
        QCOMPARE(w.Script->Text(), S("Справка по программе\nВторая строка"));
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
        QVERIFY(w.Script->Text().contains(S("\nOramiq\n")));  // the start page too
        LookUp(w, S("Ин 3:16"));

        w.Lookup().ShowHelp();

        QVERIFY(p.messages.empty());
        QVERIFY2(w.Script->Text().startsWith(S("Справка Oramiq")), qPrintable(w.Script->Text().left(40)));
        QCOMPARE(w.Ref->text(), S("Ин 3:16"));
        QCOMPARE(w.windowTitle(), S("Иоанна 3:16"));
        QVERIFY(!w.Lookup().CanCopy());

        LookUp(w, S("about"));
        QVERIFY(p.messages.empty());
        QVERIFY(!w.Script->Text().isEmpty());
        QVERIFY(!w.Lookup().CanCopy());
    }

    void reservedWordVerInAnyCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("report");
        QTest::newRow("ver") << S("ver") << true;
        QTest::newRow("Ver") << S("Ver") << true;
        QTest::newRow("VER") << S("VER") << true;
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
        const QStringList lines = Paragraphs(w.Script);
        if (report) {
            QCOMPARE(lines.size(), labels.size());
            for (int i = 0; i < labels.size(); ++i) QVERIFY2(lines[i].startsWith(labels[i]), qPrintable(lines[i]));
            QVERIFY(p.messages.empty());
            QVERIFY(w.Lookup().CanCopy());
        } else {
            QCOMPARE(lines, QStringList());
            QCOMPARE(p.messages.size(), size_t{1});
            QVERIFY(p.messages[0].text.endsWith(S(" не существует!")));
        }
        QCOMPARE(w.Ref->text(), typed);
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
        p.WriteText(file.toStdString(), "Документ " + file.toStdString() + "\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16"));

        LookUp(w, typed);

        QCOMPARE(w.Script->Text(), S("Документ ") + file);
        QVERIFY(!w.Lookup().CanCopy());
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(w.Script->Text(), S("Документ ") + file);
        QCOMPARE(Clipboard(), QString());
    }

    // ---- F2 ----

    void pasteHotKeyLooksUpTheReferenceOnTheClipboard() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Ин 3:16"));
        w.hide();
        QGuiApplication::clipboard()->setText(S("Рим 8:28"));

        w.Lookup().PasteAndLookUp();

        QVERIFY(!w.isVisible());
        QCOMPARE(Paragraphs(w.Script), QStringList{ExcerptChapter(64, 8)[27]});
        QCOMPARE(w.Ref->text(), S("Рим 8:28"));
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
        QGuiApplication::clipboard()->clear();

        w.Lookup().PasteAndLookUp();

        QCOMPARE(w.Ref->text(), S("Ин 3:16"));
        QCOMPARE(Paragraphs(w.Script), QStringList{ExcerptChapter(55, 3)[15]});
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
        QSignalSpy notes(&w, SIGNAL(NoteShown(QString)));
        LookUp(w, S("Рим 8:28"));
        const QStringList shown = Paragraphs(w.Script);
        const auto verifyKept = [&] {
            QVERIFY(p.messages.empty());
            QCOMPARE(Paragraphs(w.Script), shown);
            QCOMPARE(w.Ref->text(), S("Рим 8:28"));
            QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Рим 8:28"));
            QCOMPARE(w.windowTitle(), S("Римлянам 8:28"));
            QCOMPARE(w.Book->currentText(), S("Римлянам"));
            QVERIFY(w.Lookup().CanCopy());
        };

        w.hide();
        QGuiApplication::clipboard()->setText(S("hello world"));
        w.Lookup().PasteAndLookUp();
        verifyKept();
        QVERIFY(notes.isValid());
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.last().at(0).toString().contains(S("hello world")));

        w.show();
        w.Lookup().PasteAndLookUp();
        verifyKept();
        QCOMPARE(notes.size(), 2);
        QCOMPARE(w.Ref->selectedText(), S("Рим 8:28"));  // pasted over again by the next paste

        w.ShowRequested(S("hello"));
        verifyKept();
        QCOMPARE(notes.size(), 3);
        QVERIFY(notes.last().at(0).toString().contains(S("hello")));

        // A part of a reference pasted into the field still completes it.
        w.Ref->setSelection(6, 2);
        QGuiApplication::clipboard()->setText(S("31"));
        w.Lookup().PasteAndLookUp();
        QCOMPARE(w.Ref->text(), S("Рим 8:31"));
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
        LookUp(w, S("Ин 99:99"));
        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].text.endsWith(S("не существует!")));
        const QStringList shown = Paragraphs(w.Script);
        QGuiApplication::clipboard()->setText(copied);

        w.Lookup().PasteAndLookUp();

        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(w.Ref->text(), S("Ин 99:99"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ин 99:99"));
        QCOMPARE(Paragraphs(w.Script), shown);
        QCOMPARE(notes.size(), 1);
    }

    // ---- Citations as texts write them: F2, Enter, several passages ----

    void pasteHotKeyReadsCitationsInAnyCopiedText_data() {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("book");  // the book list's book, by number
        QTest::newRow("period, lead word") << S("см. Ин. 3:16") << S("Ин 3:16") << S("Иоанна 3:16") << 55;
        QTest::newRow("parentheses, en dash")
            << S("(1 Кор. 13:4–7)") << S("1Кор 13:4-7") << S("1 Коринфянам 13:4-7") << 65;
        QTest::newRow("Roman chapter") << S("Мф. V, 17") << S("Мф 5:17") << S("Матфея 5:17") << 52;
        QTest::newRow("English") << S("as John 3:16 says") << S("Ин 3:16") << S("Иоанна 3:16") << 55;
        QTest::newRow("thin space, minus sign") << S("Мф\u20095:3\u22125") << S("Мф 5:3-5") << S("Матфея 5:3-5") << 52;
        QTest::newRow("one chapter, shared abbreviation") << S("Иуд 3") << S("Иуда 1:3") << S("Иуда 1:3") << 63;
        QTest::newRow("Judith by its name") << S("Иудифь 8:1") << S("Иудифь 8:1") << S("Иудифь 8:1") << 20;
        QTest::newRow("prose, chapter before the book")
            << S("читаем в 3-й главе Евангелия от Иоанна") << S("Ин 3:1-36") << S("Иоанна 3:1-36") << 55;
        QTest::newRow("prose, words alone")
            << S("сто третий псалом") << S("Пс 103:1-35") << S("Псалтирь 103:1-35") << 23;
        QTest::newRow("bracket after a name") << S("у Марка (10:45)") << S("Мк 10:45") << S("Марка 10:45") << 53;
        QTest::newRow("old spelling") << S("Матѳ. 5:8") << S("Мф 5:8") << S("Матфея 5:8") << 52;
        QTest::newRow("Psalter sigla") << S("ψ. 90:1") << S("Пс 90:1") << S("Псалтирь 90:1") << 23;
        QTest::newRow("liturgical reading")
            << S("Мк., 71 зач., XVI, 9–20") << S("Мк 16:9-20") << S("Марка 16:9-20") << 53;
        QTest::newRow("verses joined by и") << S("Еф. 2, 8 и 9") << S("Еф 2:8,9") << S("Ефесянам 2:8,9") << 68;
        QTest::newRow("book repeated at the far end")
            << S("Мф. 26:36 – Мф. 27:66") << S("Мф 26:36-27:66") << S("Матфея 26:36-27:66") << 52;
        QTest::newRow("blank between chapter and verse")
            << S("Иер 31 31") << S("Иер 31:31") << S("Иеремия 31:31") << 30;
        QTest::newRow("list") << S("1Кор. 8:1, 10; 10:23") << S("1Кор 8:1,10; 10:23") << S("1 Коринфянам 8:1,10; 10:23")
                              << 65;
        QTest::newRow("across chapters") << S("Быт 1:1–2:3") << S("Быт 1:1-2:3") << S("Бытие 1:1-2:3") << 1;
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
        Retype(w.Ref, S("Быт 1:1"));
        w.Ref->setCursorPosition(3);  // a caret inside, nothing selected
        QGuiApplication::clipboard()->setText(copied);

        w.Lookup().PasteAndLookUp();

        QCOMPARE(w.Ref->text(), ref);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), ref);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.Head->text(), title);
        QCOMPARE(w.Book->currentIndex(), OpenVersion::Open(w.Version().File())->Books().PositionOfBook(book));
        QVERIFY(!w.Script->Text().isEmpty());
        QVERIFY(p.messages.empty());
    }

    void pasteHotKeyWithoutCitationsPastesAsBefore() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:1"));
        QGuiApplication::clipboard()->setText(S("Исх"));

        w.Lookup().PasteAndLookUp();  // replaces the selected reference, as the field's paste does

        QCOMPARE(w.Ref->text(), S("Исх 1:1"));
        QCOMPARE(p.messages.size(), size_t{0});
        QCOMPARE(Paragraphs(w.Script), QStringList{S("1\tВот имена: аааа и ба.")});
    }

    void enterReadsWhatTheReferenceNotationMisreads() {
        REQUIRE_SHARED_TEXT();
        Program p;
        p.LinkSharedText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        LookUp(w, S("Ин. 3:16"));  // no book "Ин."
        QCOMPARE(w.Ref->text(), S("Ин 3:16"));
        QCOMPARE(Paragraphs(w.Script), QStringList{SharedChapter(55, 3)[15]});

        LookUp(w, S("Ис 6:8"));  // Исаия, not Исход, whose name Ис begins
        QCOMPARE(Paragraphs(w.Script), QStringList{SharedChapter(29, 6)[7]});
        QCOMPARE(w.windowTitle(), S("Исаия 6:8"));

        LookUp(w, S("Мф\u20095:3\u22125"));  // a thin space and a minus sign, as pasted from a web page
        QCOMPARE(w.Ref->text(), S("Мф 5:3-5"));
        QCOMPARE(Paragraphs(w.Script), SharedChapter(52, 5).mid(2, 3));

        LookUp(w, S("Ин 3:16"));  // the notation's own reading
        QCOMPARE(w.windowTitle(), S("Иоанна 3:16"));
        QCOMPARE(w.Ref->selectedText(), S("Ин 3:16"));

        LookUp(w, S("Быт 51:1"));  // neither finds it
        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(p.messages.front().text, S("Бытие 51:1 не существует!"));
    }

    void severalPassagesShowUnderTheirReferences() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        p.dialog().SetOption(&Options::NoNums, false);
        p.dialog().SetOption(&Options::AddQuotes, true);
        p.dialog().SetOption(&Options::AddReference, true);

        LookUp(w, S("Быт. 1:1, 3; 2:1; Исх 1:1"));

        const QStringList shown{S("Быт 1:1"), S("1\tВ начале сотворил Бог небо и землю."),
                                S("Быт 1:3"), S("3\tИ сказал Бог: да будет свет."),
                                S("Быт 2:1"), S("1\tИ совершены небо и земля."),
                                S("Исх 1:1"), S("1\tВот имена: аааа и ба.")};
        QCOMPARE(Paragraphs(w.Script), shown);
        const QString list = S("Быт 1:1,3; 2:1; Исх 1:1");
        QCOMPARE(w.Ref->text(), list);
        // The title names the books as a typed reference's title does.
        const QString title = S("Бытие 1:1,3; 2:1; Исход 1:1");
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.Head->text(), title);
        QCOMPARE(ApplicationTitle(), title + S(" - Oramiq"));
        QCOMPARE(w.Book->currentIndex(), 0);
        QCOMPARE(w.Chapter->value(), 1);
        QCOMPARE(w.Verse1->value(), 1);
        QCOMPARE(w.Verse2->value(), 1);

        // The headings are set apart from the verses.
        for (int i = 0; i < shown.size(); ++i) QCOMPARE(IsHeading(w.Script, i), !shown[i].contains(u'\t'));

        // The guillemets open before the text, after the first heading.
        QTest::mouseClick(w.Script->viewport(), Qt::RightButton);
        const QString quotation = shown[0] + S("\n«") + shown.mid(1).join(u'\n') + S("» ") + list;
        QCOMPARE(w.Script->Text(), quotation);
        QCOMPARE(Clipboard(), quotation);

        // Enter again reads the list back as the same passages.
        PressEnter(w.Ref);
        QCOMPARE(Paragraphs(w.Script), shown);

        // Without numbers the headings keep theirs.
        p.dialog().SetOption(&Options::NoNums, true);
        QTest::mouseClick(w.Script->viewport(), Qt::RightButton);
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
        QCOMPARE(Paragraphs(w.Script),
                 (QStringList{S("3\tИ сказал Бог: да будет свет."), S("Быт 2"), S("1\tИ совершены небо и земля.")}));
        QVERIFY(!IsHeading(w.Script, 0));
        QVERIFY(IsHeading(w.Script, 1));
        QVERIFY(!IsHeading(w.Script, 2));
        QCOMPARE(w.Ref->text(), S("Быт 1:3-2:1"));
        QCOMPARE(w.windowTitle(), S("Бытие 1:3-2:1"));
        QCOMPARE(w.Chapter->value(), 1);
        QCOMPARE(w.Verse1->value(), 3);
        QCOMPARE(w.Verse2->value(), 3);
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
        QVERIFY(w.isVisible() && !w.isMinimized());
        QCOMPARE(w.Ref->text(), S("Быт 1:1"));

        w.Tray().HideToTray();
        w.ShowRequested(S("быт1:2"));
        QVERIFY(w.isVisible() && !w.isMinimized());
        QCOMPARE(w.Ref->text(), S("Быт 1:2"));
        QCOMPARE(w.windowTitle(), S("Бытие 1:2"));
        QCOMPARE(w.Script->Text(), S("2\tЗемля же была безвидна и пуста, дней 7."));
        QVERIFY(p.messages.empty());
    }

    // ---- Search and the hit list ----

    void searchListsTheHitsInFileOrder() {
        REQUIRE_SHARED_TEXT();
        Program p;
        p.LinkSharedText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.SearchStr->setText(S("и сказал"));

        QTest::mouseClick(w.SearchBtn, Qt::LeftButton);

        const QStringList hits = ExactEntries(w.FoundList);
        QCOMPARE(hits.size(), qsizetype{2444});
        QCOMPARE(hits.mid(0, 5), (QStringList{S("Быт 1:3"), S("Быт 1:6"), S("Быт 1:9"), S("Быт 1:11"), S("Быт 1:14")}));
        QCOMPARE(hits.mid(2442), (QStringList{S("Откр 22:6"), S("Откр 22:10")}));
        QVERIFY(p.messages.empty());
    }

    void aPhraseWithoutHitsSaysSo() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.SearchStr->setText(S("жираф"));

        PressEnter(w.SearchStr);

        QCOMPARE(Entries(w.FoundList), QStringList{S("Не найдено")});
    }

    void theHitListCountsItsHitsAndShowsTheirVerses() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QVERIFY(w.FoundCount->isHidden());
        QCOMPARE(w.FoundList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        w.SearchStr->setText(S("небо"));
        w.Search().Search();
        QCOMPARE(ExactEntries(w.FoundList), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));
        QVERIFY(w.FoundCount->isVisibleTo(&w));
        QCOMPARE(w.FoundCount->text(), S("2 стиха"));
        // The phrase never runs under the count.
        QVERIFY(w.SearchStr->textMargins().right() >= w.FoundCount->width());
        QVERIFY(w.FoundCount->geometry().right() < w.SearchStr->width());

        // Hovering a hit shows its verse without the number.
        const QString tip = HitToolTip(w, S("Быт 2:1"));
        QVERIFY2(tip.contains(S("И совершены небо и земля.")), qPrintable(tip));
        QVERIFY(!tip.contains('\t'));

        // Choosing "Не найдено" does nothing.
        LookUp(w, S("Быт 1:2"));
        const QString shown = w.Script->Text(), title = w.windowTitle();
        w.SearchStr->setText(S("жираф"));
        w.Search().Search();
        QCOMPARE(w.FoundCount->text(), S("0 стихов"));
        ClickEntry(w.FoundList, S("Не найдено"));
        QCOMPARE(w.Ref->text(), S("Быт 1:2"));
        QCOMPARE(w.Script->Text(), shown);
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(p.messages.empty());
    }

    void thePlaceholdersOfTheHitListLookNothingUp() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        for (const char* placeholder : {"Список", "найденных", "стихов"}) ClickEntry(w.FoundList, S(placeholder));
        QCOMPARE(w.Ref->text(), QString());
        QVERIFY(p.messages.empty());
    }

    void aSearchThatCannotRunKeepsTheList_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("error");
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
        w.SearchStr->setText(S("небо"));
        w.Search().Search();
        const QStringList before = Entries(w.FoundList);
        QCOMPARE(ExactEntries(w.FoundList), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));

        w.SearchStr->setText(phrase);
        w.Search().Search();

        QCOMPARE(Entries(w.FoundList), before);
        QCOMPARE(p.messages.size(), size_t{error ? 1u : 0u});
        if (error) QVERIFY(p.messages[0].isError);
    }

    void aRefusedShortPhraseTakesBackTheCountAndTheHighlights() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.SearchStr->setText(S("небо"));
        w.Search().Search();
        ClickEntry(w.FoundList, S("Быт 2:1"));
        VerifyHighlighting(w.Script, S("небо"));
        const QString shown = w.Script->Text();

        w.SearchStr->setText(S("не"));
        PressEnter(w.SearchStr);

        // The count and the highlights told of the phrase searched before.
        QVERIFY(w.FoundCount->isHidden());
        QCOMPARE(w.SearchStr->textMargins().right(), 0);
        QCOMPARE(w.Script->Text(), shown);
        for (int i = 0; i < w.Script->TextLength(); ++i) QVERIFY(!BoldNavy(FormatAt(w.Script, i)));
        // The list stays.
        QCOMPARE(Entries(w.FoundList), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));
        QCOMPARE(w.SearchStr->toolTip(), S("Фраза короче трёх знаков не ищется: допишите её"));
    }

    void clickingAHitShowsItsVerseWithThePhraseHighlighted() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.SearchStr->setText(S("мир"));
        w.Search().Search();

        ClickEntry(w.FoundList, S("Ин 3:17"));

        QCOMPARE(w.Ref->text(), S("Ин 3:17"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ин 3:17"));
        QCOMPARE(w.windowTitle(), S("Иоанна 3:17"));
        QCOMPARE(Paragraphs(w.Script), QStringList{ExcerptChapter(55, 3)[16]});
        QCOMPARE(Occurrences(w.Script->Text(), S("мир")).size(), qsizetype{3});
        VerifyHighlighting(w.Script, S("мир"));
    }

    void aRememberedPhraseFindsItsVerseFirstUnderTheNearMatches() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        // The verse has commas between the words.
        w.SearchStr->setFocus();
        for (const QChar c : S("любовь долготерпит и милосердствует"))  // typed key by key
            QTest::sendKeyEvent(QTest::Click, w.SearchStr, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(w.SearchStr->text(), S("любовь долготерпит и милосердствует"));
        PressEnter(w.SearchStr);

        const QStringList entries = Entries(w.FoundList);
        QVERIFY2(entries.size() >= 2, qPrintable(entries.join(' ')));
        QCOMPARE(entries[0], S("Похожие стихи"));
        QCOMPARE(entries[1], S("1Кор 13:4"));
        QVERIFY(!entries.contains(S("Не найдено")));
        // The count names both kinds; its tip says what the near ones are.
        // (the plural forms are the translation test's)
        const QString count = w.FoundCount->text();
        QVERIFY2(count.startsWith(S("0 точных, %1 похож").arg(entries.size() - 1)), qPrintable(count));
        QVERIFY2(w.FoundCount->toolTip().contains(S("Похожие стихи ниже")), qPrintable(w.FoundCount->toolTip()));

        // The heading cannot be chosen; a near match shows as an exact hit
        // does, with the phrase's words marked in the forms the verse has.
        ClickEntry(w.FoundList, S("Похожие стихи"));
        QCOMPARE(w.Ref->text(), QString());
        QVERIFY(!(w.FoundList->model()->flags(w.FoundList->model()->index(0, 0)) & Qt::ItemIsSelectable));
        ClickEntry(w.FoundList, S("1Кор 13:4"));
        QCOMPARE(w.Ref->text(), S("1Кор 13:4"));
        QCOMPARE(w.windowTitle(), S("1 Коринфянам 13:4"));
        const QString shown = w.Script->Text();
        for (const char* word : {"Любовь", "долготерпит", "милосердствует"}) {
            const int at = static_cast<int>(shown.indexOf(S(word)));
            QVERIFY2(at >= 0, word);
            for (int i = at; i < at + S(word).size(); ++i) QVERIFY2(BoldNavy(FormatAt(w.Script, i)), word);
            QVERIFY(!BoldNavy(FormatAt(w.Script, at + static_cast<int>(S(word).size()))));
        }
        const int envies = static_cast<int>(shown.indexOf(S("завидует")));
        QVERIFY(envies >= 0 && !BoldNavy(FormatAt(w.Script, envies)));
        QVERIFY(p.messages.empty());
    }

    void aSayingRememberedWithASynonymFindsItsVerseThroughTheThesaurusBesideTheProgram() {
        const char* const text =
            "#TITLE=Русский,\n#1=Второе к Фессалоникийцам,2Фес\n#2=Римлянам,Рим\n#3=Притчи,Притч\n"
            "<1>3\n1\tесли кто не хочет трудиться, тот и не ешь.\n"
            "<2>14\n1\tКто ест, не уничижай того, кто не ест; и кто не ест, не осуждай.\n"
            "<3>1\n1\tкто слушает, тот не заблудится.\n2\tне хвались завтрашним днем.\n"
            "3\tкто хранит уста свои, тот бережет душу.\n4\tне будь мудрецом в глазах твоих.\n"
            "5\tкто любит наставление, тот любит знание.\n6\tне оставляй друга твоего.\n";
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
            w.SearchStr->setText(S("кто не работает тот не ест"));
            w.Search().Search();
            const QStringList entries = Entries(w.FoundList);
            if (entries.size() < 2 || entries[0] != S("Похожие стихи")) return entries.join(' ');
            if (thesaurus) {
                // The synonym is marked in the verse shown, as the words typed are.
                ClickEntry(w.FoundList, entries[1]);
                const int at = static_cast<int>(w.Script->Text().indexOf(S("трудиться")));
                if (at < 0 || !BoldNavy(FormatAt(w.Script, at))) return S("«трудиться» not marked");
            }
            return entries[1];
        };
        QCOMPARE(firstNear(false), S("Рим 14:1"));
        QCOMPARE(firstNear(true), S("2Фес 3:1"));
    }

    void theArrowKeysStepOverTheHeadingOfTheNearMatches() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        w.SearchStr->setText(S("сотворил Бог"));
        w.Search().Search();
        const QStringList entries = Entries(w.FoundList);
        const qsizetype heading = entries.indexOf(S("Похожие стихи"));
        QVERIFY2(heading > 0 && heading + 1 < entries.size(), qPrintable(entries.join(' ')));
        ClickEntry(w.FoundList, entries[heading - 1]);
        QCOMPARE(w.Ref->text(), entries[heading - 1]);

        QTest::keyClick(w.FoundList, Qt::Key_Down);
        QCOMPARE(w.Ref->text(), entries[heading + 1]);
        QTest::keyClick(w.FoundList, Qt::Key_Up);
        QCOMPARE(w.Ref->text(), entries[heading - 1]);
        QVERIFY(p.messages.empty());
    }

    void overlappingOccurrencesAreAllHighlighted() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.SearchStr->setText(S("ааа"));
        w.Search().Search();
        QCOMPARE(Entries(w.FoundList), QStringList{S("Исх 1:1")});

        ClickEntry(w.FoundList, S("Исх 1:1"));

        QCOMPARE(w.Script->Text(), S("1\tВот имена: аааа и ба."));
        const int run = static_cast<int>(w.Script->Text().indexOf(S("аааа")));
        for (int i = run; i < run + 4; ++i) QVERIFY(BoldNavy(FormatAt(w.Script, i)));
        QVERIFY(!BoldNavy(FormatAt(w.Script, run + 4)));
        QVERIFY(!BoldNavy(FormatAt(w.Script, run - 1)));
    }

    void highlightingUsesThePhraseAsEdited() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.SearchStr->setText(S("Сына Своего"));
        w.Search().Search();
        const QStringList hits = Entries(w.FoundList);
        QVERIFY(hits.contains(S("Ин 3:17")));

        w.SearchStr->setText(S("мир"));
        ClickEntry(w.FoundList, S("Ин 3:17"));

        QCOMPARE(Entries(w.FoundList), hits);
        VerifyHighlighting(w.Script, S("мир"));
    }

    void arrowKeysInTheHitListNavigate() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        w.SearchStr->setText(S("и сказал"));
        w.Search().Search();
        ClickEntry(w.FoundList, S("Быт 1:3"));
        QVERIFY(w.FoundList->hasFocus());
        const QStringList genesis1 = ExcerptChapter(1, 1);

        for (const auto& [hit, verse] : {std::pair{S("Быт 1:6"), 6}, std::pair{S("Быт 1:9"), 9}}) {
            QTest::keyClick(w.FoundList, Qt::Key_Down);
            QCOMPARE(w.Ref->text(), hit);
            QCOMPARE(Paragraphs(w.Script), QStringList{genesis1[verse - 1]});
            VerifyHighlighting(w.Script, S("и сказал"));
        }
    }

    // ---- Quotation copy ----

    void quotationFollowsTheCopyOptions_data() {
        QTest::addColumn<bool>("noNums");
        QTest::addColumn<bool>("addQuotes");
        QTest::addColumn<bool>("addReference");
        QTest::addColumn<QString>("quotation");
        const QString verses = S("1\tВ начале сотворил Бог небо и землю.\n2\tЗемля же была безвидна и пуста, дней 7.");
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
        LookUp(w, S("Быт 1:1-2"));

        QTest::mouseClick(w.Script->viewport(), Qt::RightButton);

        QCOMPARE(w.Script->Text(), quotation);
        QCOMPARE(Clipboard(), quotation);
        QCOMPARE(w.Script->SelectionLength(), 0);
        VerifyParagraphs(w.Script, false);
        QVERIFY(w.Lookup().CanCopy());
    }

    void aPartialSelectionIsQuotedWithTheWholePassagesReference() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:1-3"));
        const int start = static_cast<int>(w.Script->Text().indexOf(S("Земля же была")));
        w.Script->SetSelection(start, 13);

        w.Lookup().CopyQuotation(Qt::RightButton);

        QCOMPARE(w.Script->Text(), S("«Земля же была» Быт 1:1-3"));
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
            QGuiApplication::clipboard()->clear();
            w.Lookup().CopyQuotation(Qt::RightButton);
            QCOMPARE(w.Script->Text(), quotation);
            QCOMPARE(Clipboard(), quotation);
            QCOMPARE(w.Script->SelectionLength(), 0);
        }
        w.Script->SetSelection(0, 9);
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(Clipboard(), S("«В начале"));
        QCOMPARE(w.Script->Text(), S("«В начале"));

        // The passage shown again is quoted afresh.
        LookUp(w, S("Быт 1:1"));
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

        QTest::mouseClick(w.Script->viewport(), button, {}, QPoint(5, 5));

        const QString quotation = S("«И сказал Бог: да будет свет.» Быт 1:3");
        QCOMPARE(w.Script->Text(), copies ? quotation : S("3\tИ сказал Бог: да будет свет."));
        QCOMPARE(Clipboard(), copies ? quotation : QString());
    }

    void nothingIsCopiedBeforeTheFirstLookUp() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText("Logo.pvr", "Oramiq\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QCOMPARE(w.Script->Text(), S("Oramiq"));

        QTest::mouseClick(w.Script->viewport(), Qt::RightButton);

        QCOMPARE(w.Script->Text(), S("Oramiq"));
        QCOMPARE(Clipboard(), QString());
    }

    // ---- The look-up row ----

    void theLookUpRowShowsTheReferenceAndTheVersesStayInOrder() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();

        // A last verse below the first is raised to it.
        Type(w.Ref, S("Исх 2:20-5"));
        QCOMPARE(w.Book->currentText(), S("Исход"));
        QCOMPARE(w.Chapter->value(), 2);
        QCOMPARE(w.Verse1->value(), 20);
        QCOMPARE(w.Verse2->value(), 20);
        QCOMPARE(w.windowTitle(), S("Исход 2:20-20"));

        // By hand: a lower first verse leaves the last alone, a higher one
        // takes it along, while it is being typed.
        w.Verse1->setValue(3);
        QCOMPARE(w.Verse2->value(), 20);
        QCOMPARE(w.Verse2->minimum(), 3);
        w.Verse1->selectAll();
        Type(w.Verse1, S("30"));
        QCOMPARE(w.Verse2->value(), 30);

        // A look-up reads the row as the user left it.
        w.Book->setCurrentIndex(0);
        w.Chapter->setValue(1);
        w.Verse1->setValue(2);
        w.Verse2->setValue(3);
        w.Lookup().LookUp();
        QVERIFY(p.messages.empty());
        QCOMPARE(w.Ref->text(), S("Быт 1:2-3"));
        QCOMPARE(w.Script->Text(), S("2\tЗемля же была безвидна и пуста, дней 7.\n3\tИ сказал Бог: да будет свет."));
    }

    void anErrorEscapingAnActionIsShownAndEndsOnlyThatAction() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        bool after = false;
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
        QCOMPARE(w.Script->Text(), S("1\tВ начале сотворил Бог небо и землю."));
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
        const QFont refFont = w.Ref->font();
        const QFont headFont = w.Head->font();

        const int second = p.VersionIndex(kSecondVersionName);
        w.Lookup().SwitchVersion(second);

        QVERIFY(p.messages.empty());
        QCOMPARE(p.CurrentFileName(), std::string(kSecondVersionName));
        QCOMPARE(w.Script->Text(), QString());
        QCOMPARE(w.FoundList->model()->rowCount(), 0);
        QCOMPARE(w.Ref->text(), QString());
        QCOMPARE(w.Lookup().CurrentReference(), std::string());
        QCOMPARE(w.Chapter->value(), 1);
        QCOMPARE(w.Verse1->value(), 1);
        QCOMPARE(w.Verse2->value(), 1);
        QCOMPARE(BookNames(w), (QStringList{S("Матфея"), S("Марка"), S("Луки")}));
        QCOMPARE(w.VersionLabel->text(), S("Второй перевод"));
        QCOMPARE(CheckedVersionItem(w), second);
        // An empty reference names no book.
        QCOMPARE(w.windowTitle(), S(" 1:1"));
        QCOMPARE(w.Head->text(), S(" 1:1"));
        QCOMPARE(ApplicationTitle(), S(" 1:1 - Oramiq"));

        // The version's own font: name and size for the pane, the name alone
        // for the look-up and search fields, nothing for the header.
        QCOMPARE(w.Script->font().family(), S("Courier New"));
        QCOMPARE(w.Script->font().pointSize(), 14);
        QCOMPARE(w.Script->DefaultCharFormat().fontFamilies().toStringList().value(0), S("Courier New"));
        QCOMPARE(w.Script->DefaultCharFormat().fontPointSize(), 14.0);
        for (QWidget* field :
             std::initializer_list<QWidget*>{w.Book, w.Chapter, w.Verse1, w.Verse2, w.Ref, w.SearchStr})
            QCOMPARE(field->font().family(), S("Courier New"));
        QCOMPARE(w.Ref->font().pointSizeF(), refFont.pointSizeF());
        QCOMPARE(w.Head->font(), headFont);

        // Back to a version without a font line: the settings' font.
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        QCOMPARE(w.Script->font().family(), ToQt(p.wide().DefaultFont.Name));
        QCOMPARE(w.Script->font().pointSize(), p.wide().DefaultFont.Size);
        QCOMPARE(w.Ref->font().family(), ToQt(p.wide().DefaultFont.Name));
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
        const char* same =
            "#TITLE=Третий перевод,\n#1=Бытие,Быт\n#2=Исход,Исх\n<1>1\n1\tВначале Бог создал небо.\n"
            "2\tЗемля была пуста.\n3\tБог сказал: да будет свет.\n<2>1\n1\tИмена: небо.\n";
        const char* english =
            "#TITLE=English,\n#1=Genesis,Gen\n#2=Exodus,Exo\n<1>1\n1\tIn the beginning.\n2\tThe earth.\n"
            "3\tLight.\n";
        QTest::newRow("same abbreviation")
            << S(same) << S("Быт 1:2-3") << S("Быт 1:2-3") << S("Бытие 1:2-3")
            << S("2\tЗемля была пуста.\n3\tБог сказал: да будет свет.") << QStringList{S("Быт 1:1"), S("Исх 1:1")};
        QTest::newRow("the same book in English") << S(english) << S("Быт 1:3") << S("Gen 1:3") << S("Genesis 1:3")
                                                  << S("3\tLight.") << QStringList{S("Не найдено")};
        QTest::newRow("no such chapter") << S(english) << S("Исх 1:1") << S("Exo 1:1") << S("Exodus 1:1")
                                         << S("В переводе «English» нет места Exo 1:1.")
                                         << QStringList{S("Не найдено")};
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
        w.SearchStr->setText(S("небо"));
        w.Search().Search();
        w.SearchStr->setText(S("edited, not searched"));

        w.Lookup().SwitchVersion(p.VersionIndex("other.txn"));

        QVERIFY(p.messages.empty());
        QCOMPARE(p.CurrentFileName(), std::string("other.txn"));
        QCOMPARE(w.Ref->text(), reference);
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), reference);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.Script->Text(), pane);
        QCOMPARE(Entries(w.FoundList), hits);
        QCOMPARE(w.FoundCount->text(),
                 hits.front().contains(':') ? QString("%1 стиха").arg(hits.size()) : S("0 стихов"));
    }

    void switchingToAnotherNumberingKeepsThePassageAndEveryPassageOfAList() {
        Program p;
        p.WriteText("ru.txn", testing::NumberedVersionText("Русский", "Synodal", testing::kRussianBooks));
        p.WriteText("en.txn", testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks));
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        const int ru = p.VersionIndex("ru.txn"), en = p.VersionIndex("en.txn");
        w.Lookup().SwitchVersion(ru);
        LookUp(w, S("Пс 22:1-2"));
        QCOMPARE(w.Script->Text(), S("1\tSynodal Ps 22:1\n2\tSynodal Ps 22:2"));

        // The shepherd psalm is Psalm 23 in the English numbering.
        w.Lookup().SwitchVersion(en);
        QVERIFY(p.messages.empty());
        QCOMPARE(w.Ref->text(), S("Ps 23:1-2"));
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Ps 23:1-2"));
        QCOMPARE(w.windowTitle(), S("Psalms 23:1-2"));
        QCOMPARE(w.Chapter->value(), 23);
        QCOMPARE(w.Script->Text(), S("1\tKJV Ps 23:1\n2\tKJV Ps 23:2"));
        w.Lookup().SwitchVersion(ru);
        QCOMPARE(w.Ref->text(), S("Пс 22:1-2"));

        // A list keeps every passage.
        LookUp(w, S("Рим 8:28; Пс 50:3"));
        w.Lookup().SwitchVersion(en);
        QCOMPARE(w.Ref->text(), S("Rom 8:28; Ps 51:1"));
        QCOMPARE(w.Script->Text(), S("Rom 8:28\n28\tKJV Rom 8:28\nPs 51:1\n1\tKJV Ps 51:1"));

        // Part of a verse: one line says so.
        w.Lookup().SwitchVersion(ru);
        LookUp(w, S("3Ин 1:15"));
        w.Lookup().SwitchVersion(en);
        QCOMPARE(w.Ref->text(), S("3John 1:14"));
        QCOMPARE(w.Script->Text(), S("14\tKJV 3John 1:14\nВ переводе «English» это место — часть показанного стиха: "
                                     "нумерация стихов различается."));
    }

    void twoNumbersOfAPsalmReadAsTheNumberingTheSettingsName() {
        // The English chapters fit the KJV; the settings name the Synodal for it.
        Program p;
        p.WriteText("en.txn", testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks));
        p.WriteBytes("pelvar.ini", "[Text]\r\nNumbering=en.txn=Synodal\r\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex("en.txn"));
        LookUp(w, S("Пс 22 (23):1"));
        QCOMPARE(w.Ref->text(), S("Ps 22:1"));
        QCOMPARE(w.Script->Text(), S("1\tKJV Ps 22:1"));
        QGuiApplication::clipboard()->setText(S("см. Psalm 23 (22):1"));
        w.Lookup().PasteAndLookUp();
        QCOMPARE(w.Ref->text(), S("Ps 22:1"));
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
        p.Remove(kSecondVersionName);

        w.Lookup().SwitchVersion(p.VersionIndex(kSecondVersionName));

        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].isError);
        QCOMPARE(p.CurrentFileName(), std::string(kFirstVersionName));
        QCOMPARE(w.VersionLabel->text(), S("Учебный перевод"));
        QCOMPARE(CheckedVersionItem(w), first);
        QCOMPARE(BookNames(w), (QStringList{S("Бытие"), S("Исход")}));
        LookUp(w, S("Исх 1:1"));
        QCOMPARE(w.Script->Text(), S("1\tВот имена: аааа и ба."));
        w.SearchStr->setText(S("небо"));
        w.Search().Search();
        QCOMPARE(Entries(w.FoundList), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));
        QCOMPARE(p.messages.size(), size_t{1});
    }

    void aFontLineWithABadSizeSwitchesWithoutTheFont() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText("third.txn", "#TITLE=Третий перевод,\n#Font=Arial,большой\n#1=Луки,Лк\n<1>1\n1\tТекст Луки.\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        const QFont scriptFont = w.Script->font();
        const QFont refFont = w.Ref->font();

        w.Lookup().SwitchVersion(p.VersionIndex("third.txn"));

        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].isError);
        QCOMPARE(p.CurrentFileName(), std::string("third.txn"));
        QCOMPARE(w.VersionLabel->text(), S("Третий перевод"));
        QCOMPARE(BookNames(w), QStringList{S("Луки")});
        QCOMPARE(w.Script->font(), scriptFont);
        QCOMPARE(w.Ref->font(), refFont);
        LookUp(w, S("Лк 1:1"));
        QCOMPARE(w.Script->Text(), S("1\tТекст Луки."));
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
        const QList<QWidget*> rows{w.Book,      w.Chapter,      w.Verse1, w.Verse2,    w.Ref,          w.FindBtn,
                                   w.SearchStr, w.SearchBtn,    w.Script, w.FoundList, w.VersionLabel, w.ConfigImg,
                                   w.HelpImg,   w.OnTopPressed, w.MinImg, w.RollUpImg, w.CloseImg};
        // The control a focused widget belongs to (a number field's own line).
        const auto control = [&rows](QWidget* focused) {
            for (QWidget* c = focused; c != nullptr; c = c->parentWidget())
                if (rows.contains(c)) return c;
            return focused;
        };

        QCOMPARE(QApplication::focusWidget(), w.Book);  // the window starts in the look-up row
        QList<QWidget*> walked{control(QApplication::focusWidget())};
        for (int i = 0; i < rows.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << control(QApplication::focusWidget());
        }
        QCOMPARE(walked, rows + QList<QWidget*>{w.Book});
        // Shift+Tab walks back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(control(QApplication::focusWidget()), w.CloseImg);

        // Every control that takes the focus, or the control it belongs to,
        // has a name a screen reader says.
        for (QWidget* c : w.findChildren<QWidget*>()) {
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
        Retype(w.Ref, S("Быт 1:3"));

        QTest::keyClick(w.FindBtn, Qt::Key_Space);
        QCOMPARE(Paragraphs(w.Script), QStringList{S("3\tИ сказал Бог: да будет свет.")});

        w.SearchStr->setText(S("небо"));
        QTest::keyClick(w.SearchBtn, Qt::Key_Return);
        QCOMPARE(Entries(w.FoundList), (QStringList{S("Быт 1:1"), S("Быт 2:1")}));

        QTest::keyClick(w.ConfigImg, Qt::Key_Space);
        QVERIFY(p.dialog().isVisible());

        const bool onTop = w.Chrome().StayOnTop();
        QTest::keyClick(w.OnTopPressed, Qt::Key_Space);
        QCOMPARE(w.Chrome().StayOnTop(), !onTop);
        QCOMPARE(w.OnTopPressed->Checked(), !onTop);

        // The version bar opens its menu.
        QTest::keyClick(w.VersionLabel, Qt::Key_Return);
        QTRY_VERIFY(w.BibleVersionPopUp->isVisible());
        w.BibleVersionPopUp->hide();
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
        SpinEdit* const fields[] = {w.Chapter, w.Verse1, w.Verse2};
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
        const QString refs[] = {S("Быт 2:1"), S("Быт 1:2"), S("Быт 1:1-3")};
        QCOMPARE(Paragraphs(w.Script), shown[field]);
        QCOMPARE(w.Ref->text(), refs[field]);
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
        QTest::newRow("the default was removed")
            << QString() << QString() << S(kSecondVersionName) << S("Второй перевод");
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
        for (size_t i = 0; i < w.Lookup().Versions().size(); ++i)
            if (ToQt(w.Lookup().Versions()[i].Title) == title) expected = static_cast<int>(i);
        QCOMPARE(VersionItems(w).size(), static_cast<qsizetype>(w.Lookup().Versions().size()));
        QCOMPARE(p.CurrentFileName(), w.Lookup().Versions()[static_cast<size_t>(expected)].FileName.string());
        QCOMPARE(w.VersionLabel->text(), ToQt(w.Lookup().Versions()[static_cast<size_t>(expected)].Title));
        QCOMPARE(CheckedVersionItem(w), expected);
        // The passage on show is looked up in the version chosen.
        QCOMPARE(w.Ref->text(), S("Быт 1:1"));
        const QString versionTitle = ToQt(w.Lookup().Versions()[static_cast<size_t>(expected)].Title);
        QCOMPARE(w.Script->Text(), p.CurrentFileName() == kFirstVersionName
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
        const QFont scriptFont = w.Script->font();
        p.WriteText("fourth.txn", "#TITLE=Новый перевод,\n#1=Иуды,Иуд\n<1>1\n1\tИуда.\n");

        w.Lookup().RescanVersions();

        QVERIFY2(p.messages.empty(), qPrintable(p.messages.empty() ? QString() : p.messages[0].text));
        QStringList captions;
        for (const QAction* item : VersionItems(w)) captions << item->text();
        captions.sort();
        QCOMPARE(captions, (QStringList{S("Второй перевод"), S("Новый перевод"), S("Учебный перевод")}));
        QCOMPARE(p.CurrentFileName(), std::string(kSecondVersionName));
        QCOMPARE(w.VersionLabel->text(), S("Второй перевод"));
        QCOMPARE(CheckedVersionItem(w), p.VersionIndex(kSecondVersionName));
        QCOMPARE(BookNames(w), (QStringList{S("Матфея"), S("Марка"), S("Луки")}));
        QCOMPARE(w.Script->font(), scriptFont);
        QCOMPARE(w.Script->Text(), S("1\tРодословие Иисуса Христа."));
        QCOMPARE(w.Ref->text(), S("Мф 1:1"));
    }

    void aRescanWithoutTheVersionInUseSaysSoAndOpensTheNextOne() {
        Program p;
        const std::string first(kFirstVersion);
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
        const std::vector<VersionEntry> before = w.Lookup().Versions();
        const auto at = [&before](const char* name) {
            return static_cast<int>(std::find_if(before.begin(), before.end(),
                                                 [name](const VersionEntry& v) { return v.FileName == name; }) -
                                    before.begin());
        };
        // The one after "b.txn" in the menu, or before it when it was last.
        const int b = at("b.txn");
        const std::string next =
            b + 1 < static_cast<int>(before.size()) ? before[b + 1].FileName.string() : before[b - 1].FileName.string();
        const QString nextTitle = ToQt(before[static_cast<size_t>(at(next.c_str()))].Title);
        p.Remove("b.txn");

        w.Lookup().RescanVersions();

        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(!p.messages[0].isError);
        const QString said = p.messages[0].text;
        QVERIFY2(
            said.contains(S("«Второй»")) && said.contains(S("b.txn")) && said.contains(S("«") + nextTitle + S("»")),
            qPrintable(said));
        QCOMPARE(p.CurrentFileName(), next);
        QCOMPARE(w.VersionLabel->text(), nextTitle);
        QCOMPARE(CheckedVersionItem(w), p.VersionIndex(next));
        QCOMPARE(w.Ref->text(), S("Быт 1:3"));
        QCOMPARE(w.Script->Text(), S("3\tИ сказал Бог: да будет свет."));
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
        QCOMPARE(w.Lookup().Versions().size(), size_t{2});
        QCOMPARE(VersionItems(w).size(), qsizetype{2});
        QCOMPARE(p.CurrentFileName(), inUse);
    }

    void aVersionFileInUtf8IsNamedAndLeftOut() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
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
        QVERIFY(!only.Start());
        QCOMPARE(only.messages.size(), size_t{2});
        QVERIFY(only.messages[0].text.contains("utf8.txn"));
        QCOMPARE(only.messages[1].text, S("Не найдено ни одного текста!"));
    }

    // A file larger than any Bible is refused unread, and the window says so.
    void aVersionFileTooLargeIsNamedAndLeftOut() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteBytes("huge.txn", "#TITLE=Huge,\r\n");
        std::filesystem::resize_file(p.PathOf("huge.txn"), kMaxVersionFileBytes + 1);  // sparse: costs nothing
        QVERIFY(p.Start());
        QCOMPARE(p.window().Lookup().Versions().size(), size_t{1});
        QCOMPARE(p.messages.size(), size_t{1});
        QVERIFY(p.messages[0].isError);
        QCOMPARE(p.messages[0].text, S("Файл «") + PathToQt(p.PathOf("huge.txn")) +
                                         S("» слишком велик для текста версии (больше 64 МБ) и не читается"));
    }

    void theDialogsVersionListIsFilledAtTheFirstOpeningOnly() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QCOMPARE(p.dialog().Versions->EntryCount(), 0);

        w.ToggleSettingsDialog();
        QStringList titles;
        for (const VersionEntry& v : w.Lookup().Versions()) titles << ToQt(v.Title);
        QStringList listed;
        for (int i = 0; i < p.dialog().Versions->EntryCount(); ++i) listed << p.dialog().Versions->EntryText(i);
        QCOMPARE(listed, titles);
        w.ToggleSettingsDialog();
        QVERIFY(!p.dialog().isVisible());

        p.WriteText("fourth.txn", "#TITLE=Новый перевод,\n#1=Иуды,Иуд\n<1>1\n1\tИуда.\n");
        w.Lookup().RescanVersions();
        w.ToggleSettingsDialog();

        QCOMPARE(VersionItems(w).size(), qsizetype{3});
        QCOMPARE(p.dialog().Versions->EntryCount(), 2);
    }

    // ---- Chrome ----

    void rollingUpAndBackRestoresTheExactHeights() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.resize(600, 400);
        w.Script->resize(w.Script->width(), w.Script->height() - 7);  // heights that no layout would give
        const int height = w.height(), scriptHeight = w.Script->height(), listHeight = w.FoundList->height();

        QTest::mouseDClick(w.Head, Qt::LeftButton);

        QVERIFY(w.Chrome().IsRolledUp());
        QCOMPARE(w.height(), 22);
        QCOMPARE(w.minimumHeight(), 22);
        QCOMPARE(w.width(), 600);
        for (QWidget* body : std::initializer_list<QWidget*>{w.Book, w.Chapter, w.Verse1, w.Verse2, w.Ref, w.Script}) {
            QVERIFY(body->isHidden());
            QVERIFY(!body->isEnabled());
        }
        for (QWidget* bar : std::initializer_list<QWidget*>{w.ResizeGrip, w.VersionLeft, w.VersionRight,
                                                            w.VersionCenter, w.VersionLabel, w.ConfigImg, w.HelpImg})
            QVERIFY(bar->isHidden());
        for (QWidget* header :
             std::initializer_list<QWidget*>{w.Head, w.OnTopPressed, w.MinImg, w.RollUpImg, w.CloseImg})
            QVERIFY(!header->isHidden());

        QTest::mouseClick(w.RollUpImg, Qt::LeftButton);

        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.minimumHeight(), 280);
        QCOMPARE(w.height(), height);
        QCOMPARE(w.Script->height(), scriptHeight);
        QCOMPARE(w.FoundList->height(), listHeight);
        for (QWidget* body : std::initializer_list<QWidget*>{w.Book, w.Chapter, w.Verse1, w.Verse2, w.Ref, w.Script}) {
            QVERIFY(!body->isHidden());
            QVERIFY(body->isEnabled());
        }
        QVERIFY(!w.VersionLabel->isHidden());
        QVERIFY(!w.ResizeGrip->isHidden());
    }

    // Clicks given to the window, as the user's reach it: Qt hands each to
    // the control under the pointer.
    void rolledUpTheHeaderImagesAndTheRightOfTheHeaderStayUsable() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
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
                QWidget* under = w.childAt(x, y);
                QVERIFY2(under == nullptr || under == w.Background || under == w.HeaderStrip || under == w.Head ||
                             under == w.OnTopPressed || under == w.MinImg || under == w.RollUpImg ||
                             under == w.CloseImg,
                         qPrintable(QString("%1,%2 is under %3").arg(x).arg(y).arg(under->metaObject()->className())));
            }
        }
        // The right of the header still rolls down on a double click.
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(w.width() - 80, 11));
        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.height(), height);

        w.Chrome().ToggleRollUp();
        clickAt(center(w.RollUpImg));
        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.height(), height);

        w.Chrome().ToggleRollUp();
        clickAt(center(w.OnTopPressed));
        QVERIFY(!w.Chrome().StayOnTop());
        clickAt(center(w.MinImg));
        QVERIFY(OutOfSight(w));
        w.Tray().ToggleShown();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        clickAt(center(w.CloseImg));
        QCOMPARE(ended.count(), 1);
    }

    void thePinTogglesStayOnTopAndSavesNothing() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QVERIFY(w.Chrome().StayOnTop());
        const std::string settings = p.SettingsBytes();
        // The pin looks pressed while the window stays on top.
        const auto pinShows = [&w](const QPixmap& picture) {
            return w.OnTopPressed->Pixmap().toImage() == picture.toImage();
        };
        QVERIFY(pinShows(PinButtonOn()));

        QTest::mouseClick(w.OnTopPressed, Qt::LeftButton);
        QVERIFY(!w.Chrome().StayOnTop());
        QVERIFY(pinShows(PinButton()));
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.OnTopPressed, Qt::LeftButton);
        QVERIFY(w.Chrome().StayOnTop());
        QVERIFY(pinShows(PinButtonOn()));

        QVERIFY(p.dialog().Options().AlwaysOnTop);
        QCOMPARE(p.SettingsBytes(), settings);
    }

    void theHideImageAndTheTrayItemHideAndShowTheWindowOnly() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.ToggleSettingsDialog();

        QTest::mouseClick(w.MinImg, Qt::LeftButton);
        QVERIFY(OutOfSight(w));
        QVERIFY(p.dialog().isVisible());

        w.HideRestore->trigger();
        QVERIFY(w.Tray().InSight());
        QVERIFY(p.dialog().isVisible());
    }

    void escHidesTheMainWindowOnly() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.ToggleSettingsDialog();

        QTest::keyClick(p.dialog().Versions, Qt::Key_Escape);
        QVERIFY(w.Tray().InSight());
        QVERIFY(!p.dialog().isVisible());  // Esc closes the dialog it is typed in
        w.ToggleSettingsDialog();

        QTest::keyClick(w.Ref, Qt::Key_Escape);
        QVERIFY(OutOfSight(w));
        QVERIFY(p.dialog().isVisible());
    }

    void theCloseImageSavesOptionsAndPlacementAndEnds() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        p.dialog().SetOption(&Options::NoNums, false);
        w.move(123, 45);
        w.resize(500, 300);

        QTest::mouseClick(w.CloseImg, Qt::LeftButton);

        QCOMPARE(ended.count(), 1);
        QVERIFY(!p.StoredOptions().NoNums);
        QCOMPARE(p.StoredPlacement(), (WindowPlacement{123, 45, 500, 300}));
    }

    void theTrayMenuEndsWithoutSavingThePlacement() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        w.move(123, 45);

        w.CloseMenu->trigger();

        QCOMPARE(ended.count(), 1);
        for (const char* key : {"XPos", "YPos", "Width", "Height"}) QVERIFY(!p.SettingsHold("Window", key));
    }

    void aSystemCloseDoesNotEndTheProgram() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QSignalSpy ended(&w, &MainWindow::EndRequested);
        const std::string settings = p.SettingsBytes();

        QVERIFY(!w.close());
        QCoreApplication::processEvents();

        QCOMPARE(ended.count(), 0);
        QVERIFY(OutOfSight(w));
        QCOMPARE(p.SettingsBytes(), settings);
    }

    void theGripResizesWithinTheLimits() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QCOMPARE(w.size(), QSize(480, 280));
        QWidget* grip = w.ResizeGrip;

        SendMouse(grip, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(w.Chrome().IsGripDragging());
        SendMouse(grip, QEvent::MouseMove, {50, 30}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(530, 310));
        QCOMPARE(grip->pos(), QPoint(w.width() - 7, w.height() - 7));
        // The grip has moved with the corner: the next position is relative to it.
        SendMouse(grip, QEvent::MouseMove, {10, -10}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(540, 300));
        SendMouse(grip, QEvent::MouseMove, {-300, -300}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(480, 280));
        SendMouse(grip, QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.size(), QSize(500, 300));
        SendMouse(grip, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);

        QVERIFY(!w.Chrome().IsGripDragging());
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
        w.Ref->setFocus();
        QVERIFY(w.Ref->hasFocus());
        w.SearchStr->setText(S("старая фраза"));
        w.SearchStr->deselect();
        if (dialogActive) {
            w.ToggleSettingsDialog();
            p.dialog().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&p.dialog()));
        }

        SendMouse(w.SearchStr, QEvent::MouseMove, w.SearchStr->rect().center(), Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();

        if (moves) {
            QVERIFY(w.SearchStr->hasFocus());
            QCOMPARE(w.SearchStr->selectedText(), S("старая фраза"));
        } else {
            QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.Ref));
            QCOMPARE(w.SearchStr->selectedText(), QString());
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
