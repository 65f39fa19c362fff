// The mouse events of a widget as signals, for the parts of the skin that
// drag or resize a window (the header strip, its label, the resize grip).
// The filter takes the presses, releases, double clicks and held-button
// moves it reports; the widget keeps the mouse while a button is held, so a
// drag goes on outside it.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace oramiq {

class MouseSignals : public QObject {
    Q_OBJECT

public:
    explicit MouseSignals(QWidget* target);

    QWidget* Target() const { return target_; }

signals:
    void pressed(Qt::MouseButton button, QPoint localPos);
    // Only while a button is held.
    void moved(QPoint localPos);
    void released(Qt::MouseButton button, QPoint localPos);
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target_;
};

}  // namespace oramiq
