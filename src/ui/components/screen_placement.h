// Where the windows lie on the screens: the usable areas of the screens as
// the placement rules of the core take them, and a window moved onto them.
#pragma once

#include <vector>

#include "app/window_fit.h"

class QWidget;

namespace oramiq {

// The usable areas of the screens (without task bars and panels), the
// primary one first, in device-independent pixels.
std::vector<ScreenArea> ScreenAreas();

// Moves a window that lies partly or wholly off the screens onto the one it
// overlaps most, made smaller when larger than it (never below its minimum
// size), by the rule of FitOnScreens.  A window that lies on a screen stays
// where it is.
void KeepOnScreen(QWidget& window);

}  // namespace oramiq
