// Every control of the two windows that the keyboard reaches shows clearly
// that it has the focus: the window grabbed with the control focused and
// with the focus elsewhere differs on a whole frame round the control, a
// ring of the skin's focus colour.
#include <QTest>

#include "program_fixture.h"
#include "ui/components/focus_mark.h"
#include "ui/components/image_button.h"
#include "ui/components/shortcut_edit.h"
#include "ui/skin/skin.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

// How much two colours differ: the sum of the differences of their parts.
int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

constexpr int kClearly = 120;  // a difference the eye sees at once

// The window's picture of a rectangle round the control, in device pixels.
QImage Shot(QWidget* window, const QRect& area) {
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The sides of the frame (top, bottom, left, right) on which at least half
// of the pixels differ clearly between the two pictures, within `band`
// device pixels of the picture's edge.
int SidesChanged(const QImage& before, const QImage& after, int band) {
    const int w = after.width(), h = after.height();
    const auto changed = [&](int x, int y) { return Distance(before.pixel(x, y), after.pixel(x, y)) >= kClearly; };
    const auto side = [&](bool horizontal, bool farSide) {
        int hits = 0;
        const int length = horizontal ? w : h;
        for (int i = 0; i < length; ++i) {
            bool any = false;
            for (int d = 0; d < band && !any; ++d) {
                const int across = farSide ? (horizontal ? h : w) - 1 - d : d;
                any = horizontal ? changed(i, across) : changed(across, i);
            }
            hits += any ? 1 : 0;
        }
        return 2 * hits >= length;
    };
    return int(side(true, false)) + int(side(true, true)) + int(side(false, false)) + int(side(false, true));
}

struct Control {
    QString name;
    QWidget* widget;
};

// The controls Tab reaches in a window, in its order.
QList<Control> TabbedControls(QWidget* window) {
    QList<Control> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr &&
            w->parentWidget() == window)
            controls.push_back({w->accessibleName().isEmpty() ? w->metaObject()->className() : w->accessibleName(), w});
    return controls;
}

void Activate(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The control farthest from this one, to hold the focus meanwhile.
QWidget* FarthestFrom(const QList<Control>& controls, const QWidget* control) {
    QWidget* farthest = nullptr;
    int most = -1;
    for (const Control& other : controls) {
        const int distance = (other.widget->geometry().center() - control->geometry().center()).manhattanLength();
        if (distance > most) most = distance, farthest = other.widget;
    }
    return farthest;
}

void CheckEveryControl(QWidget* window) {
    const QList<Control> controls = TabbedControls(window);
    QVERIFY(controls.size() >= 8);
    for (const Control& c : controls) {
        QWidget* elsewhere = FarthestFrom(controls, c.widget);
        const QRect area = c.widget->geometry().adjusted(-FocusMark::kMargin, -FocusMark::kMargin, FocusMark::kMargin,
                                                         FocusMark::kMargin);
        elsewhere->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage unfocused = Shot(window, area);
        c.widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(c.widget->hasFocus(), qPrintable(c.name));
        const QImage focused = Shot(window, area);
        const qreal dpr = focused.devicePixelRatio();
        // A whole frame: all four sides, within three pixels of the control.
        const int sides = SidesChanged(unfocused, focused, qRound((FocusMark::kMargin + 3) * dpr));
        QVERIFY2(sides == 4, qPrintable(QString("%1 shows its focus on %2 sides of 4").arg(c.name).arg(sides)));
        // The skin's ring: its corners and the middle of each side.
        const QColor ring = FocusMarkColour();
        const int w = focused.width(), h = focused.height(), in = qRound(dpr);
        for (const QPoint at : {QPoint(in, in), QPoint(w - 1 - in, h - 1 - in), QPoint(w / 2, in),
                                QPoint(w / 2, h - 1 - in), QPoint(in, h / 2), QPoint(w - 1 - in, h / 2)})
            QVERIFY2(
                focused.pixelColor(at) == ring,
                qPrintable(
                    QString("%1 at %2,%3: %4").arg(c.name).arg(at.x()).arg(at.y()).arg(focused.pixelColor(at).name())));
    }
}

}  // namespace

class FocusMarksTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlOfTheMainWindowShowsItsFocus() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(QString::fromUtf8("небо"));
        w.Search().Search();  // the hit list has rows to mark
        Activate(&w);
        CheckEveryControl(&w);
        // Tab on: the mark moves with the focus.
        FindBtn(w)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(FindBtn(w)->hasFocus());
        QTest::keyClick(FindBtn(w), Qt::Key_Tab);
        QTRY_VERIFY(SearchStr(w)->hasFocus());
        const FocusMark* mark = w.findChild<FocusMark*>();
        QVERIFY(mark != nullptr);
        QCOMPARE(mark->Marked(), SearchStr(w));
        QCOMPARE(mark->geometry(), SearchStr(w)->geometry().adjusted(-2, -2, 2, 2));
    }

    void everyControlOfTheSettingsDialogShowsItsFocus() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        p.window().ToggleSettingsDialog();
        SettingsDialog& d = p.dialog();
        // Laid out whole, so that no change of the focus scrolls it.
        d.FitScreen(QRect(0, 0, 2000, 2000));
        Activate(&d);
        CheckEveryControl(&d);
        // A box keeps its ring as it flips between its two pictures.
        ImageButton* box =
            d.Boxes().front().Unticked->isVisible() ? d.Boxes().front().Unticked : d.Boxes().front().Ticked;
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Space);
        const FocusMark* mark = d.findChild<FocusMark*>();
        QVERIFY(mark != nullptr);
        QVERIFY(mark->Marked() != nullptr && mark->Marked() != box && mark->Marked()->hasFocus());
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->geometry(), mark->Marked()->geometry().adjusted(-2, -2, 2, 2));
    }
};

QTEST_MAIN(FocusMarksTest)
#include "focus_marks_test.moc"
