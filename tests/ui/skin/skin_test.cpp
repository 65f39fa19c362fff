/*
 * Checks the drawn pictures of the skin by rendering them into images and reading pixels back, so
 * no stored reference images are needed. One table pairs the drawing functions with their sizes at
 * scale 1; the size test, the coverage test and the sheet all walk it. The other tests probe
 * chosen spots of particular pictures, and where they run at several scales they multiply scale 1
 * coordinates by the device pixel ratio. The last test saves composed images for a person to look
 * at, and is skipped unless an environment variable names a folder.
 */
#include <QPainter>
#include <QTest>
#include <functional>

#include "ui/skin/skin.h"

namespace {

struct Picture {
    const char* name;
    // Takes the device pixel ratio and returns a pixmap that carries it.
    std::function<QPixmap(qreal)> draw;
    // In device-independent pixels, so it is the same at every ratio.
    QSize size;
};

// A row added here gets the size and coverage checks and a place on the sheet with no other
// change. The list holds functions, not pixmaps, so building it draws nothing.
const QList<Picture>& Pictures() {
    static const QList<Picture> pictures = {
        {"BackgroundTile", oramiq::BackgroundTile, {30, 30}},
        {"HeaderTile", oramiq::HeaderTile, {23, 22}},
        {"PinButton", oramiq::PinButton, {13, 15}},
        {"PinButtonOn", oramiq::PinButtonOn, {13, 15}},
        {"HideButton", oramiq::HideButton, {13, 15}},
        {"RollUpButton", oramiq::RollUpButton, {13, 15}},
        {"CloseButton", oramiq::CloseButton, {13, 15}},
        {"FindButton", oramiq::FindButton, {77, 25}},
        {"SearchButton", oramiq::SearchButton, {77, 25}},
        {"VersionBarLeft", oramiq::VersionBarLeft, {10, 18}},
        {"VersionBarCenter", oramiq::VersionBarCenter, {10, 18}},
        {"VersionBarRight", oramiq::VersionBarRight, {10, 18}},
        {"ConfigButton", oramiq::ConfigButton, {40, 19}},
        {"HelpButton", oramiq::HelpButton, {40, 19}},
        {"CheckBoxUnticked", oramiq::CheckBoxUnticked, {15, 17}},
        {"CheckBoxTicked", oramiq::CheckBoxTicked, {17, 19}},
        {"TrayIconImage", oramiq::TrayIconImage, {32, 32}},
    };
    return pictures;
}

// Compares channel by channel, alpha included, and the limit itself still passes: 100 against 132
// is close, 100 against 133 is not.
bool Close(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 32 && qAbs(qGreen(a) - qGreen(b)) <= 32 && qAbs(qBlue(a) - qBlue(b)) <= 32 &&
           qAbs(qAlpha(a) - qAlpha(b)) <= 32;
}

bool NearWhite(QRgb pixel) {
    return qAlpha(pixel) > 200 && qRed(pixel) > 215 && qGreen(pixel) > 215 && qBlue(pixel) > 215;
}

// Columns of the given rows that hold pixels passing the test.
QList<int> ColumnsWith(const QImage& image, int top, int bottom, const std::function<bool(QRgb)>& test) {
    // Both rows are included and must lie inside the image. The columns come out in rising order,
    // each at most once, so callers can take first() and last() as the left and right extent.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (test(image.pixel(x, y))) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

// Every picture at 1x, at 2x and its 1x pixels blown up four times, for
// looking at by eye.
QImage Sheet() {
    QImage sheet(900, 560, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x9A, 0x9A, 0x9A));
    QPainter painter(&sheet);
    int x = 10;
    int y = 10;
    int rowHeight = 0;
    for (const Picture& picture : Pictures()) {
        const QImage one = picture.draw(1).toImage();
        QImage two = picture.draw(2).toImage();
        // With its ratio of 2 kept, the picture would be painted at half size. At 1, each of its
        // pixels covers one pixel of the sheet.
        two.setDevicePixelRatio(1);
        const int width = qMax(one.width() * 4, two.width());
        // The three renderings stand one below another with gaps of 8. A 77x25 button takes a cell
        // 308 wide (77 * 4 against 154) and 25 + 50 + 100 + 20 = 195 high.
        const int height = one.height() + two.height() + one.height() * 4 + 20;
        // A cell that would cross the right margin starts a new row, placed below the tallest cell
        // of the row just finished.
        if (x + width > sheet.width() - 10) {
            x = 10;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        painter.drawImage(x, y, one);
        painter.drawImage(x, y + one.height() + 8, two);
        painter.drawImage(QRect(x, y + one.height() + two.height() + 16, one.width() * 4, one.height() * 4), one);
        x += width + 12;
        rowHeight = qMax(rowHeight, height);
    }
    return sheet;
}

// The skin put together the way the main window and the settings dialog
// lay it out.
QImage Window(qreal dpr) {
    QImage window(QSize(560, 253) * dpr, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter begins, so that everything below can use scale 1 coordinates. At
    // ratio 2 the image has 1120x506 pixels, yet the layout still counts 560x253.
    window.setDevicePixelRatio(dpr);
    window.fill(QColor(0x9A, 0x9A, 0x9A));
    QPainter w(&window);
    w.setRenderHint(QPainter::TextAntialiasing);
    w.drawTiledPixmap(QRect(0, 0, 472, 253), oramiq::BackgroundTile(dpr));
    w.fillRect(QRect(0, 0, 472, 1), Qt::black);
    w.fillRect(QRect(0, 252, 472, 1), Qt::black);
    w.fillRect(QRect(0, 0, 1, 253), Qt::black);
    w.fillRect(QRect(471, 0, 1, 253), Qt::black);
    w.drawTiledPixmap(QRect(1, 0, 470, 22), oramiq::HeaderTile(dpr));
    w.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
    w.drawText(QPoint(27, 15), QStringLiteral("Ин 3:16"));
    w.drawPixmap(10, 3, oramiq::PinButton(dpr));
    w.drawPixmap(417, 3, oramiq::HideButton(dpr));
    w.drawPixmap(435, 3, oramiq::RollUpButton(dpr));
    w.drawPixmap(453, 3, oramiq::CloseButton(dpr));
    w.fillRect(QRect(5, 44, 372, 21), Qt::white);
    w.drawPixmap(384, 44, oramiq::FindButton(dpr));
    w.fillRect(QRect(5, 74, 371, 21), Qt::white);
    w.drawPixmap(385, 73, oramiq::SearchButton(dpr));
    w.fillRect(QRect(5, 104, 372, 120), Qt::white);
    w.fillRect(QRect(377, 104, 92, 120), Qt::white);
    w.drawPixmap(5, 230, oramiq::VersionBarLeft(dpr));
    w.drawPixmap(363, 230, oramiq::VersionBarRight(dpr));
    // The left end covers columns 5 to 14 and the right end begins at 363, while the stretched
    // centre runs from 14 to 363. It overlaps each end by one column, which shows no seam because
    // those columns have the same colours.
    w.drawPixmap(QRect(14, 230, 350, 18), oramiq::VersionBarCenter(dpr));
    w.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    w.drawText(QPoint(14, 243), QStringLiteral("Синодальная Библия"));
    w.drawPixmap(382, 229, oramiq::ConfigButton(dpr));
    w.drawPixmap(426, 229, oramiq::HelpButton(dpr));

    w.drawTiledPixmap(QRect(480, 0, 80, 100), oramiq::BackgroundTile(dpr));
    w.drawPixmap(486, 10, oramiq::CheckBoxUnticked(dpr));
    // The ticked picture is two rows taller, with the box that much lower inside it. Drawing it
    // two pixels higher puts the box itself at 40.
    w.drawPixmap(486, 40 - 2, oramiq::CheckBoxTicked(dpr));
    w.drawPixmap(486, 110, oramiq::TrayIconImage(dpr));
    w.drawPixmap(QRect(526, 110, 16, 16), oramiq::TrayIconImage(dpr));
    return window;
}

}  // namespace

class SkinTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureHasItsSizeAtEveryScale() {
        for (const Picture& picture : Pictures()) {
            for (const qreal dpr : {1.0, 1.5, 2.0}) {
                const QPixmap pixmap = picture.draw(dpr);
                const QString what = QStringLiteral("%1 at %2").arg(QLatin1String(picture.name)).arg(dpr);
                // Fractional sizes are rounded: 13x15 at 1.5 is 19.5x22.5, which becomes 20x23
                // pixels, and dividing by 1.5 and rounding gives 13x15 again.
                QVERIFY2(pixmap.deviceIndependentSize().toSize() == picture.size, qPrintable(what));
                QVERIFY2(pixmap.size() == (QSizeF(picture.size) * dpr).toSize(), qPrintable(what));
                QCOMPARE(pixmap.devicePixelRatio(), dpr);
            }
        }
    }

    void everyPictureShowsSomething() {
        for (const Picture& picture : Pictures()) {
            for (const qreal dpr : {1.0, 2.0}) {
                const QImage image = picture.draw(dpr).toImage();
                int opaque = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
                }
                // More than a third of the pixels must be mostly opaque. For a 13x15 picture with
                // 195 pixels that means at least 66, as 66 * 3 = 198.
                QVERIFY2(opaque * 3 > image.width() * image.height(), picture.name);
            }
        }
    }

    void tilesAreOpaqueAndTheVersionBarJoinsSeamlessly() {
        for (const QImage& tile : {oramiq::BackgroundTile(1).toImage(), oramiq::HeaderTile(1).toImage()}) {
            for (int y = 0; y < tile.height(); ++y) {
                for (int x = 0; x < tile.width(); ++x) QCOMPARE(qAlpha(tile.pixel(x, y)), 255);
            }
        }
        for (const qreal dpr : {1.0, 2.0}) {
            const QImage left = oramiq::VersionBarLeft(dpr).toImage();
            const QImage centre = oramiq::VersionBarCenter(dpr).toImage();
            const QImage right = oramiq::VersionBarRight(dpr).toImage();
            const int last = left.width() - 1;
            for (int y = 0; y < centre.height(); ++y) {
                // The centre piece is stretched sideways to the length of the bar, so each row
                // must have one colour from end to end.
                for (int x = 1; x < centre.width(); ++x) QCOMPARE(centre.pixel(x, y), centre.pixel(0, y));
                QCOMPARE(left.pixel(last, y), centre.pixel(0, y));
                QCOMPARE(right.pixel(0, y), centre.pixel(0, y));
            }
        }
    }

    void buttonLabelsAreDrawnInsideTheButton() {
        for (const qreal dpr : {1.0, 2.0}) {
            for (const QPixmap& button : {oramiq::FindButton(dpr), oramiq::SearchButton(dpr)}) {
                const QImage image = button.toImage();
                // Below the gloss, only the white letters are near white.
                const int top = qRound(13 * dpr);
                // Both limits scale with the picture: rows 13 to 19 at ratio 1, rows 26 to 38 at
                // ratio 2.
                const int bottom = qRound(19 * dpr);
                const QList<int> columns = ColumnsWith(image, top, bottom, NearWhite);
                // Comes before first() and last(), which need a list that is not empty; a failed
                // QVERIFY leaves the test. At ratio 1 the letters must touch at least 21 columns,
                // all between 9 and 68 of the 77.
                QVERIFY(columns.size() > 20 * dpr);
                QVERIFY(columns.first() > 8 * dpr);
                QVERIFY(columns.last() < image.width() - 8 * dpr);
            }
            // The dark question mark, away from the button's dark border.
            const int border = qRound(3 * dpr);
            // A QRect made from two points includes both, so at ratio 1 the cut is 35x12 pixels
            // from (3, 3).
            const QImage help = oramiq::HelpButton(dpr).toImage().copy(
                QRect(QPoint(border, border), QPoint(qRound(37 * dpr), qRound(14 * dpr))));
            const QList<int> dark = ColumnsWith(help, 0, help.height() - 1, [](QRgb pixel) {
                return qAlpha(pixel) > 200 && qRed(pixel) < 140 && qBlue(pixel) < 60;
            });
            QVERIFY(dark.size() >= 4 * dpr);
            // Columns count from the cut's left edge. At ratio 1, 11 to 23 here are columns 14 to
            // 26 of the 40 pixel wide button, around its middle.
            QVERIFY(dark.first() > 10 * dpr && dark.last() < 24 * dpr);
        }
    }

    void thePinShowsWhetherTheWindowStaysOnTop() {
        for (const qreal dpr : {1.0, 2.0}) {
            const QImage off = oramiq::PinButton(dpr).toImage();
            const QImage on = oramiq::PinButtonOn(dpr).toImage();
            // Halves round up, so (6.5, 7.5) reads pixel (7, 8) at ratio 1 and (13, 15) at ratio
            // 2.
            const auto at = [dpr](const QImage& image, qreal x, qreal y) {
                return image.pixel(qRound(x * dpr), qRound(y * dpr));
            };
            // The ball: grey when off, blue when on.
            const QRgb offBall = at(off, 3, 10), onBall = at(on, 3, 10);
            QVERIFY(qAbs(qBlue(offBall) - qRed(offBall)) < 20);
            QVERIFY(qBlue(onBall) > qRed(onBall) + 60);
            // The square in its middle: dark when off, light when on.
            QVERIFY(qGray(at(off, 6.5, 7.5)) < 100);
            QVERIFY(qGray(at(on, 6.5, 7.5)) > 200);
        }
    }

    void theTickedBoxSitsWhereTheUntickedOneDoesWithItsTickOutside() {
        const QImage unticked = oramiq::CheckBoxUnticked(1).toImage();
        const QImage ticked = oramiq::CheckBoxTicked(1).toImage();
        // The upper left edge and the right of the bottom edge of the box,
        // which the tick does not reach.
        // (Antialiased curves may differ by a shade.)
        for (int y = 3; y < 8; ++y) QVERIFY(Close(ticked.pixel(1, y + 2), unticked.pixel(1, y)));
        // Row 14 of the unticked picture is compared with row 16 of the ticked one, the same shift
        // of two rows as for the left edge.
        for (int x = 11; x < 15; ++x) QVERIFY(Close(ticked.pixel(x, 16), unticked.pixel(x, 14)));
        QCOMPARE(qAlpha(unticked.pixel(14, 0)), 0);
        QVERIFY(qAlpha(ticked.pixel(15, 2)) > 128);  // beyond the box's top-right corner
    }

    void sheetForTheEye() {
        const QString shots = qEnvironmentVariable("ORAMIQ_UI_SHOTS");
        if (shots.isEmpty()) QSKIP("set ORAMIQ_UI_SHOTS to a folder to get the sheet");
        // QImage::save does not create folders, so a folder that does not exist fails the test
        // here.
        QVERIFY(Sheet().save(shots + QStringLiteral("/skin_sheet.png")));
        QVERIFY(Window(1).save(shots + QStringLiteral("/skin_window_1x.png")));
        QVERIFY(Window(2).save(shots + QStringLiteral("/skin_window_2x.png")));
    }
};

// Makes the application object before the tests run; pixmaps cannot be created without one.
QTEST_MAIN(SkinTest)
#include "skin_test.moc"
