// Times how long the hit list takes to show a search's hits: the model-based
// list of the main window against a list that makes one item per hit (Qt's
// QListWidget, what the list was before), for the phrase " и " in the whole
// Synodal text (26,135 hits).  The search itself is timed too, for scale.
//
//   hit_list_bench VERSION_FILE
//
// Runs on Qt's offscreen platform.  Prints medians and PASS or MISS against
// 50 ms for the list; exits 1 on a miss.
#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/search/phrase_search.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"
#include "ui/hit_list.h"
#include "ui/qt_text.h"

using namespace oramiq;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kTargetMs = 50;

template <typename F>
double MedianMs(int runs, F&& f) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The list laid out and painted as the window would show it.
void Show(QAbstractItemView& list) {
    QApplication::processEvents();
    list.viewport()->repaint();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hit_list_bench VERSION_FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path file = argv[1];
    BookTable books;
    LoadBookTable(books, file);
    const std::string phrase = W1251(" и ");

    PhraseSearch search;
    const double searchMs = MedianMs(5, [&] { search = SearchPhrase(file, phrase, books); });
    std::printf("search \" и \": %zu hits, median %.1f ms (the core's pass over the file)\n", search.Entries.size(),
                searchMs);

    HitList list;
    list.resize(110, 400);
    list.show();
    Show(list);
    // Timed from handing the hits over to the list painted.
    std::vector<double> times;
    for (int r = 0; r < 9; ++r) {
        list.SetEntries({}, {});
        Show(list);
        const auto start = Clock::now();
        list.SetEntries(search.Entries, {});
        Show(list);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double shownMs = times[times.size() / 2];

    QListWidget widget;
    widget.resize(110, 400);
    widget.show();
    Show(widget);
    times.clear();
    for (int r = 0; r < 5; ++r) {
        widget.clear();
        Show(widget);
        const auto start = Clock::now();
        for (const std::string& hit : search.Entries) widget.addItem(ToQt(hit));
        Show(widget);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double widgetMs = times[times.size() / 2];

    const bool pass = shownMs <= kTargetMs;
    std::printf("hit list (model), %zu hits shown:  median %7.2f ms  target <= %.0f ms  %s\n", search.Entries.size(),
                shownMs, kTargetMs, pass ? "PASS" : "MISS");
    std::printf("one item per hit (QListWidget):   median %7.2f ms  (for comparison)\n", widgetMs);
    return pass ? 0 : 1;
}
