/*
 * Checks the ring that FocusMark draws round the control with the keyboard focus. Each test gets a
 * fresh window with three kinds of control and one mark, moves the focus or a control, and then
 * looks at the mark's state or at the pixels of the window. The window has to be active first,
 * since a control in an inactive window does not hold the focus.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>

#include "ui/components/focus_mark.h"
#include "ui/components/image_button.h"
#include "ui/skin/skin.h"

using oramiq::FocusMark;
using oramiq::ImageButton;

namespace {

QPixmap Picture() {
    QPixmap pixmap(20, 12);
    pixmap.fill(Qt::red);
    return pixmap;
}

// The colours of the ring's band round a control, as the window shows it.
QSet<QRgb> RingColours(QWidget& window, const QWidget* control) {
    // The control's rectangle grown by the mark's margin on each side, in the window's
    // coordinates.
    const QRect ring =
        control->geometry().adjusted(-FocusMark::kMargin, -FocusMark::kMargin, FocusMark::kMargin, FocusMark::kMargin);
    const QImage image = window.grab(ring).toImage();
    QSet<QRgb> colours;
    // Only the outermost line of pixels is read, along all four sides, so the control itself adds
    // no colours to the set.
    for (int x = 0; x < image.width(); ++x) colours << image.pixel(x, 0) << image.pixel(x, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) colours << image.pixel(0, y) << image.pixel(image.width() - 1, y);
    return colours;
}

}  // namespace

// A window of a button, a list and a text field, with a focus mark.
class FocusMarkTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = new QWidget;
        window_->resize(200, 150);
        QPalette grey = window_->palette();
        // A fixed background keeps the area round the controls independent of the desktop's theme.
        grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        window_->setPalette(grey);
        window_->setAutoFillBackground(true);
        button_ = new ImageButton(Picture(), window_);
        button_->setFocusPolicy(Qt::TabFocus);
        button_->move(20, 20);
        list_ = new QListWidget(window_);
        list_->setGeometry(20, 50, 80, 60);
        field_ = new QLineEdit(window_);
        field_->setGeometry(110, 20, 80, 20);
        mark_ = new FocusMark(window_);
        window_->show();
        QApplication::setActiveWindow(window_);
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }
    // The controls and the mark are children of the window and are deleted with it.
    void cleanup() { delete window_; }

    void theFocusedControlHasTheRingAndLosesItWithTheFocus() {
        const QRgb ring = oramiq::FocusMarkColour().rgb();
        // The focus goes to the text field first, so the button is seen without a ring before its
        // turn comes.
        field_->setFocus(Qt::TabFocusReason);
        QVERIFY(!RingColours(*window_, button_).contains(ring));
        for (QWidget* control :
             {static_cast<QWidget*>(button_), static_cast<QWidget*>(list_), static_cast<QWidget*>(field_)}) {
            control->setFocus(Qt::TabFocusReason);
            QCOMPARE(mark_->Marked(), control);
            // A set of exactly one colour means that the ring is closed: a single gap would let a
            // second colour in.
            QCOMPARE(RingColours(*window_, control), QSet<QRgb>{ring});
        }
        // The loop ends with the focus in the text field, so the list, marked just before, must be
        // bare again.
        QVERIFY(!RingColours(*window_, list_).contains(ring));
        // The focus in another window takes the ring away.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        // The change of active window may be handled later, so the test waits for the mark to
        // hide.
        QTRY_VERIFY(mark_->isHidden());
        QCOMPARE(mark_->Marked(), nullptr);
    }

    void theRingFollowsItsControl() {
        button_->setFocus(Qt::TabFocusReason);
        button_->move(60, 30);
        // The mark moves without a new change of focus. With the button at 60, 30 it stands at 58,
        // 28 and is four pixels wider and higher.
        QCOMPARE(mark_->geometry(), button_->geometry().adjusted(-2, -2, 2, 2));
        button_->hide();  // the focus goes on, and the ring with it or away
        QVERIFY(mark_->Marked() != button_);
        // Where the focus goes from a hidden button is left open. What counts is that the mark is
        // on the control that has it, or on none.
        QVERIFY(mark_->Marked() == nullptr || mark_->Marked()->hasFocus());
    }

private:
    QWidget* window_ = nullptr;
    ImageButton* button_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* field_ = nullptr;
    FocusMark* mark_ = nullptr;
};

QTEST_MAIN(FocusMarkTest)
#include "focus_mark_test.moc"
