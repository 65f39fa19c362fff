/*
 * Follows the application's focus changes and keeps one overlay widget round the focused control.
 * FocusChanged picks the control, moves the event filter to it and makes the ring its sibling;
 * Follow then places the ring, again whenever the filter sees the control move, resize, show, hide
 * or change its stacking.
 */
#include "ui/components/focus_mark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "ui/skin/skin.h"

namespace oramiq {

FocusMark::FocusMark(QWidget* window) : QWidget(window), window_(window) {
    // The ring's rectangle covers the control too, so clicks must pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void FocusMark::FocusChanged(QWidget* now) {
    // A control takes the focus for its parent when the parent names it
    // its focus proxy; the ring goes round the control the user sees.
    while (now != nullptr && now->parentWidget() != nullptr && now->parentWidget()->focusProxy() == now)
        now = now->parentWidget();
    // Focus in another window, or on the window itself, leaves nothing marked.
    QWidget* marked = now != nullptr && now->window() == window_ && now != window_ ? now : nullptr;
    if (marked == marked_) return;
    if (marked_ != nullptr) marked_->removeEventFilter(this);
    marked_ = marked;
    if (marked_ == nullptr) {
        hide();
        return;
    }
    marked_->installEventFilter(this);
    // As a sibling the ring shares the control's coordinates, which Follow relies on. setParent
    // also hides the widget; Follow shows it again.
    setParent(marked_->parentWidget());
    Follow();
}

void FocusMark::Follow() {
    if (marked_ == nullptr || !marked_->isVisible()) {
        hide();
        return;
    }
    // A control of 100 by 20 gets a ring widget of 104 by 24.
    setGeometry(marked_->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
    show();
    update();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == marked_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange: Follow(); break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FocusMarkColour());
    // The ring: the outer band of the widget, kWidth wide.
    const QRect outer = rect();
    const QRect inner = outer.adjusted(kWidth, kWidth, -kWidth, -kWidth);
    painter.drawRect(QRect(outer.left(), outer.top(), outer.width(), kWidth));
    // bottom() is the last row inside, hence the + 1: at a height of 24 the inner part ends at row
    // 21 and this band fills 22 and 23.
    painter.drawRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), kWidth));
    painter.drawRect(QRect(outer.left(), inner.top(), kWidth, inner.height()));
    painter.drawRect(QRect(inner.right() + 1, inner.top(), kWidth, inner.height()));
}

}  // namespace oramiq
