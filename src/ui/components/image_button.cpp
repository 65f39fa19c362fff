#include "ui/components/image_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace oramiq {

// A child widget without a background of its own shows its parent through
// the parts of the picture that are transparent.
ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {}

ImageButton::ImageButton(const QPixmap& pixmap, QWidget* parent) : ImageButton(parent) { SetPixmap(pixmap); }

void ImageButton::SetPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    if (!stretch_) resize(PictureSize());
    updateGeometry();
    update();
}

void ImageButton::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    if (!stretch_) resize(PictureSize());
    update();
}

QSize ImageButton::PictureSize() const { return pixmap_.deviceIndependentSize().toSize(); }

QSize ImageButton::sizeHint() const { return stretch_ ? QWidget::sizeHint() : PictureSize(); }

void ImageButton::paintEvent(QPaintEvent* /*event*/) {
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
    if (stretch_) {
        painter.drawPixmap(rect(), pixmap_);
    } else {
        painter.drawPixmap(QPoint(0, 0), pixmap_);
    }
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    pressed_ |= event->button();
    event->accept();
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    const bool wasPressed = pressed_.testFlag(button);
    pressed_ &= ~Qt::MouseButtons(button);
    event->accept();
    if (!wasPressed || !rect().contains(event->position().toPoint())) return;
    emit released(button);
    if (button == Qt::LeftButton) emit clicked();
}

}  // namespace oramiq
