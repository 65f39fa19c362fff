// Places controls given for one size of the window (their designed
// rectangles) at any other: each keeps its distance to the window edges it
// is anchored to when the window is resized.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace oramiq {

enum Anchor : unsigned {
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
    AnchorLeftTop = AnchorLeft | AnchorTop,
    AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
};

class AnchoredLayout {
public:
    explicit AnchoredLayout(QSize designSize) : design_(designSize) {}

    // Places the control at its designed rectangle and remembers its anchors.
    void Add(QWidget* control, QRect designed, unsigned anchors = AnchorLeftTop);

    // Gives a control already placed another designed rectangle; it takes
    // effect at the next Apply.
    void Redesign(const QWidget* control, QRect designed);

    // Moves and sizes every control for the window's new client size.
    void Apply(QSize clientSize) const;

private:
    struct Item {
        QWidget* control;
        QRect designed;
        unsigned anchors;
    };
    QSize design_;
    std::vector<Item> items_;
};

}  // namespace oramiq
