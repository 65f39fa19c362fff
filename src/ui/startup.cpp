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
#include "ui/settings_dialog.h"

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

void LoadSettings(TForm1& form1, TForm2& form2, ProgramWide& program) {
    const ProfileFile& file = program.SettingsFile;
    file.RemoveLeftovers();  // of saves that were cut short
    const Options stored = ReadOptions(file);
    program.Settings.Replace(stored);

    form2.CollapseSaveErrors(true);
    form2.SetRollUp(stored.RollUp);
    form2.SetAlwaysOnTop(stored.AlwaysOnTop);
    form2.SetLoadDefaultText(stored.LoadDefaultText);
    form2.CollapseSaveErrors(false);
    form2.SetNoNums(stored.NoNums);
    form2.SetAddQuotes(stored.AddQuotes);
    form2.SetAddReference(stored.AddReference);
    form2.SetShowOnPaste(stored.ShowOnPaste);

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
