/*
 * Paints a repeated picture with an optional frame over it; both setters ask for a repaint, and
 * the picture also decides whether the widget counts as opaque.
 */
#include "ui/components/bitmap_fill.h"

#include <QPainter>

namespace oramiq {

BitmapFill::BitmapFill(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

BitmapFill::BitmapFill(const QPixmap& tile, QWidget* parent) : BitmapFill(parent) { SetPixmap(tile); }

void BitmapFill::SetPixmap(const QPixmap& tile) {
    tile_ = tile;
    // A picture with see-through parts lets the parent show.
    setAttribute(Qt::WA_OpaquePaintEvent, !tile_.isNull() && !tile_.hasAlphaChannel());
    update();
}

void BitmapFill::SetBorder(bool border) {
    if (border == border_) return;
    border_ = border;
    update();
}

void BitmapFill::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!tile_.isNull()) painter.drawTiledPixmap(rect(), tile_);
    if (border_) {
        // One device-independent pixel wide at every scale.
        const QRect r = rect();
        // Four filled strips rather than a pen's outline. QRect's right() and bottom() are the
        // last pixels inside, so at a width of 100 the right strip lies at x = 99.
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
    }
}

}  // namespace oramiq
