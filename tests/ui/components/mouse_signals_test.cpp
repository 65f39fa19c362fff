/*
 * Checks MouseSignals, which is attached to a plain widget and turns that widget's mouse events
 * into signals carrying the button and the position. The test follows one gesture from press
 * through drag to release and then sends a double click, checking the signals after each step. The
 * counts build up over the whole test, so the order of the steps matters.
 */
#include <QSignalSpy>
#include <QTest>

#include "ui/components/mouse_signals.h"

using oramiq::MouseSignals;

class MouseSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void reportsPressMoveWhileHeldReleaseAndDoubleClick() {
        QWidget window;
        auto* strip = new QWidget(&window);
        strip->setGeometry(1, 0, 200, 22);
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        MouseSignals signals_(strip);
        QSignalSpy pressed(&signals_, &MouseSignals::pressed);
        QSignalSpy moved(&signals_, &MouseSignals::moved);
        QSignalSpy released(&signals_, &MouseSignals::released);
        QSignalSpy doubleClicked(&signals_, &MouseSignals::doubleClicked);

        // Moving the mouse across the strip without a button held must not be reported.
        QTest::mouseMove(strip, QPoint(5, 5));  // no button held
        QCOMPARE(moved.count(), 0);

        QTest::mousePress(strip, Qt::RightButton, {}, QPoint(10, 4));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(pressed.at(0).at(1).toPoint(), QPoint(10, 4));

        // Held, the strip keeps the mouse beyond its edge.
        QMouseEvent drag(QEvent::MouseMove, QPointF(250, 60), strip->mapToGlobal(QPointF(250, 60)), Qt::NoButton,
                         Qt::RightButton, Qt::NoModifier);
        // The event names the right button as held, which is what sets it apart from the move
        // before. Its point lies outside the 200 x 22 strip and is reported unclipped, in the
        // strip's coordinates.
        QApplication::sendEvent(strip, &drag);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(250, 60));

        QTest::mouseRelease(strip, Qt::RightButton, {}, QPoint(250, 60));
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(released.at(0).at(1).toPoint(), QPoint(250, 60));

        // Through the window, as the system delivers it: press, release,
        // double click, release.
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, strip->mapTo(&window, QPoint(20, 8)));
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(pressed.count() - released.count(), 0);  // every press has its release
    }
};

QTEST_MAIN(MouseSignalsTest)
#include "mouse_signals_test.moc"
