// A picture that acts as a button: the skin's round header buttons, the
// Find and Search buttons, the version bar and the check boxes of the
// settings dialog.  Transparent wherever the picture is.  A button given a
// focus policy is reached by Tab, answers Space and Enter, and shows the
// focus through its window's FocusMark; screen readers see it as a button.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace oramiq {

class ImageButton : public QWidget {
    Q_OBJECT

public:
    explicit ImageButton(QWidget* parent = nullptr);
    explicit ImageButton(const QPixmap& pixmap, QWidget* parent = nullptr);

    // The widget takes the picture's size (in device-independent pixels)
    // unless the picture is stretched over the widget.
    void SetPixmap(const QPixmap& pixmap);
    const QPixmap& Pixmap() const { return pixmap_; }
    void SetStretch(bool stretch);
    bool Stretch() const { return stretch_; }

    QSize sizeHint() const override;

    // A button that is also a check box or a switch: screen readers tell
    // whether it is on.  Not one by default.
    void SetChecked(bool checked);
    bool Checkable() const { return checkable_; }
    bool Checked() const { return checked_; }

    // Acts as a left click does.  With the focus (which only a button that
    // takes it gets, by Tab), Space and Enter do this too.
    void Activate();

signals:
    // A mouse button pressed on the picture was released over it.
    void released(Qt::MouseButton button);
    // The same, for the left button.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize PictureSize() const;

    QPixmap pixmap_;
    bool stretch_ = false;
    bool checkable_ = false;
    bool checked_ = false;
    Qt::MouseButtons pressed_;  // the buttons pressed on the picture and not yet released
};

}  // namespace oramiq
