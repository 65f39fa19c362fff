// The way back and forward: Alt+Left, Alt+Right, the mouse's buttons and the
// recent steps, restoring the passage, its version and its scroll place;
// the steps kept across a restart, and a damaged history file.
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "program_fixture.h"
#include "ui/components/image_button.h"
#include "ui/components/rich_text_pane.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The key is sent straight to the reference field, so no test has to focus it first; the window
// itself still has to be active, which is why the callers run Activate before this.
void AltKey(MainWindow& w, Qt::Key key) { QTest::keyClick(Ref(w), key, Qt::AltModifier); }

// Reports failure instead of asserting, because QSKIP only returns from the function it stands in:
// the test itself has to skip where the platform won't activate windows.
bool Activate(MainWindow& w) {
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Looks only at the menu's own entries, not inside submenus, and needs the exact caption. The
// result is null when nothing matches, so callers check it before use.
QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

class HistoryViewTest : public QObject {
    Q_OBJECT

private slots:
    void altLeftAndAltRightWalkThePassagesRead() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        if (!Activate(w)) QSKIP("the window cannot be activated on this platform");
        LookUp(w, S("Ин 3:16"));
        LookUp(w, S("Рим 8:28"));
        LookUp(w, S("Быт 1:1"));
        AltKey(w, Qt::Key_Left);
        QCOMPARE(Ref(w)->text(), S("Рим 8:28"));
        AltKey(w, Qt::Key_Left);
        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        QVERIFY(Script(w)->Text().startsWith(S("16\t")));
        AltKey(w, Qt::Key_Left);  // nothing before the first
        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        // One step right lands on the second passage, so the extra Alt+Left at the start did not
        // move the position below the first step.
        AltKey(w, Qt::Key_Right);
        QCOMPARE(Ref(w)->text(), S("Рим 8:28"));
        // The field's text could change without the passage, so the look-up's own reference is
        // compared too.
        QCOMPARE(ToQt(w.Lookup().CurrentReference()), S("Рим 8:28"));
        // The mouse's back button does as Alt+Left.
        SendMouse(Script(w)->viewport(), QEvent::MouseButtonPress, {5, 5}, Qt::BackButton, Qt::BackButton);
        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        SendMouse(Script(w)->viewport(), QEvent::MouseButtonPress, {5, 5}, Qt::ForwardButton, Qt::ForwardButton);
        QCOMPARE(Ref(w)->text(), S("Рим 8:28"));
        // A new look-up from the middle drops the steps ahead.
        LookUp(w, S("1Кор 13:4"));
        // The steps were Ин 3:16, Рим 8:28 and Быт 1:1, with the second one current. The look-up
        // drops Быт 1:1 and appends 1Кор 13:4, which makes three; had the step ahead been kept
        // there would be four.
        QCOMPARE(w.History().History().Steps().size(), std::size_t{3});
        QVERIFY(!w.History().History().CanGoForward());
        QVERIFY(p.messages.empty());
    }

    // Three steps are laid down: Быт 1:2, the help, Исх 1:1. The help counts as a step of its own,
    // so one step back from Исх 1:1 shows it and not Быт 1:2.
    void theVersionMenuGoesBackAndListsTheRecentSteps() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        LookUp(w, S("Быт 1:2"));
        QTest::mouseClick(HelpImg(w), Qt::LeftButton);
        QCOMPARE(Ref(w)->text(), S("Быт 1:2"));  // the help leaves the field alone
        QCOMPARE(w.Showing().Now().Kind, ShownKind::Help);
        LookUp(w, S("Исх 1:1"));
        QAction* back = Item(BibleVersionPopUp(w), S("Назад"));
        QVERIFY(back != nullptr);
        back->trigger();
        QCOMPARE(w.Showing().Now().Kind, ShownKind::Help);
        QVERIFY(!w.Lookup().CanCopy());
        QCOMPARE(Ref(w)->text(), S("Исх 1:1"));  // as the help found it
        QMenu* recent = nullptr;
        for (QAction* a : BibleVersionPopUp(w)->actions())
            if (a->menu() != nullptr && a->text() == S("Недавние")) recent = a->menu();
        QVERIFY(recent != nullptr);
        // The signal is emitted by hand so that entries filled in on opening are there to read
        // without popping the menu up.
        emit recent->aboutToShow();
        QStringList captions;
        for (QAction* a : recent->actions()) captions << a->text();
        // Newest first. Исх 1:1 is still listed although the way back has already left it, since
        // going back drops no steps.
        QCOMPARE(captions, (QStringList{S("Исх 1:1"), S("Справка"), S("Быт 1:2")}));
        // The last entry is the oldest step, reached here from the help in one jump.
        recent->actions().last()->trigger();
        QCOMPARE(Ref(w)->text(), S("Быт 1:2"));
        QCOMPARE(Script(w)->Text(), S("2\tЗемля же была безвидна и пуста, дней 7."));
    }

    void withOneVersionTheLabelStillOpensTheMenuOfTheWayBackAndTheBookmarks() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QMenu* menu = BibleVersionPopUp(w);
        QVERIFY(Item(menu, S("Назад")) != nullptr);
        QVERIFY(Item(menu, S("Закладки")) != nullptr);

        // The right button through the label's context menu, at the pointer.
        QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), VersionLabel(w)->mapToGlobal(QPoint(5, 5)));
        // The event is handled before sendEvent returns, so the checks below rely on the menu
        // opening without blocking the caller.
        QApplication::sendEvent(VersionLabel(w), &right);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        // The menu must be gone before the left click, or the next check would pass on the menu
        // the right button opened.
        QTRY_VERIFY(!menu->isVisible());

        // The left button.
        QTest::mouseClick(VersionLabel(w), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }

    void goingBackRestoresTheVersionAndTheScrollPlace() {
        Program p;
        p.CopyExcerptText(kFirstVersionName);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.Lookup().SwitchVersion(p.VersionIndex(kFirstVersionName));
        LookUp(w, S("Быт 1:1-31"));
        QScrollBar* bar = Script(w)->verticalScrollBar();
        // A scroll bar clamps its value to its maximum, so the chapter must be laid out with more
        // than 40 to scroll before 40 can be set and later compared.
        QTRY_VERIFY(bar->maximum() > 40);
        bar->setValue(40);
        w.Lookup().SwitchVersion(p.VersionIndex(kSecondVersionName));
        LookUp(w, S("Мф 1:2"));
        QCOMPARE(p.CurrentFileName(), std::string(kSecondVersionName));
        w.History().Back();  // the switch's own step: nothing carried over, then the chapter
        while (w.Showing().Now().Version != kFirstVersionName && w.History().History().CanGoBack()) w.History().Back();
        QCOMPARE(p.CurrentFileName(), std::string(kFirstVersionName));
        QCOMPARE(Ref(w)->text(), S("Быт 1:1-31"));
        // Polled, since the place can only be restored once the text is laid out again.
        QTRY_COMPARE(bar->value(), 40);
        w.History().Forward();
        QCOMPARE(p.CurrentFileName(), std::string(kSecondVersionName));
    }

    void theStepsOutliveARestartAndAltLeftReachesTheLast() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        LookUp(p.window(), S("Ин 3:16"));
        LookUp(p.window(), S("Рим 8:28"));
        QVERIFY(p.Restart());
        MainWindow& w = p.window();
        // No passage is shown after the restart, so the first Alt+Left below reaches the last step
        // itself, Рим 8:28, and not the one before it.
        QCOMPARE(w.Showing().Now().Kind, ShownKind::Logo);
        if (!Activate(w)) QSKIP("the window cannot be activated on this platform");
        AltKey(w, Qt::Key_Left);
        QCOMPARE(Ref(w)->text(), S("Рим 8:28"));
        AltKey(w, Qt::Key_Left);
        QCOMPARE(Ref(w)->text(), S("Ин 3:16"));
        QVERIFY(p.messages.empty());
    }

    // The first passage line has "x" where the second has "0", so one line is damaged and one is
    // good. The look-up makes the program write the file again, and the damaged line must come
    // through unchanged beside the new step.
    void aDamagedHistoryIsToldOnceAndItsLinesKept() {
        Program p;
        p.CopyExcerptText();
        p.WriteBytes("history.txt",
                     "# Oramiq history, format 1\npassage\trst.txn\tx\tИн 3:1\n"
                     "passage\trst.txn\t0\tИн 3:16\n");
        QVERIFY(p.Start());
        QCOMPARE(p.messages.size(), std::size_t{1});
        QVERIFY2(p.messages[0].text.contains(S("повреждён")), qPrintable(p.messages[0].text));
        LookUp(p.window(), S("Рим 8:28"));
        const std::string kept = ReadAll(p.PathOf("history.txt"));
        QVERIFY(kept.find("passage\trst.txn\tx\tИн 3:1\n") != std::string::npos);
        QVERIFY(kept.find("Рим 8:28") != std::string::npos);

        // A history of a later format is read but never written over.
        const std::string newer = "# Oramiq history, format 9\npassage\trst.txn\t0\tИн 3:16\tnew field\n";
        p.WriteBytes("history.txt", newer);
        QVERIFY(p.Restart());
        // The messages add up over both runs: one for the damaged line, one for the later format.
        QCOMPARE(p.messages.size(), std::size_t{2});
        LookUp(p.window(), S("Рим 8:28"));
        // Compared whole, so a write by the closing run, by the restart or by the look-up would
        // show here.
        QCOMPARE(ReadAll(p.PathOf("history.txt")), newer);
    }
};

QTEST_MAIN(HistoryViewTest)
#include "history_view_test.moc"
