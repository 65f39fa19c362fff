// Times parallel reading in the main window, in the window's own process
// (offscreen): passages of Genesis of the Synodal text looked up alone and
// with one and with three versions beside it, from the look-up to the pane
// painted and to the pane laid out to its last line.  Targets: the whole of
// Genesis (1533 verses) shown in 150 ms or less either way, and laid out in
// a time that grows with the verses shown and no faster.  Both are checked
// against the fastest runs: on a machine shared with other work the median
// shows the load, the fastest run what the pane costs.
//
//   parallel_reading_bench [SYNODAL.txn [ENGLISH.txn]]
//
// By default the Synodal text of ../shared/data and the World English Bible
// imported from Debian's sword-text-web with the build's oramiq-import (into
// a fresh folder, about ten seconds).  The three versions are the English
// text and copies of both texts under other titles.  Prints a table of
// medians and fastest runs; exits 1 when a target is missed, 2 when the
// texts are not at hand.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QProcess>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/settings.h"
#include "engine/versions/open_version.h"
#include "timing.h"
#include "ui/program_fixture.h"

using namespace oramiq;
using namespace oramiq::testing;
using Clock = std::chrono::steady_clock;
using oramiq::bench::Timing;

namespace {

constexpr double kTargetMs = 150;
// A size that takes longer than this is timed once, and larger ones not at all.
constexpr double kPatienceMs = 20000;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text under another title (the first line is the title's).
void CopyRetitled(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& title) {
    std::string text = ReadFile(from);
    const std::size_t end = text.find('\n');
    text.replace(0, end == std::string::npos ? text.size() : end, "#TITLE=" + title + ",\r");
    std::ofstream(to, std::ios::binary) << text;
}

bool ImportWeb(const std::filesystem::path& file) {
#ifdef ORAMIQ_IMPORT_EXE
    std::fprintf(stderr, "importing the World English Bible (engWEB2015eb)...\n");
    QProcess import;
    import.start(QString::fromUtf8(ORAMIQ_IMPORT_EXE),
                 {"engWEB2015eb", QString::fromStdString(file.string()), "--names", "en"});
    if (import.waitForFinished(300000) && import.exitStatus() == QProcess::NormalExit && import.exitCode() == 0)
        return true;
    std::fprintf(stderr, "the import failed (is sword-text-web installed?): %s\n",
                 import.readAllStandardError().trimmed().constData());
#else
    (void)file;
    std::fprintf(stderr, "this build has no importer; give the English text's file\n");
#endif
    return false;
}

// The pane laid out to its end, as scrolling to its last line would need it.
void LayOutWhole(const RichTextPane& pane) {
    QTextDocument* document = pane.document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
}

Timing Summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

// Lets the window lay the rest of the pane out as it does while it waits for
// the user, until the pane's height stops growing; the longest time it was
// busy at once, in milliseconds.
double LongestStall(const RichTextPane& pane) {
    const QScrollBar* bar = pane.verticalScrollBar();
    double longest = 0;
    int height = bar->maximum();
    auto still = Clock::now();
    while (Clock::now() - still < std::chrono::milliseconds(200)) {
        const auto start = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (bar->maximum() != height) {
            height = bar->maximum();
            still = Clock::now();
        }
    }
    return longest;
}

struct Size {
    int chapters;
    int verses;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;
    const std::filesystem::path synodal = argc > 1 ? argv[1] : ORAMIQ_SHARED_DATA "/rst.txn";
    if (!std::filesystem::exists(synodal)) {
        std::fprintf(stderr, "no Synodal text at %s\n", synodal.string().c_str());
        return 2;
    }
    std::filesystem::copy_file(synodal, p.PathOf("ru.txn"));
    if (argc > 2) {
        std::filesystem::copy_file(argv[2], p.PathOf("en.txn"));
    } else if (!ImportWeb(p.PathOf("en.txn"))) {
        return 2;
    }
    CopyRetitled(p.PathOf("en.txn"), p.PathOf("en2.txn"), "World English Bible (2)");
    CopyRetitled(p.PathOf("ru.txn"), p.PathOf("ru2.txn"), "Синодальный перевод (2)");
    if (!p.Start()) return 2;
    MainWindow& w = p.window();
    w.Lookup().SwitchVersion(p.VersionIndex("ru.txn"));

    const auto genesis = OpenVersion::Open(p.PathOf("ru.txn"));
    std::vector<Size> sizes;
    for (const int chapters : {1, 2, 5, 10, 25, 50}) {
        int verses = 0;
        for (int k = 1; k <= chapters; ++k) verses += genesis->VerseCount(1, k);
        sizes.push_back({chapters, verses});
    }

    const auto choose = [&](std::initializer_list<const char*> files) {
        p.wide().Settings.Change([&](Options& options) {
            options.ParallelVersions.clear();
            for (const char* file : files) SetReadInParallel(options, file, true);
        });
    };
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 2;

    // A look-up of the first chapters of Genesis: the time until the pane is
    // painted (what the user waits for) and until it is laid out to its end
    // (what scrolling to the last verse would wait for), median and fastest
    // of a few runs.
    struct Times {
        Timing shown, whole;
        Timing shownProcessor;  // the processor time of `shown`, which other work on the machine leaves out
    };
    const auto time = [&](const Size& size) {
        const QString reference =
            QString::fromUtf8("Быт 1:1-%1:%2").arg(size.chapters).arg(genesis->VerseCount(1, size.chapters));
        std::vector<double> shown, whole, processor;
        for (int run = 0; run < 7; ++run) {
            const auto start = Clock::now();
            const std::clock_t startProcessor = std::clock();
            LookUp(w, reference);
            Script(w)->viewport()->repaint();
            shown.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            processor.push_back(1000.0 * static_cast<double>(std::clock() - startProcessor) / CLOCKS_PER_SEC);
            LayOutWhole(*Script(w));
            whole.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (whole.back() > 3000) break;  // slow enough to be timed once
        }
        return Times{Summary(shown), Summary(whole), Summary(processor)};
    };

    struct Case {
        const char* name;
        std::initializer_list<const char*> beside;
    };
    const Case cases[] = {{"alone", {}},
                          {"beside one", {"en.txn"}},
                          {"beside three", {"en.txn", "en2.txn", "ru2.txn"}}};
    bool pass = true;
    std::printf("%-14s %7s %32s %23s %13s\n", "Genesis", "", "shown (ms)", "laid out whole (ms)", "per 100 more");
    std::printf("%-14s %7s %10s %10s %10s %11s %11s %13s\n", "", "verses", "median", "fastest", "processor", "median",
                "fastest", "(ms, fastest)");
    for (const Case& c : cases) {
        choose(c.beside);
        std::vector<Times> t;
        for (const Size& size : sizes) {
            if (!t.empty() && t.back().whole.best > kPatienceMs) {
                std::printf("%-14s %7d   (not timed)\n", "", size.verses);
                continue;
            }
            t.push_back(time(size));
            const std::size_t i = t.size() - 1;
            // What the verses added since the size before cost, per 100.
            const double added =
                i == 0 ? t[0].whole.best / sizes[0].verses * 100
                       : (t[i].whole.best - t[i - 1].whole.best) / (sizes[i].verses - sizes[i - 1].verses) * 100;
            std::printf("%-14s %7d %10.1f %10.1f %10.1f %11.1f %11.1f %13.1f\n", i == 0 ? c.name : "", sizes[i].verses,
                        t[i].shown.median, t[i].shown.best, t[i].shownProcessor.median, t[i].whole.median,
                        t[i].whole.best, added);
        }
        if (c.beside.size() == 0) continue;
        // The window left to lay the whole of Genesis out while it waits.
        LookUp(w, QString::fromUtf8("Быт 1:1-50:26"));
        Script(w)->viewport()->repaint();
        std::printf("  %s: the longest the window is busy at once laying out the rest of Genesis: %.1f ms\n", c.name,
                    LongestStall(*Script(w)));
        const bool all = t.size() == sizes.size();
        const bool inTime = all && t.back().shown.best <= kTargetMs;
        // Linear: the last verses added cost, each, no more than twice what
        // those before them did on average.
        const auto perVerse = [&](std::size_t from, std::size_t to) {
            return (t[to].whole.best - t[from].whole.best) / (sizes[to].verses - sizes[from].verses);
        };
        const bool linear = all && perVerse(sizes.size() - 2, sizes.size() - 1) <= 2 * perVerse(0, sizes.size() - 2);
        std::printf("  %s: the whole of Genesis shown %s %.0f ms: %s; laid out in a time linear in the verses: %s\n",
                    c.name, inTime ? "within" : "beyond", kTargetMs, inTime ? "PASS" : "MISS",
                    linear ? "PASS" : "MISS");
        pass = pass && inTime && linear;
    }
    return pass ? 0 : 1;
}
