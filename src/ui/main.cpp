// The program entry: the main window, the settings dialog, the settings
// applied, the message loop, and the options saved once more at the end.
#include <QApplication>

#include "app/file_locations.h"
#include "platform/executable_dir.h"
#include "platform_qt/running_copy.h"
#include "ui/components/app_title.h"
#include "ui/main_window.h"
#include "ui/program_wide.h"
#include "ui/settings_dialog.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Oramiq");
    QApplication::setQuitOnLastWindowClosed(false);  // a hidden window keeps running

    // "oramiq REF": the reference to look up, in this copy or the one that
    // already runs, which then comes forward; this one ends there.
    const QString reference = QApplication::arguments().mid(1).join(' ').trimmed();
    oramiq::RunningCopy runningCopy;
    if (runningCopy.PassOn(reference)) return 0;
    runningCopy.Listen();

    const oramiq::FileLocations where = oramiq::LocateProgramFiles(oramiq::ExecutableDirectory());
    oramiq::CreateUserFolders(where);
    oramiq::ProgramWide program(where);  // and with it the window's language
    // The window reads its versions whole and keeps only their word indexes.
    program.Caches.WordIndexes = oramiq::ProgramCacheFolders().WordIndexes;
    oramiq::SetApplicationTitle(QCoreApplication::translate("MainWindow", "Библия"));
    oramiq::MainWindow window(program);
    if (!window.FormCreate()) return 0;

    oramiq::SettingsDialog dialog(program.Settings);
    window.SetSettingsDialog(&dialog);
    oramiq::LoadSettings(window, program);
    window.Tray().BecomeResident();
    if (!reference.isEmpty()) window.Guard([&] { window.Lookup().LookUpGiven(reference); });
    runningCopy.SetReceiver([&window](const QString& given) { window.Guard([&] { window.ShowRequested(given); }); });

    // exit(), not quit(): quit() first closes every window, and the main
    // window's close-to-tray handler vetoes that, leaving the program running.
    QObject::connect(&window, &oramiq::MainWindow::EndRequested, &app, [] { QApplication::exit(0); });
    const int code = app.exec();
    dialog.SaveSettings();
    return code;
}
