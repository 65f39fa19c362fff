/*
 * Watches one widget through an event filter and re-emits its mouse events as signals, with
 * positions in that widget's coordinates. Reported events return true, so the widget's own
 * handlers do not see them, while other events pass through untouched.
 */
#include "ui/components/mouse_signals.h"

#include <QMouseEvent>
#include <QWidget>

namespace oramiq {

// The target is also the parent, so the filter is destroyed together with the widget it watches.
MouseSignals::MouseSignals(QWidget* target) : QObject(target), target_(target) { target->installEventFilter(this); }

bool MouseSignals::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            emit pressed(mouse->button(), mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            // A double click is reported, then its second press as a press, so
            // the release that follows finds a press before it.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            emit doubleClicked();
            emit pressed(mouse->button(), mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Moves without a button, sent when mouse tracking is on, are left for the widget, so
            // its hover handling still works.
            if (mouse->buttons() == Qt::NoButton) return false;
            emit moved(mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            emit released(mouse->button(), mouse->position().toPoint());
            return true;
        }
        default: return QObject::eventFilter(watched, event);
    }
}

}  // namespace oramiq
