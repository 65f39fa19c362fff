// A window kept above all others, or let go again, by the platform's own
// call: the window stays the native window it was.  (Qt's own flag for it
// replaces the native window on X11 and on Windows, which flickers and can
// lose the window's place.)  On X11 the window manager is asked through its
// _NET_WM_STATE_ABOVE hint, on Windows the window is made topmost; elsewhere
// there is no such call and the caller uses Qt's flag.
#pragma once

class QWindow;

namespace oramiq {

// Whether the platform the application runs on has the call.
bool StaysOnTopNatively();

// Keeps the window above the others, or not.  Only where StaysOnTopNatively()
// holds; the window must have its native window (QWindow::winId()).  A window
// not shown yet, or hidden, is marked to come up so when it is shown: on X11
// a window manager forgets the mark of a hidden window, so it is set again
// each time before the window is shown.
void SetStayOnTopNatively(QWindow& window, bool onTop);

}  // namespace oramiq
