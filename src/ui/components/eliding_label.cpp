/*
 * Cuts the text anew at each painting, to the width the label has then, so a resize needs no
 * stored state.
 */
#include "ui/components/eliding_label.h"

#include <QPainter>
#include <QStyle>

namespace oramiq {

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QString ElidingLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn through the style, so a disabled label looks disabled.
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

}  // namespace oramiq
