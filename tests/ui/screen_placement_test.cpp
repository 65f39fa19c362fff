// Every window lies wholly on the screen: the main window and the settings
// dialog, in Russian and in English, on a screen 1600 x 1000 pixels large,
// at the display scale the test runs at (1, 1.5 and 2: QT_SCALE_FACTOR).
// The program's own placements, and a window moved partly off the screen,
// come back onto it when the program next places them.
#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>

#include "program_fixture.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/focus_mark.h"
#include "ui/components/image_button.h"
#include "ui/window_chrome.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

// The screen in device pixels, as the figures of the report give them.
QString DevicePixels(const QRect& r, qreal scale) {
    return QString("%1x%2 at %3,%4")
        .arg(qRound(r.width() * scale))
        .arg(qRound(r.height() * scale))
        .arg(qRound(r.x() * scale))
        .arg(qRound(r.y() * scale));
}

QString Describe(const QWidget* w) {
    const QRect r = w->frameGeometry();
    return QString("%1 %2,%3 %4x%5")
        .arg(w->metaObject()->className())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

bool OnScreen(const QWidget* w) { return w->screen()->availableGeometry().contains(w->frameGeometry()); }

// The controls a window shows, without the fills they stand on and the
// focus mark round one of them.
QList<QWidget*> ShownControls(QWidget* window) {
    QList<QWidget*> shown;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && qobject_cast<BitmapFill*>(child) == nullptr &&
            qobject_cast<FocusMark*>(child) == nullptr)
            shown << child;
    return shown;
}

void StartIn(Program& p, const QByteArray& language, const std::string& window = {}) {
    p.WriteText(kFirstVersionName, kFirstVersion);
    p.WriteBytes("pelvar.ini", "[Program]\r\nLanguage=" + language.toStdString() + "\r\n" + window);
    QVERIFY(p.Start());
    QCOMPARE(p.wide().Translation.Language(), language.toStdString());
}

}  // namespace

class ScreenPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
        QVERIFY(std::abs(qRound(screen.height() * scale) - kScreenHeight) <= 1);
        qInfo("display scale %g, screen %s", scale, qPrintable(DevicePixels(screen, scale)));
    }

    void theDialogAndTheWindowOpenOnTheScreen_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("ru") << QByteArray("ru");
        QTest::newRow("en") << QByteArray("en");
    }
    void theDialogAndTheWindowOpenOnTheScreen() {
        QFETCH(QByteArray, language);
        Program p;
        StartIn(p, language);
        MainWindow& w = p.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ToggleSettingsDialog();
        SettingsDialog& d = p.dialog();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const qreal scale = d.devicePixelRatio();
        qInfo("%s: window %s, dialog %s", language.constData(), qPrintable(DevicePixels(w.frameGeometry(), scale)),
              qPrintable(DevicePixels(d.frameGeometry(), scale)));

        QVERIFY2(OnScreen(&w), qPrintable(Describe(&w)));
        QVERIFY2(OnScreen(&d), qPrintable(Describe(&d)));
        // Every control of the dialog lies inside it, clear of the others;
        // its header spans it.
        const QList<QWidget*> controls = ShownControls(&d);
        for (const QWidget* c : controls) {
            QVERIFY2(d.rect().contains(c->geometry()), qPrintable(Describe(c) + " lies outside the dialog"));
            for (const QWidget* other : controls)
                QVERIFY2(c == other || !c->geometry().intersects(other->geometry()),
                         qPrintable(Describe(c) + " covers " + Describe(other)));
        }
        QCOMPARE(HeaderStrip(d)->width(), d.width() - 2);
        QCOMPARE(Background(d)->size(), d.size());
        QCOMPARE(CloseBtn(d)->geometry().right(), d.width() - 7);
        // Tab goes down the first column, then down the second, right of
        // the first, and ends on the close button.
        QList<const QWidget*> walked{d.focusWidget()};
        QVERIFY(walked.front() != nullptr);
        while (walked.size() < 100 && walked.back() != CloseBtn(d)) {
            const QWidget* next = walked.back()->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus || !next->isVisibleTo(&d)) next = next->nextInFocusChain();
            walked << next;
        }
        QCOMPARE(walked.back(), static_cast<const QWidget*>(CloseBtn(d)));
        int columns = 1;
        for (qsizetype i = 1; i + 1 < walked.size(); ++i) {
            if (walked[i]->y() >= walked[i - 1]->y()) continue;
            ++columns;
            for (qsizetype j = i; j + 1 < walked.size(); ++j)
                QVERIFY2(walked[j]->x() > Versions(d)->geometry().right(), qPrintable(Describe(walked[j])));
        }
        QCOMPARE(columns, d.InTwoColumns() ? 2 : 1);
    }

    // A screen too small for two columns: one column as low as the screen,
    // which scrolls each control the keyboard reaches into sight.
    void onAScreenTooSmallForTwoColumnsTheColumnScrolls() {
        Program p;
        StartIn(p, "en");
        SettingsDialog& d = p.dialog();
        p.window().ToggleSettingsDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QHash<QWidget*, QRect> laidOut;
        for (QWidget* child : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) laidOut[child] = child->geometry();
        const QSize whole = d.size();

        const QRect small(0, 0, 600, 360);
        d.FitScreen(small);
        QVERIFY(d.Scrolls());
        QVERIFY(!d.InTwoColumns());
        QVERIFY2(d.width() <= small.width() && d.height() == small.height(), qPrintable(Describe(&d)));
        QVERIFY(Scroller(d)->isVisible());
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Boxes().front().Unticked->isVisible() ? d.Boxes().front().Unticked->setFocus(Qt::TabFocusReason)
                                                : d.Boxes().front().Ticked->setFocus(Qt::TabFocusReason);
        int reached = 0;
        for (QWidget* control = QApplication::focusWidget(); control != CloseBtn(d) && reached < 40; ++reached) {
            QVERIFY2(control->y() >= HeaderStrip(d)->height() && control->geometry().bottom() < d.height() &&
                         control->geometry().right() < Scroller(d)->x(),
                     qPrintable(Describe(control) + " is out of sight in " + Describe(&d)));
            const FocusMark* mark = d.findChild<FocusMark*>();
            QVERIFY(mark != nullptr && mark->Marked() == control);
            QCOMPARE(mark->geometry(), control->geometry().adjusted(-2, -2, 2, 2));
            QTest::keyClick(control, Qt::Key_Tab);
            control = QApplication::focusWidget();
        }
        QVERIFY(reached >= 13);
        // The wheel scrolls it too, to the last row.
        QTest::mouseMove(CopyCaption(d));
        for (int i = 0; i < 20; ++i) {
            QWheelEvent wheel(QPointF(CopyCaption(d)->pos()), d.mapToGlobal(QPointF(CopyCaption(d)->pos())), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&d, &wheel);
        }
        QCOMPARE(Scroller(d)->value(), Scroller(d)->maximum());
        QVERIFY(LanguageChoice(d)->geometry().bottom() < d.height());

        // On a large screen again, everything stands where it stood.
        d.FitScreen(d.screen()->availableGeometry());
        QVERIFY(!d.Scrolls());
        QCOMPARE(d.size(), whole);
        for (auto it = laidOut.begin(); it != laidOut.end(); ++it)
            if (qobject_cast<FocusMark*>(it.key()) == nullptr) QCOMPARE(it.key()->geometry(), it.value());
    }

    // A placement stored at another scale, or on a screen no longer there.
    void aStoredPlacementOffTheScreenOpensOnIt_data() {
        QTest::addColumn<QByteArray>("placement");
        QTest::newRow("below") << QByteArray("XPos=100\r\nYPos=1900\r\nWidth=480\r\nHeight=280\r\n");
        QTest::newRow("above the top") << QByteArray("XPos=100\r\nYPos=-150\r\nWidth=480\r\nHeight=280\r\n");
        QTest::newRow("larger") << QByteArray("XPos=0\r\nYPos=0\r\nWidth=2400\r\nHeight=1600\r\n");
        QTest::newRow("right edge") << QByteArray("XPos=1500\r\nYPos=300\r\nWidth=700\r\nHeight=500\r\n");
    }
    void aStoredPlacementOffTheScreenOpensOnIt() {
        QFETCH(QByteArray, placement);
        Program p;
        StartIn(p, "ru", "[Window]\r\n" + placement.toStdString());
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        QVERIFY2(OnScreen(&p.window()), qPrintable(Describe(&p.window())));
    }

    void theDialogDraggedOffTheScreenComesBackOnIt() {
        Program p;
        StartIn(p, "ru");
        MainWindow& w = p.window();
        SettingsDialog& d = p.dialog();
        w.ToggleSettingsDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect screen = d.screen()->availableGeometry();
        d.move(screen.left() - 40, screen.bottom() - 30);  // by its header strip, nearly out of sight
        w.ToggleSettingsDialog();
        w.ToggleSettingsDialog();
        QVERIFY2(OnScreen(&d), qPrintable(Describe(&d)));
        // A move that keeps it on the screen stays where the user put it.
        const QPoint kept = screen.topLeft() + QPoint(7, 9);
        d.move(kept);
        w.ToggleSettingsDialog();
        w.ToggleSettingsDialog();
        QCOMPARE(d.pos(), kept);
    }

    // A message box opens over the window, and on the screen when the
    // window stands in its corner.
    void aMessageBoxOverAWindowInTheCornerOpensOnTheScreen() {
        Program p;
        StartIn(p, "ru");
        MainWindow& w = p.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = w.screen()->availableGeometry();
        w.move(screen.bottomRight() - QPoint(w.width() - 1, w.height() - 1));
        QVERIFY(OnScreen(&w));
        SetMessageBoxHook({});  // a real box
        QString shown;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) return;
            shown = Describe(box) + (OnScreen(box) ? "" : " off the screen");
            box->close();
        });
        QString text;
        for (int i = 0; i < 8; ++i) text += QString::fromUtf8("Файл не удалось прочитать целиком. ");
        ShowError(&w, text);
        QVERIFY2(!shown.isEmpty(), "no box was shown");
        QVERIFY2(!shown.endsWith("off the screen"), qPrintable(shown));
    }

    void aWindowUnrolledAtTheBottomOfTheScreenStaysOnIt() {
        Program p;
        StartIn(p, "ru");
        MainWindow& w = p.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int height = w.height();
        w.Chrome().ToggleRollUp();
        QVERIFY(w.Chrome().IsRolledUp());
        const QRect screen = w.screen()->availableGeometry();
        w.move(w.x(), screen.bottom() - w.height() - 2);
        QVERIFY(OnScreen(&w));
        w.Chrome().ToggleRollUp();
        QCOMPARE(w.height(), height);
        QVERIFY2(OnScreen(&w), qPrintable(Describe(&w)));
    }
};

// The offscreen platform with a screen of the size the test names.
int main(int argc, char** argv) {
    QTemporaryFile config(QDir::tempPath() + "/oramiq-screen-XXXXXX.json");
    if (!config.open()) return 2;
    config.write(QString(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1, "height": %2,
                            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(kScreenWidth)
                     .arg(kScreenHeight)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    ScreenPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_placement_test.moc"
