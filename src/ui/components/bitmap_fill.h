// A surface tiled with a small picture: the window background and the
// header strip.  It leaves every mouse event to its parent (or to a
// MouseSignals filter).
#pragma once

#include <QPixmap>
#include <QWidget>

namespace oramiq {

class BitmapFill : public QWidget {
    Q_OBJECT

public:
    explicit BitmapFill(QWidget* parent = nullptr);
    explicit BitmapFill(const QPixmap& tile, QWidget* parent = nullptr);

    void SetPixmap(const QPixmap& tile);
    const QPixmap& Pixmap() const { return tile_; }

    // A one-pixel black line along the widget's edge.
    void SetBorder(bool border);
    bool Border() const { return border_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap tile_;
    bool border_ = false;
};

}  // namespace oramiq
