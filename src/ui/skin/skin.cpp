/*
 * Paints the skin's pictures with QPainter whenever they are asked for. Each picture starts as a
 * transparent pixmap from Blank, whose painter works in logical pixels, and is built up from back
 * to front, so the order of the drawing calls decides what stays visible. Pictures of one family
 * share a helper and differ in colours, glyph or offset. Nothing painted is kept here: a new
 * device pixel ratio or language needs a new call. Many outlines sit on half-pixel coordinates, so
 * that a one-pixel pen covers whole pixels at ratio 1.
 */
#include "ui/skin/skin.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QString>
#include <functional>

namespace oramiq {

namespace {

// A transparent picture of the given logical size, with its pixels at the
// device pixel ratio; a painter on it draws in logical pixels.
QPixmap Blank(int width, int height, qreal dpr) {
    // Written as a negation so that NaN, for which every comparison is false, also becomes 1, as
    // zero and negative ratios do.
    if (!(dpr > 0)) dpr = 1;
    // At ratio 1.5 a 13 x 15 picture gets 20 x 23 device pixels (19.5 and 22.5 rounded). The lower
    // bound of 1 keeps the pixmap from being null, on which no painter could open.
    QPixmap pixmap(qMax(1, qRound(width * dpr)), qMax(1, qRound(height * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Smooth(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// A bold label font of at most the given pixel size, small enough for the
// text to fit the width.
QFont LabelFont(const QString& text, int pixelSize, qreal maxWidth) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana"), QStringLiteral("Tahoma"),
                      QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setPixelSize(pixelSize);
    // Goes down one pixel at a time and stops at 6 even if the text is still too wide, so a very
    // long text can overrun the width.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > maxWidth) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// Text centred on a rectangle, with a one-pixel shadow for depth.
void DrawLabel(QPainter& painter, const QRectF& area, const QString& text, int pixelSize, const QColor& colour,
               const QColor& shadow, qreal shadowDy = 1) {
    // Leaves at least 3 pixels free on either side while the text fits: on a body 76 wide it may
    // take 70.
    const QFont font = LabelFont(text, pixelSize, area.width() - 6);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal x = area.left() + (area.width() - width) / 2;
    // Centre the lower-case letters (x-height) in the area.  Some font
    // engines (GDI on Windows, for some faces) report no x-height: the
    // height of an "x" as drawn then stands in for it.
    qreal xHeight = metrics.xHeight();
    if (xHeight <= 0) xHeight = metrics.tightBoundingRect(QStringLiteral("x")).height();
    // With the area's top at 0.5, its height 23 and an x-height of 7, the baseline is 0.5 + 30 / 2
    // = 15.5. The small letters then span 8.5 to 15.5, with 8 pixels above and 8 below.
    const qreal baseline = area.top() + (area.height() + xHeight) / 2;
    painter.setPen(shadow);
    // The shadow goes first so that the text proper covers it where they overlap.
    painter.drawText(QPointF(x, baseline + shadowDy), text);
    painter.setPen(colour);
    painter.drawText(QPointF(x, baseline), text);
}

// A rounded button body: shadow, vertical gradient, border and a gloss on
// its upper half.
void DrawButtonBody(QPainter& painter, const QRectF& body, qreal radius, const QColor& base) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    // Lies one pixel lower than the body, which then hides all but its lower edge. The picture
    // must have a spare row at the bottom for it.
    painter.drawRoundedRect(body.translated(0, 1), radius, radius);

    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, base.lighter(135));
    fill.setColorAt(0.5, base);
    fill.setColorAt(1.0, base.darker(125));
    painter.setBrush(fill);
    // The pen is centred on the edge and so reaches half a pixel beyond `body`. That is why
    // callers inset the body by 0.5.
    painter.setPen(QPen(base.darker(175), 1));
    painter.drawRoundedRect(body, radius, radius);

    // Kept inside the border; for a height of 23 the gloss is 11.04 high and ends near the body's
    // middle.
    const QRectF glossRect(body.left() + 1.5, body.top() + 1, body.width() - 3, body.height() * 0.48);
    QLinearGradient gloss(glossRect.topLeft(), glossRect.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 165));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 25));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    // The gloss is inset, so its corners need a smaller radius to follow the body's; the bound
    // keeps it from reaching zero for a small radius.
    const qreal glossRadius = qMax<qreal>(1, radius - 1.5);
    painter.drawRoundedRect(glossRect, glossRadius, glossRadius);
}

// The small round buttons of the header: a 12-pixel ball lit from the upper
// left, with its glyph drawn on top.
QPixmap RoundButton(const QColor& base, qreal dpr, const std::function<void(QPainter&)>& glyph) {
    // The ball spans 1.5 to 13.5 vertically, and its shadow, 0.8 lower, ends at 14.3, still inside
    // the 15 rows.
    QPixmap pixmap = Blank(13, 15, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    const QPointF centre(6.5, 7.5);
    constexpr qreal radius = 6.0;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 55));
    painter.drawEllipse(centre + QPointF(0, 0.8), radius, radius);

    const QPointF light = centre + QPointF(-1.5, -2.5);
    // The focal point sets the brightest spot up and to the left. The gradient's radius of 6.9 is
    // larger than the ball, so the colours do not run out before the rim.
    QRadialGradient ball(centre, radius * 1.15, light);
    ball.setColorAt(0.0, base.lighter(145));
    ball.setColorAt(0.6, base);
    ball.setColorAt(1.0, base.darker(140));
    painter.setBrush(ball);
    painter.setPen(QPen(base.darker(200), 0.9));
    // Half the 0.9 pen width is taken off the radius, so the outline's outer edge lies at exactly
    // 6.
    painter.drawEllipse(centre, radius - 0.45, radius - 0.45);

    // Fades to fully transparent at the ball's centre line, so the lower end of the gloss ellipse
    // leaves no visible edge.
    QLinearGradient gloss(0, centre.y() - radius + 1, 0, centre.y());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 190));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    painter.drawEllipse(QRectF(centre.x() - 3.6, centre.y() - radius + 1.1, 7.2, 5.2));

    // Comes last, on top of the gloss. The glyph draws in the same 13 x 15 coordinates, with the
    // ball's centre at (6.5, 7.5), and must set its own pen and brush, since the gloss's are still
    // in force.
    glyph(painter);
    return pixmap;
}

// The version bar: a light grey pill 18 pixels high; each of its three
// pictures is a window onto the same shape, so the pieces join seamlessly.
QPixmap VersionBarPiece(qreal dpr, qreal pillLeft, qreal pillWidth) {
    QPixmap pixmap = Blank(10, 18, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    // The pill may start left of the picture and end right of it; the pixmap's edges cut it off.
    // Top, height and colours are the same for every piece, which is what makes the joins match.
    const QRectF pill(pillLeft, 0.5, pillWidth, 17);
    constexpr qreal radius = 8.5;

    QLinearGradient fill(pill.topLeft(), pill.bottomLeft());
    fill.setColorAt(0.0, QColor(0xFA, 0xFA, 0xFA));
    fill.setColorAt(0.45, QColor(0xE6, 0xE6, 0xE6));
    fill.setColorAt(1.0, QColor(0xC4, 0xC4, 0xC4));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0x7A, 0x7A, 0x7A), 1));
    painter.drawRoundedRect(pill, radius, radius);

    // A white line just inside the top edge.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    const QRectF inner = pill.adjusted(1, 1, -1, -1);
    // Limits the white line to the top six rows; without the clip it would run round the whole
    // pill.
    painter.setClipRect(QRectF(0, 0, 10, 6));
    painter.drawRoundedRect(inner, radius - 1, radius - 1);
    return pixmap;
}

}  // namespace

qreal DefaultDevicePixelRatio() {
    if (QGuiApplication::instance() == nullptr) return 1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // An application can be running with no screen connected, in which case there is no primary
    // screen to ask.
    return screen ? screen->devicePixelRatio() : 1;
}

QPixmap BackgroundTile(qreal dpr) {
    QPixmap pixmap = Blank(30, 30, dpr);
    QPainter painter(&pixmap);
    for (int y = 0; y < 30; ++y) {
        // The number of rows is even, so dark row 29 is followed by light row 0 of the next tile
        // and the stripes continue across the seam.
        painter.fillRect(QRectF(0, y, 30, 1), y % 2 == 0 ? QColor(0xE3, 0xE3, 0xE3) : QColor(0xD6, 0xD6, 0xD6));
    }
    return pixmap;
}

QPixmap HeaderTile(qreal dpr) {
    // Each row has a single colour over the full width, so copies laid side by side show no seam.
    QPixmap pixmap = Blank(23, 22, dpr);
    QPainter painter(&pixmap);
    painter.fillRect(QRectF(0, 0, 23, 1), QColor(0x3A, 0x3A, 0x3A));
    painter.fillRect(QRectF(0, 1, 23, 1), QColor(0xFF, 0xFF, 0xFF));
    // Rows 0, 1 and 21 belong to the edge lines, which leaves rows 2 to 20 for the stripes.
    for (int y = 2; y < 21; ++y) {
        // Light stripes, a little darker towards the bottom.
        const int shade = 0xF4 - (y - 2) * 16 / 19;
        // Integer division makes the shade fall from 244 in row 2 to 244 - 288 / 19 = 229 in row
        // 20.
        const QColor light(shade, shade, shade);
        painter.fillRect(QRectF(0, y, 23, 1), y % 2 == 0 ? light : light.darker(108));
    }
    painter.fillRect(QRectF(0, 21, 23, 1), QColor(0x3A, 0x3A, 0x3A));
    return pixmap;
}

QPixmap PinButton(qreal dpr) {
    return RoundButton(QColor(0xC8, 0xC8, 0xC8), dpr, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x4A, 0x4A, 0x4A));
        // Spans 4.5 to 8.5 across and 5.5 to 9.5 down, which centres it on the ball.
        painter.drawRect(QRectF(4.5, 5.5, 4, 4));
    });
}

QPixmap PinButtonOn(qreal dpr) {
    return RoundButton(QColor(0x2F, 0x6F, 0xD8), dpr, [](QPainter& painter) {
        painter.setPen(QPen(QColor(0x0A, 0x2A, 0x66), 0.8));
        painter.setBrush(Qt::white);
        // The same square as in PinButton, so the glyph stays in place when one picture replaces
        // the other.
        painter.drawRect(QRectF(4.5, 5.5, 4, 4));
    });
}

QPixmap HideButton(qreal dpr) {
    return RoundButton(QColor(0xE2, 0x3D, 0x32), dpr, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x40, 0x00, 0x00, 210));
        // Centred vertically on the ball: 6.75 + 1.5 / 2 = 7.5.
        painter.drawRect(QRectF(3.5, 6.75, 6, 1.5));
    });
}

QPixmap RollUpButton(qreal dpr) {
    return RoundButton(QColor(0xF5, 0x9A, 0x1C), dpr, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // Its lower edge lies on the ball's centre line, which places the bar in the upper half,
        // unlike the centred minus of HideButton.
        painter.drawRect(QRectF(3, 5, 7, 2.5));
    });
}

QPixmap CloseButton(qreal dpr) {
    return RoundButton(QColor(0x3C, 0xB8, 0x4A), dpr, [](QPainter& painter) {
        // The round caps lengthen each end of an arm by half the pen width, 0.75.
        painter.setPen(QPen(QColor(0x00, 0x33, 0x08, 220), 1.5, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre(6.5, 7.5);
        constexpr qreal arm = 2.4;
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    });
}

QPixmap FindButton(qreal dpr) {
    QPixmap pixmap = Blank(77, 25, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    // With its border the body covers 77 x 24 pixels, leaving the last of the 25 rows for the
    // shadow.
    const QRectF body(0.5, 0.5, 76, 23);
    DrawButtonBody(painter, body, 8, QColor(0x2F, 0x6F, 0xD8));
    // The caption is translated while it is drawn, so an existing picture keeps the language it
    // was made in. A longer translation gets a smaller font from LabelFont.
    DrawLabel(painter, body, QCoreApplication::translate("Skin", "открыть"), 12, Qt::white,
              QColor(0x0A, 0x2A, 0x66, 170));
    return pixmap;
}

QPixmap SearchButton(qreal dpr) {
    QPixmap pixmap = Blank(77, 25, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    // The same body as FindButton's; only the colours and the caption differ.
    const QRectF body(0.5, 0.5, 76, 23);
    DrawButtonBody(painter, body, 8, QColor(0x2E, 0xA0, 0x3C));
    DrawLabel(painter, body, QCoreApplication::translate("Skin", "поиск"), 12, Qt::white,
              QColor(0x0A, 0x40, 0x10, 170));
    return pixmap;
}

// The pill runs from 0.5 to 40.5, so the ten columns show its rounded left end and the right end
// is cut off.
QPixmap VersionBarLeft(qreal dpr) { return VersionBarPiece(dpr, 0.5, 40); }

// The pill runs from -30.5 to 9.5, so only its rounded right end shows.
QPixmap VersionBarRight(qreal dpr) { return VersionBarPiece(dpr, 9.5 - 40, 40); }

// The pill runs from -20 to 30. Its curves end at -11.5 and begin again at 21.5, both outside the
// picture, so all ten columns are alike and can be stretched without distortion.
QPixmap VersionBarCenter(qreal dpr) { return VersionBarPiece(dpr, -20, 50); }

QPixmap ConfigButton(qreal dpr) {
    QPixmap pixmap = Blank(40, 19, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    const QRectF body(0.5, 0.5, 39, 17);
    const QColor magenta(0xD0, 0x36, 0xB0);
    DrawButtonBody(painter, body, 6, magenta);

    // Centred on the body: 15.5 + 4.5 = 20 across and 4.5 + 4.5 = 9 down.
    const QRectF box(15.5, 4.5, 9, 9);
    painter.setPen(QPen(magenta.darker(220), 1));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(box, 1.5, 1.5);
    QPainterPath tick;
    tick.moveTo(17.6, 8.8);
    tick.lineTo(19.8, 11.3);
    tick.lineTo(23.6, 6.2);
    // With a brush set, drawPath would close the open tick and fill it as a triangle.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x5A, 0x08, 0x4A), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    return pixmap;
}

QPixmap HelpButton(qreal dpr) {
    QPixmap pixmap = Blank(40, 19, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    const QRectF body(0.5, 0.5, 39, 17);
    DrawButtonBody(painter, body, 6, QColor(0xF2, 0xC4, 0x24));

    // Not drawn through DrawLabel, which centres by x-height and would set this taller mark too
    // high.
    QFont font = LabelFont(QStringLiteral("?"), 14, body.width());
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString mark = QStringLiteral("?");
    const qreal x = body.left() + (body.width() - metrics.horizontalAdvance(mark)) / 2;
    // A question mark is as tall as a capital: centre its cap height.
    const qreal baseline = body.top() + (body.height() + metrics.capHeight()) / 2;
    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawText(QPointF(x, baseline + 1), mark);
    painter.setPen(QColor(0x5A, 0x3A, 0x00));
    painter.drawText(QPointF(x, baseline), mark);
    return pixmap;
}

namespace {

// The deep blue of the check boxes' frame.
const QColor kCheckBoxFrame(0x1E, 0x5B, 0xC6);

// The check box of the settings dialog, its top-left corner at `origin`.
void DrawCheckBox(QPainter& painter, const QPointF& origin) {
    // The 0.5 in each offset puts the frame on whole pixels: for origin (0, 0) it covers columns 1
    // to 13 and rows 2 to 14, with the shadow showing below.
    const QRectF box(origin.x() + 1.5, origin.y() + 2.5, 12, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    painter.drawRoundedRect(box.translated(0, 1), 2.5, 2.5);

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    fill.setColorAt(1.0, QColor(0xC9, 0xDD, 0xF7));
    painter.setBrush(fill);
    painter.setPen(QPen(kCheckBoxFrame, 1));
    painter.drawRoundedRect(box, 2.5, 2.5);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x8F, 0xB8, 0xEE), 1));
    // A paler line directly inside the frame, its radius one less so that the corners stay
    // parallel.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 1.5, 1.5);
}

}  // namespace

// Shares the constant with DrawCheckBox, so changing it recolours the frames and the focus ring
// together.
QColor FocusMarkColour() { return kCheckBoxFrame; }

QPixmap CheckBoxUnticked(qreal dpr) {
    QPixmap pixmap = Blank(15, 17, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    DrawCheckBox(painter, QPointF(0, 0));
    return pixmap;
}

QPixmap CheckBoxTicked(qreal dpr) {
    QPixmap pixmap = Blank(17, 19, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);
    DrawCheckBox(painter, QPointF(0, 2));

    // The tick starts inside the box and runs out past its top-right corner.
    QPainterPath tick;
    tick.moveTo(3.6, 10.6);
    tick.lineTo(7.0, 14.6);
    tick.lineTo(15.6, 1.6);
    painter.setBrush(Qt::NoBrush);
    // The wider white stroke goes under the red one and leaves a rim of (4.0 - 2.2) / 2 = 0.9
    // pixels on each side, which sets the tick off from the blue frame.
    painter.setPen(QPen(QColor(255, 255, 255, 230), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    painter.setPen(QPen(QColor(0xC4, 0x1E, 0x1E), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    return pixmap;
}

QPixmap TrayIconImage(qreal dpr) {
    QPixmap pixmap = Blank(32, 32, dpr);
    QPainter painter(&pixmap);
    Smooth(painter);

    // The block of pages, showing at the right and at the bottom.
    const QRectF pages(6.5, 3.5, 23, 27);
    // Painted before the cover, which has the same size but lies 4 pixels further left and 2
    // higher; only those strips of the pages remain visible.
    painter.setPen(QPen(QColor(0x6B, 0x5A, 0x3E), 1));
    painter.setBrush(QColor(0xF4, 0xEB, 0xD3));
    painter.drawRoundedRect(pages, 2, 2);
    painter.setPen(QPen(QColor(0xC9, 0xB8, 0x92), 1));
    painter.drawLine(QPointF(26.5, 6), QPointF(26.5, 28));
    painter.drawLine(QPointF(9, 28.5), QPointF(26, 28.5));

    // The cover.
    const QRectF cover(2.5, 1.5, 23, 27);
    QLinearGradient leather(cover.topLeft(), cover.bottomRight());
    leather.setColorAt(0.0, QColor(0x6A, 0x2A, 0x1C));
    leather.setColorAt(1.0, QColor(0x2A, 0x0E, 0x08));
    painter.setPen(QPen(QColor(0x1A, 0x06, 0x03), 1));
    painter.setBrush(leather);
    painter.drawRoundedRect(cover, 2.5, 2.5);

    // The spine: a darker band with a light line beside it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // Starts at 3, just inside the cover's one-pixel border.
    painter.drawRect(QRectF(3, 2, 3, 26));
    painter.setPen(QPen(QColor(255, 220, 180, 70), 1));
    painter.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 27.5));

    // The cross, in gold.
    QLinearGradient gold(QPointF(0, 6), QPointF(0, 24));
    gold.setColorAt(0.0, QColor(0xFF, 0xE9, 0x9A));
    gold.setColorAt(1.0, QColor(0xD9, 0xA8, 0x3A));
    QPainterPath cross;
    // The two bars overlap; under the default odd-even rule their crossing would be left as a
    // hole.
    cross.setFillRule(Qt::WindingFill);
    cross.addRect(QRectF(14, 6, 4, 18));
    cross.addRect(QRectF(10, 10, 12, 4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawPath(cross.translated(0.6, 0.8));
    painter.setBrush(gold);
    // simplified() merges the bars into one outline before the gold is filled in.
    painter.drawPath(cross.simplified());
    return pixmap;
}

}  // namespace oramiq
