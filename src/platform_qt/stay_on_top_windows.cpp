// Stay on top on Windows: the window made topmost, or not, in place.  A
// hidden window keeps the style and comes up with it when shown.
#include <QGuiApplication>
#include <QWindow>

#include <windows.h>

#include "platform_qt/stay_on_top.h"

namespace oramiq {

// Not on the offscreen platform, whose windows are no windows of the system.
bool StaysOnTopNatively() { return QGuiApplication::platformName() == "windows"; }

void SetStayOnTopNatively(QWindow& window, bool onTop) {
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    SetWindowPos(hwnd, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

}  // namespace oramiq
