/*
 * Checks ImageButton, a button whose look and size come from a picture. The tests drive it by
 * mouse, keyboard and accessibility interface and count two signals: released, which carries the
 * mouse button, and clicked, which stands for a left press and release over the picture. Others
 * check its size on high-density screens, its role for screen readers and its transparency. The
 * mouse tests place it in a larger window, so that there is somewhere outside it to go.
 */
#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "ui/components/image_button.h"

using oramiq::ImageButton;

namespace {

// Draws an ellipse of width by height logical pixels on a transparent ground. At a ratio of 2, 13
// x 15 becomes a pixmap of 26 x 30 device pixels. The ratio is set before the painter starts, so
// the drawing is scaled to match.
QPixmap Picture(int width, int height, qreal dpr) {
    QPixmap pixmap(qRound(width * dpr), qRound(height * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(0, 0, width, height));
    return pixmap;
}

}  // namespace

class ImageButtonTest : public QObject {
    Q_OBJECT

private slots:
    void takesThePictureSizeInDeviceIndependentPixels() {
        ImageButton button;
        button.SetPixmap(Picture(13, 15, 2));
        QCOMPARE(button.size(), QSize(13, 15));
        QCOMPARE(button.sizeHint(), QSize(13, 15));

        // A stretched button keeps the size it was given: the new 10 x 18 picture must not shrink
        // it from 350 x 18.
        button.SetStretch(true);
        button.resize(350, 18);
        button.SetPixmap(Picture(10, 18, 1));
        QCOMPARE(button.size(), QSize(350, 18));
    }

    void spaceAndEnterPressItAsALeftClickDoes() {
        ImageButton button(Picture(13, 15, 1));
        QSignalSpy released(&button, &ImageButton::released);
        QSignalSpy clicked(&button, &ImageButton::clicked);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(&button, key);
        // Other keys do nothing, so the counts below stay at the three keys pressed above.
        QTest::keyClick(&button, Qt::Key_A);
        QTest::keyClick(&button, Qt::Key_Escape);
        QCOMPARE(clicked.count(), 3);
        QCOMPARE(released.count(), 3);
        // A key press has no mouse button of its own and is reported as the left one, so code
        // listening to released treats both alike.
        QCOMPARE(released.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    }

    void screenReadersSeeAButtonToPressOrABoxToTick() {
        ImageButton button(Picture(13, 15, 1));
        button.setAccessibleName(QStringLiteral("Справка"));
        QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(plain != nullptr);
        QCOMPARE(plain->role(), QAccessible::Button);
        QCOMPARE(plain->text(QAccessible::Name), QStringLiteral("Справка"));
        QSignalSpy clicked(&button, &ImageButton::clicked);
        QAccessibleActionInterface* actions = plain->actionInterface();
        QVERIFY(actions != nullptr);
        // A screen reader presses the button through this interface, without any mouse or key
        // event, and it must count as a click too.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);

        ImageButton box(Picture(15, 17, 1));
        // Giving the button a checked state is what turns it from a plain button into a check box
        // for screen readers.
        box.SetChecked(true);
        QAccessibleInterface* tick = QAccessible::queryAccessibleInterface(&box);
        QCOMPARE(tick->role(), QAccessible::CheckBox);
        QVERIFY(tick->state().checkable);
        QVERIFY(tick->state().checked);
    }

    void anyButtonReleasedOverItIsReportedAndOnlyTheLeftClicks() {
        QWidget window;
        auto* button = new ImageButton(Picture(77, 25, 1), &window);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy released(button, &ImageButton::released);
        QSignalSpy clicked(button, &ImageButton::clicked);
        const QPoint inside(30, 12);

        QTest::mouseClick(button, Qt::RightButton, {}, inside);
        QTest::mouseClick(button, Qt::MiddleButton, {}, inside);
        // Both clicks are reported with their own button, in order, but neither counts as clicked.
        QCOMPARE(released.count(), 2);
        QCOMPARE(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(released.at(1).at(0).value<Qt::MouseButton>(), Qt::MiddleButton);
        QCOMPARE(clicked.count(), 0);

        QTest::mouseClick(button, Qt::LeftButton, {}, inside);
        QCOMPARE(released.count(), 3);
        QCOMPARE(released.at(2).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void aReleaseAwayFromThePictureOrWithoutAPressIsNotAClick() {
        QWidget window;
        auto* button = new ImageButton(Picture(40, 19, 1), &window);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy released(button, &ImageButton::released);
        QSignalSpy clicked(button, &ImageButton::clicked);

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // The point 120, 60 is outside the 40 x 19 picture. This release also ends the press, so
        // the next one has none to belong to.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(120, 60));  // dragged off
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));     // no press before it
        QCOMPARE(released.count(), 0);
        QCOMPARE(clicked.count(), 0);
    }

    void isTransparentOutsideThePicture() {
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette colours = window.palette();
        // A strong window colour, so that whatever shows through the button can be told from the
        // picture.
        colours.setColor(QPalette::Window, Qt::green);
        window.setPalette(colours);
        auto* button = new ImageButton(Picture(20, 20, 1), &window);
        button->move(10, 10);
        window.resize(60, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        // This is 1, 1 within the button at 10, 10. It lies about 12 pixels from the circle's
        // centre, beyond its radius of 10, while 20, 20 is the centre itself.
        QCOMPARE(QColor(shot.pixel(11, 11)), QColor(Qt::green));  // corner outside the circle
        QCOMPARE(QColor(shot.pixel(20, 20)), QColor(Qt::red));    // the picture
    }
};

QTEST_MAIN(ImageButtonTest)
#include "image_button_test.moc"
