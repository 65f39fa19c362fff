// Start-up: the settings file applied to the two windows before the main
// window is first shown.
#pragma once

namespace oramiq {

class MainWindow;
struct ProgramWide;

// Reads the settings file into the settings store, which the dialog and the
// window follow, without rewriting it (only the option keys it lacks are
// added); makes the default version current, applies the display font,
// shows the logo, places the window, rolls it up if asked and shows it.
void LoadSettings(MainWindow& window, ProgramWide& program);

}  // namespace oramiq
