/*
 * Hands the frame rectangle of a window and the usable screen areas to FitOnScreens, then applies
 * what comes back, calling resize or move only where size or position differs.
 */
#include "ui/components/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace oramiq {

std::vector<ScreenArea> ScreenAreas() {
    std::vector<ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        const ScreenArea area{r.x(), r.y(), r.width(), r.height()};
        // Screens A, B, C with B as primary come out as B, A, C.
        if (screen == primary)
            areas.insert(areas.begin(), area);
        else
            areas.push_back(area);
    }
    return areas;
}

void KeepOnScreen(QWidget& window) {
    // The frame counts where a system draws one; the windows of this
    // program have none, and then the frame is the window itself.
    const QRect frame = window.frameGeometry();
    // The rule works on frames, but minimumWidth() and resize() leave the frame out. With a border
    // of 16, a frame fitted to 700 wide resizes the window to 684.
    const QSize border = frame.size() - window.size();
    const WindowPlacement now{frame.x(), frame.y(), frame.width(), frame.height()};
    const WindowPlacement fitted = FitOnScreens(now, ScreenAreas(), window.minimumWidth() + border.width(),
                                                window.minimumHeight() + border.height());
    if (fitted.Width != now.Width || fitted.Height != now.Height)
        window.resize(fitted.Width - border.width(), fitted.Height - border.height());
    if (fitted.XPos != now.XPos || fitted.YPos != now.YPos) window.move(fitted.XPos, fitted.YPos);
}

}  // namespace oramiq
