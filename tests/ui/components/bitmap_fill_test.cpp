/*
 * Checks how BitmapFill repeats a picture over its area and draws a border when asked. A tile with
 * one red and one blue row makes each pixel's colour tell which row of the tile it came from.
 */
#include <QTest>

#include "ui/components/bitmap_fill.h"

using oramiq::BitmapFill;

namespace {

// A 2 x 2 tile: red on the first row, blue on the second.
QPixmap Tile() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(0, 0, 255));
    return QPixmap::fromImage(image);
}

}  // namespace

class BitmapFillTest : public QObject {
    Q_OBJECT

private slots:
    void tilesThePictureAndDrawsTheBorderOnRequest() {
        BitmapFill fill(Tile());
        fill.resize(9, 7);
        QImage shot = fill.grab().toImage();
        QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::red));
        // Tiles repeat from the top left corner: row 5 is odd and so blue, row 6 is even and so
        // red.
        QCOMPARE(QColor(shot.pixel(8, 5)), QColor(Qt::blue));
        QCOMPARE(QColor(shot.pixel(4, 6)), QColor(Qt::red));

        fill.SetBorder(true);
        shot = fill.grab().toImage();
        for (const QPoint edge : {QPoint(0, 3), QPoint(8, 3), QPoint(4, 0), QPoint(4, 6)}) {
            QCOMPARE(QColor(shot.pixel(edge)), QColor(Qt::black));
        }
        // The border is one pixel thick and is drawn over the tiles. Row 1 is still blue, so the
        // pattern has not moved inwards.
        QCOMPARE(QColor(shot.pixel(1, 1)), QColor(Qt::blue));
    }
};

QTEST_MAIN(BitmapFillTest)
#include "bitmap_fill_test.moc"
