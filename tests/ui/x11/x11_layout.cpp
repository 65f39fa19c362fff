// Where the main window puts its controls at a given size, for the window
// tests under Xvfb: the window is built by the program's own code (offscreen,
// nothing read or shown) and asked, so the tests click where the program
// draws and keep no copy of the layout.
//
//   x11_layout WIDTH HEIGHT [DIR]   print "Name x y width height" per control,
//                             in pixels from the window's top-left corner;
//                             with the program folder DIR, laid out for the
//                             version found there first, and the width the hit
//                             list needs for its longest reference
//                             ("FoundListNeeds width")
//   x11_layout settings [DIR] the same for the settings dialog's notes that
//                             a key is taken (KeyTaken0..3, in key order), the
//                             key fields (KeyField0..3) and the dialog itself
//                             (Dialog), with the keys of DIR/pelvar.ini
//
// ORAMIQ_X11_SCREEN=WIDTHxHEIGHT names the size of the test server's screen:
// the offscreen screen takes it, so that the settings dialog takes the
// columns it takes there.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryFile>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/profile_file.h"
#include "engine/search/longest_reference.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_contents.h"
#include "ui/components/app_title.h"
#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/shortcut_edit.h"
#include "ui/components/spin_edit.h"
#include "ui/hit_list.h"
#include "ui/main_window.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
#include "ui/window_controls.h"

using namespace oramiq::testing;

int main(int argc, char** argv) {
    const bool dialog = (argc == 2 || argc == 3) && std::string(argv[1]) == "settings";
    if (!dialog && argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: x11_layout WIDTH HEIGHT [DIR] | x11_layout settings [DIR]\n");
        return 2;
    }
    QByteArray platform = "offscreen";
    QTemporaryFile screen(QDir::tempPath() + "/oramiq-x11-screen-XXXXXX.json");
    const QList<QByteArray> size = qgetenv("ORAMIQ_X11_SCREEN").split('x');
    if (size.size() == 2 && screen.open()) {
        screen.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": )" + size[0] + R"(, "height": )" +
                     size[1] + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screen.close();
        platform += ":configfile=" + screen.fileName().toLocal8Bit();
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    const char* const programDir = dialog ? (argc == 3 ? argv[2] : nullptr) : (argc == 4 ? argv[3] : nullptr);
    oramiq::ProgramWide program(programDir != nullptr
                                    ? std::filesystem::path(programDir)
                                    : std::filesystem::temp_directory_path() / "oramiq-x11-layout-nothing-here");
    // Nothing is shown: a message goes to the error output.
    oramiq::SetMessageBoxHook(
        [](const QString&, const QString& text, bool) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); });
    const auto print = [](const char* name, QRect r) {
        std::printf("%s %d %d %d %d\n", name, r.x(), r.y(), r.width(), r.height());
    };
    if (dialog) {
        oramiq::SettingsDialog form(program.Settings);
        if (programDir != nullptr) {
            program.Settings.Replace(oramiq::ReadOptions(program.SettingsFile));
            form.ShowGlobalKeys();
        }
        for (std::size_t i = 0; i < oramiq::kGlobalKeyCount; ++i) {
            const std::string taken = "KeyTaken" + std::to_string(i), field = "KeyField" + std::to_string(i);
            print(taken.c_str(), KeyTakenNotes(form)[i]->geometry());
            print(field.c_str(), KeyFields(form)[i]->geometry());
        }
        print("Dialog", form.rect());
        return 0;
    }
    oramiq::MainWindow w(program);
    if (programDir != nullptr && !w.FormCreate()) return 1;
    w.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    w.show();  // lays the controls out
    QApplication::processEvents();
    const std::pair<const char*, const QWidget*> controls[] = {
        {"Head", Head(w)},
        {"OnTopPressed", OnTopPressed(w)},
        {"MinImg", MinImg(w)},
        {"RollUpImg", RollUpImg(w)},
        {"CloseImg", CloseImg(w)},
        {"Book", Book(w)},
        {"Chapter", Chapter(w)},
        {"Verse1", Verse1(w)},
        {"Verse2", Verse2(w)},
        {"Ref", Ref(w)},
        {"FindBtn", FindBtn(w)},
        {"SearchStr", SearchStr(w)},
        {"SearchBtn", SearchBtn(w)},
        {"Script", Script(w)},
        {"FoundList", FoundList(w)},
        {"VersionLabel", VersionLabel(w)},
        {"ConfigImg", ConfigImg(w)},
        {"HelpImg", HelpImg(w)},
        {"ResizeGrip", ResizeGrip(w)},
    };
    for (const auto& [name, control] : controls) print(name, control->geometry());
    if (programDir != nullptr) {
        QStringList longest;
        const std::shared_ptr<const oramiq::OpenVersion> version = oramiq::OpenVersion::Open(w.Version().File());
        for (const std::string& reference : oramiq::LongestReferences(version->Books(), version->Contents()))
            longest << oramiq::ToQt(reference);
        std::printf("FoundListNeeds %d\n", FoundList(w)->WidthShowing(longest));
    }
    return 0;
}
