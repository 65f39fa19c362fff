// Start-up: the settings file applied to the two windows before the main
// window is first shown.
#pragma once

namespace oramiq {

class TForm1;
class TForm2;
struct ProgramWide;

// Reads the settings file into the dialog's options, saves them through the
// setters, makes the default version current, applies the display font,
// shows the logo, places the window, rolls it up if asked and shows it.
void LoadSettings(TForm1& form1, TForm2& form2, ProgramWide& program);

}  // namespace oramiq
