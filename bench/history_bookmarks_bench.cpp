// Times the way back and forward in the main window, in the window's own
// process (offscreen), between two whole chapters, and the bookmarks: 10,000
// of them read from their file, and their menu opened.  Targets: back or
// forward 20 ms, with no read of the version file; the bookmarks read in
// 50 ms; the menu opened in 100 ms.
//
//   history_bookmarks_bench [SYNODAL.txn]
//
// Without a file, the few chapters of the Synodal text kept with the tests
// are used.  Prints the medians and PASS or MISS; exits 1 on a miss.
#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/bookmarks.h"
#include "app/kept_file.h"
#include "texts/version_text_reads.h"
#include "texts/windows1251.h"
#include "ui/program_fixture.h"

using namespace oramiq;
using namespace oramiq::testing;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;
    if (argc == 2)
        std::filesystem::copy_file(argv[1], p.PathOf("rst.txn"));
    else
        p.CopyExcerptText();
    // 10,000 bookmarks, labelled, as a preacher's list might grow.
    BookmarkList many;
    for (int i = 0; i < 10000; ++i)
        many.Add({Utf8ToWindows1251("Ин 3:" + std::to_string(i % 36 + 1) + "-" + std::to_string(i + 40)).text,
                  "Метка " + std::to_string(i), i % 3 == 0 ? "заметка к проповеди" : ""});
    WriteKeptFile(p.PathOf("bookmarks.txt"), many.FileText());
    if (!p.Start()) return 2;
    MainWindow& w = p.window();
    // Two whole chapters.
    const QString first = QString::fromUtf8("Быт 1:1-31"), second = QString::fromUtf8("Ин 3:1-36");
    LookUp(w, first);
    LookUp(w, second);
    const int readsBefore = AllVersionTextReads();
    std::vector<double> back, forward;
    for (int run = 0; run < 21; ++run) {
        auto start = Clock::now();
        w.History().Back();
        back.push_back(Ms(start));
        start = Clock::now();
        w.History().Forward();
        forward.push_back(Ms(start));
    }
    const int reads = AllVersionTextReads() - readsBefore;
    const bool shown = Ref(w)->text() == second && w.History().History().Steps().size() == 2;
    if (!shown)
        std::printf("not shown: %s, %zu steps\n", Ref(w)->text().toUtf8().constData(),
                    w.History().History().Steps().size());

    std::vector<double> load, menu;
    for (int run = 0; run < 11; ++run) {
        auto start = Clock::now();
        const BookmarkList::Read read = BookmarkList::FromLines(ReadKeptLines(p.PathOf("bookmarks.txt"), "bookmarks"));
        load.push_back(Ms(start));
        if (read.List.Items().size() != 10000) return 2;
        start = Clock::now();
        emit w.Bookmarks().Menu()->aboutToShow();
        w.Bookmarks().Menu()->popup({0, 0});
        QCoreApplication::processEvents();
        menu.push_back(Ms(start));
        w.Bookmarks().Menu()->hide();
    }
    const double b = Median(back), f = Median(forward), l = Median(load), m = Median(menu);
    const bool pass = b <= 20.0 && f <= 20.0 && reads == 0 && shown && l <= 50.0 && m <= 100.0;
    std::printf("back between two chapters (%s): median %.2f ms, target 20 ms\n",
                argc == 2 ? "whole text" : "kept chapters", b);
    std::printf("forward: median %.2f ms, target 20 ms; version file reads while going: %d\n", f, reads);
    std::printf("10,000 bookmarks read from their file: median %.2f ms, target 50 ms\n", l);
    std::printf("bookmarks menu opened with 10,000 kept: median %.2f ms, target 100 ms\n", m);
    std::printf("%s\n", pass ? "PASS" : "MISS");
    return pass ? 0 : 1;
}
