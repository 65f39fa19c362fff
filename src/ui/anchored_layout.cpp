#include "ui/anchored_layout.h"

#include <algorithm>

namespace oramiq {

void AnchoredLayout::Add(QWidget* control, QRect designed, unsigned anchors) {
    items_.push_back({control, designed, anchors});
    control->setGeometry(designed);
}

void AnchoredLayout::Redesign(const QWidget* control, QRect designed) {
    for (Item& item : items_)
        if (item.control == control) item.designed = designed;
}

void AnchoredLayout::Apply(QSize clientSize) const {
    const int dx = clientSize.width() - design_.width();
    const int dy = clientSize.height() - design_.height();
    for (const Item& item : items_) {
        QRect r = item.designed;
        if (item.anchors & AnchorRight) {
            if (item.anchors & AnchorLeft)
                r.setWidth(r.width() + dx);
            else
                r.moveLeft(r.left() + dx);
        }
        if (item.anchors & AnchorBottom) {
            if (item.anchors & AnchorTop)
                r.setHeight(r.height() + dy);
            else
                r.moveTop(r.top() + dy);
        }
        // A window smaller than designed (rolled up to its header) leaves
        // such a control empty, not of a negative size: a rectangle turned
        // inside out would reach up over the controls above it.
        r.setWidth(std::max(r.width(), 0));
        r.setHeight(std::max(r.height(), 0));
        item.control->setGeometry(r);
    }
}

}  // namespace oramiq
