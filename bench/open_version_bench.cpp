// Times what the window does with the version in use open: a look-up, F2
// with a copied text that cites five passages, and a phrase search with tens
// of thousands of hits; and measures the memory the open version takes.
//
//   open_version_bench VERSION_FILE
//
// Targets: a look-up <= 50 us; F2 (the citations read from a 1 KB text,
// looked up and made into the pane's lines) <= 5 ms; the search's core part
// is reported beside the file's size; the open version's resident memory <=
// the file's size + 8 MB.  Prints one line per case with PASS or MISS, and
// exits 1 on a miss.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/lookup_row.h"
#include "engine/passages/lookup.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "texts/windows1251.h"
#include "timing.h"

using namespace oramiq;
using Clock = std::chrono::steady_clock;

namespace {

using bench::MedianMicroseconds;

// Resident memory of this process in kilobytes (Linux), 0 elsewhere.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

bool failed = false;

void Report(const char* what, double value, const char* unit, double target) {
    const bool pass = target <= 0 || value <= target;
    failed = failed || !pass;
    if (target > 0)
        std::printf("%-58s %10.2f %-3s <= %-8g %s\n", what, value, unit, target, pass ? "PASS" : "MISS");
    else
        std::printf("%-58s %10.2f %s\n", what, value, unit);
}

// About 1 KB of prose citing five passages, as a copied page would.
std::string CopiedText() {
    std::string text = W1251(
        "Апостол пишет о любви так, что эти слова читают на каждом венчании: любовь долготерпит, "
        "милосердствует, любовь не завидует (1 Кор. 13:4-7). Сам Господь говорит о ней в беседе с "
        "Никодимом, и этот стих знают наизусть (Ин. 3:16). О том, что всё содействует ко благу любящим "
        "Бога, сказано в послании к Римлянам (Рим. 8:28). Псалмопевец называет Господа пастырем, "
        "и потому он ни в чём не будет нуждаться (Пс 22:1). И последнее слово всего Писания — "
        "благословение: благодать Господа нашего Иисуса Христа со всеми вами. Аминь (Откр. 22:21). "
        "Эти пять мест часто приводят вместе, когда говорят о любви Божией к человеку и о любви "
        "человека к Богу и ближнему, и каждое из них стоит прочесть в его собственном окружении, "
        "не вырывая из главы, к которой оно принадлежит, и не забывая, кому и когда оно было сказано.");
    const std::string filler = W1251(" Читайте медленно, со вниманием.");
    while (text.size() + filler.size() <= 1024) text += filler;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_version_bench VERSION_FILE\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    const double fileMb = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);

    const long bareKb = ResidentKb();
    const auto openStart = Clock::now();
    VersionKeeper keeper;
    std::shared_ptr<const OpenVersion> version = keeper.Get(file);
    const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - openStart).count();
    const double openMb = static_cast<double>(ResidentKb() - bareKb) / 1024.0;

    Report("opening the version (one read, one pass)", openMs, "ms", 0);
    Report("resident memory of the open version, MB", openMb, "MB", fileMb + 8);
    std::printf("%-58s %10.2f MB\n", "  (the file's size)", fileMb);

    // A look-up as the window makes it: the file's stamp checked, the
    // reference read into the row, the passage read from the held text.
    const std::string last = W1251("Откр 22:21");
    const double lookupUs = MedianMicroseconds(31, 200, [&] {
        const auto v = keeper.Get(file);
        LookupRow row;
        row.Take(ParseReference(last, v->Books()), v->Books());
        const LookupAnswer a = LookUp(*v, {last, row.Passage(v->Books()), std::nullopt});
        if (a.What != LookupAnswer::Kind::Passage) std::abort();
    });
    Report("look-up of Откр 22:21 with the version open, us", lookupUs, "us", 50);
    const double heldUs = MedianMicroseconds(31, 200, [&] {
        LookupRow row;
        row.Take(ParseReference(last, version->Books()), version->Books());
        if (LookUp(*version, {last, row.Passage(version->Books()), std::nullopt}).What != LookupAnswer::Kind::Passage)
            std::abort();
    });
    Report("  the same without the check of the file's stamp, us", heldUs, "us", 0);
    const double stampUs = MedianMicroseconds(31, 200, [&] { (void)StampOf(file); });
    Report("  the check of the file's stamp alone, us", stampUs, "us", 0);

    // F2: the citations of the copied text as one reference, then its
    // look-up, to the lines the pane shows.
    const std::string copied = CopiedText();
    std::size_t lines = 0;
    const double pasteUs = MedianMicroseconds(31, 20, [&] {
        const auto v = keeper.Get(file);
        const std::optional<std::string> reference = PastedReference(*v, copied);
        if (!reference) std::abort();
        LookupRow row;
        row.Take(ParseReference(*reference, v->Books()), v->Books());
        lines = LookUp(*v, {*reference, row.Passage(v->Books()), std::nullopt}).Lines().size();
    });
    std::printf("%-58s %10zu bytes, %zu pane lines\n", "  (the copied text)", copied.size(), lines);
    Report("F2 with 1 KB citing 5 passages, core part, ms", pasteUs / 1000, "ms", 5);

    // The search's core part: the hits of " и " listed.
    const std::string phrase = W1251(" и ");
    std::size_t hits = 0;
    const double searchMs =
        MedianMicroseconds(11, 1, [&] { hits = SearchPhrase(*keeper.Get(file), phrase).Entries.size(); }) / 1000;
    std::printf("%-58s %10zu\n", "  (hits of \" и \")", hits);
    Report("phrase search \" и \" with the version open, core part, ms", searchMs, "ms", 0);

    return failed ? 1 : 0;
}
