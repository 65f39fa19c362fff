// Where the main window puts its controls at a given size, for the window
// tests under Xvfb: the window is built by the program's own code (offscreen,
// nothing read or shown) and asked, so the tests click where the program
// draws and keep no copy of the layout.
//
//   x11_layout WIDTH HEIGHT   print "Name x y width height" per control,
//                             in pixels from the window's top-left corner
//   x11_layout settings       the same for the settings dialog's notes that
//                             a key is taken (KeyTaken0..3, in key order)
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/spin_edit.h"
#include "ui/main_window.h"
#include "ui/program_wide.h"
#include "ui/settings_dialog.h"

int main(int argc, char** argv) {
    const bool dialog = argc == 2 && std::string(argv[1]) == "settings";
    if (argc != 3 && !dialog) {
        std::fprintf(stderr, "usage: x11_layout WIDTH HEIGHT | x11_layout settings\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    oramiq::ProgramWide program(std::filesystem::temp_directory_path() / "oramiq-x11-layout-nothing-here");
    if (dialog) {
        oramiq::TForm2 form(program.SettingsFile);
        for (std::size_t i = 0; i < oramiq::kGlobalKeyCount; ++i) {
            const QRect r = form.KeyTakenNotes[i]->geometry();
            std::printf("KeyTaken%zu %d %d %d %d\n", i, r.x(), r.y(), r.width(), r.height());
        }
        return 0;
    }
    oramiq::TForm1 w(program);
    w.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    w.show();  // lays the controls out
    QApplication::processEvents();
    const std::pair<const char*, const QWidget*> controls[] = {
        {"Head", w.Head},
        {"OnTopPressed", w.OnTopPressed},
        {"MinImg", w.MinImg},
        {"RollUpImg", w.RollUpImg},
        {"CloseImg", w.CloseImg},
        {"Book", w.Book},
        {"Chapter", w.Chapter},
        {"Verse1", w.Verse1},
        {"Verse2", w.Verse2},
        {"Ref", w.Ref},
        {"Image1", w.Image1},
        {"SearchStr", w.SearchStr},
        {"SearchBtn", w.SearchBtn},
        {"Script", w.Script},
        {"FoundList", w.FoundList},
        {"VersionLabel", w.VersionLabel},
        {"ConfigImg", w.ConfigImg},
        {"HelpImg", w.HelpImg},
        {"ResizeGrip", w.ResizeGrip},
    };
    for (const auto& [name, control] : controls) {
        const QRect r = control->geometry();
        std::printf("%s %d %d %d %d\n", name, r.x(), r.y(), r.width(), r.height());
    }
    return 0;
}
