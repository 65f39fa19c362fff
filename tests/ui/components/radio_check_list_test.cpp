/*
 * Checks RadioCheckList, a list with a radio button in each row and at most one of them ticked.
 * The current row and the ticked row are separate: the tests move one and see whether the other
 * stays. Two signals are counted, clicked for what the user does and ticked for a change of the
 * tick. Each test gets a new list of three entries, shown on screen so that its rows have real
 * positions to click.
 */
#include <QSignalSpy>
#include <QTest>

#include "ui/components/radio_check_list.h"

using oramiq::RadioCheckList;

class RadioCheckListTest : public QObject {
    Q_OBJECT

private:
    RadioCheckList* list_ = nullptr;

    QPoint RadioCentre(int row) const { return list_->RadioRect(row).center(); }
    // A point in the same row but 30 pixels to the right of the radio button, so that a click
    // there falls on the text.
    QPoint TextPoint(int row) const {
        const QRect item = list_->visualItemRect(list_->item(row));
        return QPoint(list_->RadioRect(row).right() + 30, item.center().y());
    }

private slots:
    void init() {
        list_ = new RadioCheckList;
        list_->resize(290, 126);
        for (const char* title : {"Синодальный перевод", "Современный перевод", "Перевод короля Якова"}) {
            list_->AddEntry(QString::fromUtf8(title));
        }
        list_->show();
        QVERIFY(QTest::qWaitForWindowExposed(list_));
    }

    void cleanup() {
        delete list_;
        list_ = nullptr;
    }

    void startsWithNothingTicked() {
        QCOMPARE(list_->EntryCount(), 3);
        QCOMPARE(list_->EntryText(2), QStringLiteral("Перевод короля Якова"));
        QCOMPARE(list_->CheckedIndex(), -1);
        list_->SetChecked(1);
        QCOMPARE(list_->CheckedIndex(), 1);
        // Passing -1 takes the tick away again, which a click cannot do.
        list_->SetChecked(-1);
        QCOMPARE(list_->CheckedIndex(), -1);
    }

    void clickingARadioTicksItAloneAndItStaysTicked() {
        QSignalSpy clicked(list_, &RadioCheckList::clicked);
        QSignalSpy ticked(list_, &RadioCheckList::ticked);
        // The spies are already listening, so the single ticked signal counted below also shows
        // that a tick set by the program is not reported.
        list_->SetChecked(0);
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RadioCentre(2));
        QCOMPARE(list_->CheckedIndex(), 2);
        QCOMPARE(ticked.count(), 1);
        QCOMPARE(clicked.count(), 1);

        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RadioCentre(2));
        QCOMPARE(list_->CheckedIndex(), 2);
        // Clicking the ticked radio again changes nothing, so ticked stays at 1, while clicked
        // still counts the click.
        QCOMPARE(ticked.count(), 1);
        QCOMPARE(clicked.count(), 2);
    }

    void clickingTheTextMovesTheCurrentEntryButNotTheTick() {
        list_->SetChecked(0);
        QSignalSpy clicked(list_, &RadioCheckList::clicked);
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, TextPoint(1));
        // A click on the text makes entry 1 current and leaves the tick on entry 0.
        QCOMPARE(list_->CheckedIndex(), 0);
        QCOMPARE(list_->currentRow(), 1);
        QCOMPARE(clicked.count(), 1);
    }

    void spaceTicksTheCurrentEntry() {
        list_->setFocus();
        list_->SetChecked(0);
        list_->setCurrentRow(0);
        QSignalSpy clicked(list_, &RadioCheckList::clicked);
        list_->setCurrentRow(2);  // by the program: not a click
        list_->setCurrentRow(0);
        QCOMPARE(clicked.count(), 0);
        // An arrow key counts as clicked because the user moved the current entry, yet the tick
        // stays on entry 0 until Space is pressed.
        QTest::keyClick(list_, Qt::Key_Down);  // a change of the current entry
        QCOMPARE(list_->currentRow(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(list_->CheckedIndex(), 0);
        QTest::keyClick(list_, Qt::Key_Space);
        QCOMPARE(list_->CheckedIndex(), 1);
        // Space sets the tick and does not toggle it, so a second press leaves entry 1 ticked.
        QTest::keyClick(list_, Qt::Key_Space);
        QCOMPARE(list_->CheckedIndex(), 1);
    }
};

QTEST_MAIN(RadioCheckListTest)
#include "radio_check_list_test.moc"
