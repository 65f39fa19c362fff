#include "ui/startup.h"

#include <QFontDatabase>

#include "app/default_version.h"
#include "app/settings.h"
#include "app/window_fit.h"
#include "ui/components/screen_placement.h"
#include "ui/main_window.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"

namespace oramiq {
namespace {

bool FontInstalled(const QString& family) {
    for (const QString& f : QFontDatabase::families())
        if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

void LoadSettings(MainWindow& window, ProgramWide& program) {
    const ProfileFile& file = program.SettingsFile;
    file.RemoveLeftovers();  // of saves that were cut short
    // The dialog and the window follow the store; the file is only read,
    // but for the option keys it lacks (the first start writes them all).
    program.Settings.Load();
    const Options stored = program.Settings.Options();
    program.Settings.CompleteShowingError(&window);

    const WindowPlacement placement = ReadWindowPlacement(file);
    if (stored.AlwaysOnTop) window.Chrome().SetStayOnTop(true);

    if (const auto chosen = DefaultVersionIndex(window.Lookup().Versions(), stored))
        window.Lookup().SwitchVersion(static_cast<int>(*chosen));

    program.DefaultFont = ReadDisplayFont(file);
    if (!FontInstalled("Verdana")) program.DefaultFont.Name = "MS Sans Serif";
    window.Lookup().ApplyDisplayFont(ToQt(program.DefaultFont.Name), program.DefaultFont.Size, true);
    // The version in use shows in its own font, however it came to be in use.
    window.Lookup().ApplyVersionFont();

    window.Lookup().LoadLogo();

    const WindowPlacement fitted =
        FitOnScreens(placement, ScreenAreas(), window.minimumWidth(), window.minimumHeight());
    window.move(fitted.XPos, fitted.YPos);
    window.resize(fitted.Width, fitted.Height);  // the size limits apply
    if (stored.RollUp && !window.Chrome().IsRolledUp()) window.Chrome().ToggleRollUp();
    window.show();
}

}  // namespace oramiq
