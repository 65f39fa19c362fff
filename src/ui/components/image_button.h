// A picture that acts as a button: the skin's round header buttons, the
// Find and Search buttons, the version bar and the check boxes of the
// settings dialog.  Transparent wherever the picture is.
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

private:
    QSize PictureSize() const;

    QPixmap pixmap_;
    bool stretch_ = false;
    Qt::MouseButtons pressed_;  // the buttons pressed on the picture and not yet released
};

}  // namespace oramiq
