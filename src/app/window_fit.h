// Where the main window opens: its stored placement, moved (and if need be
// made smaller) so that the whole window lies on one screen.  A placement
// saved at another display scale, or on a screen that is no longer there,
// would otherwise open partly or wholly out of sight.
#pragma once

#include <vector>

#include "app/settings.h"

namespace oramiq {

// A rectangle in the desktop's coordinates: left, top, width, height.
struct ScreenArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The stored placement with the window's size limits applied, placed on the
// screen it overlaps most.  A placement on no screen opens at the default
// position.  Then, on that screen's usable area (`screens`, the primary one
// first): the window is narrowed and lowered to the area when larger, though
// never below its minimum size, and moved so that it lies wholly inside (its
// top-left corner wins when even the minimum does not fit).  Without screens
// the placement stays as stored.
WindowPlacement FitOnScreens(const WindowPlacement& stored, const std::vector<ScreenArea>& screens, int minimumWidth,
                             int minimumHeight);

}  // namespace oramiq
