// The focus mark of a skinned window: a ring in the skin's focus colour
// round whichever of the window's controls has the keyboard focus (image
// buttons, labels, lists, the text pane, and the fields too, whose own
// frames the style marks only faintly or a neighbour may cover), drawn just
// outside the control over what surrounds it, so that it shows on any
// picture and on every side.
#pragma once

#include <QPointer>
#include <QWidget>

namespace oramiq {

class FocusMark : public QWidget {
    Q_OBJECT

public:
    // Marks the focused control of `window` from now on.
    explicit FocusMark(QWidget* window);

    // The control the ring surrounds; null while none of the window's
    // controls that it marks has the focus.
    QWidget* Marked() const { return marked_; }

    // How far the ring stands out of the control, and its width, in
    // device-independent pixels.
    static constexpr int kMargin = 2;
    static constexpr int kWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* now);
    void Follow();

    QWidget* window_;
    QPointer<QWidget> marked_;
};

}  // namespace oramiq
