// Times a switch of version in the main window, in the window's own process
// (offscreen), while a list of ten passages is on show: the passages carried
// into the other version's numbering, looked up and shown.  Target: 10 ms.
//
//   version_switch_bench [SYNODAL.txn ENGLISH.txn]
//
// Without files, two small versions written from the Synodal and the KJV
// numberings are used; with them (the Synodal text and an import of the World
// English Bible), the whole texts.  Prints the median and PASS or MISS; exits
// 1 on a miss.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "support/numbered_version.h"
#include "ui/program_fixture.h"

using namespace oramiq;
using namespace oramiq::testing;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;
    const bool real = argc == 3;
    if (real) {
        std::filesystem::copy_file(argv[1], p.PathOf("ru.txn"));
        std::filesystem::copy_file(argv[2], p.PathOf("en.txn"));
    } else {
        p.WriteText("ru.txn", NumberedVersionText("Русский", "Synodal", kRussianBooks));
        p.WriteText("en.txn", NumberedVersionText("English", "KJV", kEnglishBooks));
    }
    if (!p.Start()) return 2;
    MainWindow& w = p.window();
    const int ru = p.VersionIndex("ru.txn"), en = p.VersionIndex("en.txn");
    const QString list = QString::fromUtf8(
        real ? "Пс 22:1-6; Пс 50:3-5; Рим 8:28; 1Кор 13:4-7; Ин 3:16; Рим 14:23-26; 3Ин 1:15; Быт 1:1-3; Мф 5:3-12; "
               "Откр 22:21"
             : "Пс 22:1-6; Пс 50:3-5; Рим 8:28; Пс 9:22; Пс 113:9; Рим 14:23-26; 3Ин 1:15; Иуд 1:3; Пс 118:1; "
               "Пс 150:6");
    std::vector<double> times;
    for (int run = 0; run < 21; ++run) {
        w.Lookup().SwitchVersion(ru);
        LookUp(w, list);
        const auto start = Clock::now();
        w.Lookup().SwitchVersion(en);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // The first switch reads the other text; later ones take back the
    // version left, which is kept while its file is unchanged.
    const double first = times.front();
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const bool pass = median <= 10.0;
    std::printf("switch with ten passages (%s): median %.2f ms, fastest %.2f ms, target 10 ms: %s\n",
                real ? "whole texts" : "small versions", median, times.front(), pass ? "PASS" : "MISS");
    std::printf("  the first switch, which reads the other text: %.2f ms\n", first);
    std::printf("  shown after the switch: %s\n", Ref(w)->text().toUtf8().constData());
    return pass ? 0 : 1;
}
