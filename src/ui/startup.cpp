#include "ui/startup.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "app/default_version.h"
#include "app/settings.h"
#include "app/window_fit.h"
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

// The usable areas of the screens, the primary one first.
std::vector<ScreenArea> ScreenAreas() {
    std::vector<ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        const ScreenArea area{r.x(), r.y(), r.width(), r.height()};
        if (screen == primary)
            areas.insert(areas.begin(), area);
        else
            areas.push_back(area);
    }
    return areas;
}

}  // namespace

void LoadSettings(TForm1& form1, ProgramWide& program) {
    const ProfileFile& file = program.SettingsFile;
    file.RemoveLeftovers();  // of saves that were cut short
    // The dialog and the window follow the store; the file is only read,
    // but for the option keys it lacks (the first start writes them all).
    program.Settings.Load();
    const Options stored = program.Settings.Options();
    program.Settings.CompleteShowingError(&form1);

    const WindowPlacement placement = ReadWindowPlacement(file);
    if (stored.AlwaysOnTop) form1.SetStayOnTop(true);

    if (const auto chosen = DefaultVersionIndex(form1.VersionList, stored))
        form1.ScriptClick(static_cast<int>(*chosen));

    program.DefaultFont = ReadDisplayFont(file);
    if (!FontInstalled("Verdana")) program.DefaultFont.Name = "MS Sans Serif";
    form1.ApplyDisplayFont(ToQt(program.DefaultFont.Name), program.DefaultFont.Size, true);

    form1.LoadLogo();

    const WindowPlacement fitted = FitOnScreens(placement, ScreenAreas(), form1.minimumWidth(), form1.minimumHeight());
    form1.move(fitted.XPos, fitted.YPos);
    form1.resize(fitted.Width, fitted.Height);  // the size limits apply
    if (stored.RollUp) {
        form1.RolledUp = false;
        form1.HeaderDblClick();
    }
    form1.show();
}

}  // namespace oramiq
