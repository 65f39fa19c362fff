/*
 * Checks that PickList lets the user choose but not type, can stand with nothing chosen, and opens
 * with sixteen rows in view.
 */
#include <QAbstractItemView>
#include <QTest>

#include "ui/components/pick_list.h"

using oramiq::PickList;

class PickListTest : public QObject {
    Q_OBJECT

private slots:
    void picksOnlyAndOpensSixteenRows() {
        PickList list;
        // Forty entries are more than fit, so the height of the open list is set by its limit and
        // not by its contents.
        for (int i = 1; i <= 40; ++i) list.addItem(QStringLiteral("Книга %1").arg(i));
        QVERIFY(!list.isEditable());
        QCOMPARE(list.maxVisibleItems(), 16);
        list.setCurrentIndex(-1);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.currentText(), QString());

        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.showPopup();
        QAbstractItemView* rows = list.view();
        QTRY_VERIFY(rows->isVisible());
        const int rowHeight = rows->sizeHintForRow(0);
        // Counts whole rows from the real height of the opened list, as the property alone would
        // not prove what is seen.
        const int shown = rows->viewport()->height() / rowHeight;
        QCOMPARE(shown, 16);
        list.hidePopup();
    }
};

QTEST_MAIN(PickListTest)
#include "pick_list_test.moc"
