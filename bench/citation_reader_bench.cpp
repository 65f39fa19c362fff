// Times the citation reader: a 1 MB text holding 1,000 citations, and a single
// citation, against the targets (5 ms and 2 µs).  Also shows what reading a
// version's chapters and preparing the reader cost, which a look-up pays once.
//
//   citation_reader_bench [VERSION_FILE]
//
// Without a version file (or when it cannot be read) a small built-in version
// is used.  Prints one line per case and PASS or MISS; exits 1 on a miss.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/references/citation_reader.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"
#include "timing.h"

using namespace oramiq;
using Clock = std::chrono::steady_clock;

namespace {

using bench::Microseconds;
using bench::Timing;

// Citations in the forms texts write them, in turn.
const char* const kCitations[] = {
    "Ин. 3:16",
    "(1 Кор. 13:4-7)",
    "Мф. 5:3–12",
    "ср. Рим. 8:28",
    "Быт 1:1–2:3",
    "1Кор. 8:1, 10; 10:23",
    "Пс 22 (23):1",
    "Иуд 3",
    "от Матфея 5:3",
    "Евр. 11:1",
    "Ин 3, ст. 16",
    "Мф. V, 17",
    "Откр. 22:21",
    "John 3:16",
    "1 Cor 13:4–7",
    "Ps 23",
    "Gen. 1:1-3",
    "Рим. 5:9; Еф. 1:7",
    "Втор 2. 26 - 3. 17",
    "Ин 13–17",
    // Prose, liturgical notation, joins and separators.
    "в 3-й главе Евангелия от Иоанна",
    "у Марка (10:45)",
    "Мк., 71 зач., XVI, 9–20",
    "Еф. 2, 8 и 9",
    "Рим. 12, 1. 2",
    "Мф. 26:36 – Мф. 27:66",
    "Иер 31 31",
    "Rom. viii. 28",
    "Іоан. 3:16",
    "Jno. 3:16",
};

// Prose without digits: words of the version's verses, or a fixed sentence.
std::string Prose(const std::filesystem::path& file) {
    std::string prose;
    if (FILE* f = std::fopen(file.string().c_str(), "rb")) {
        std::string bytes(1 << 21, '\0');
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        for (char c : bytes)
            if (!(c >= '0' && c <= '9') && c != '<' && c != '>' && c != '#')
                prose += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    if (prose.size() < 100000)
        while (prose.size() < 2000000)
            prose += W1251("И сказал Он им в ответ: пойдите и скажите, что видели и слышали; слепые прозревают. ");
    return prose;
}

void BuiltInVersion(BookTable& books, VersionContents& contents) {
    const struct {
        int n;
        const char* name;
        const char* abbrev;
        int chapters;
    } list[] = {{1, "Бытие", "Быт", 50},     {5, "Второзаконие", "Втор", 34}, {20, "Иудифь", "Иуд", 16},
                {23, "Псалтирь", "Пс", 151}, {52, "Матфея", "Мф", 28},        {55, "Иоанна", "Ин", 21},
                {63, "Иуда", "Иуд", 1},      {64, "Римлянам", "Рим", 16},     {65, "1 Коринфянам", "1Кор", 16},
                {68, "Ефесянам", "Еф", 6},   {77, "Евреям", "Евр", 13},       {78, "Откровение", "Откр", 22}};
    for (const auto& b : list) {
        books.Set(b.n, W1251(b.name), W1251(b.abbrev));
        for (int k = 1; k <= b.chapters; ++k) contents.Add(b.n, k, 30);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path file = argc > 1 ? argv[1] : "";
    BookTable books;
    VersionContents contents;
    double scanMs = 0;
    std::string source = "built-in version";
    try {
        if (file.empty()) throw std::runtime_error("no file");
        LoadBookTable(books, file);
        const auto start = Clock::now();
        contents = ReadVersionContents(file);
        scanMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        source = file.string();
    } catch (const std::exception&) {
        books = BookTable();
        contents = VersionContents();
        BuiltInVersion(books, contents);
    }

    const Timing build = Microseconds(15, 5, [&] { CitationReader r(books, contents); });
    const CitationReader reader(books, contents);

    // 1 MB (2^20 bytes) of prose with 1,000 citations spread through it.
    const std::string prose = Prose(file);
    const std::size_t size = std::size_t{1} << 20;
    const std::size_t citations = 1000;
    std::string text;
    text.reserve(size + 64);
    std::size_t from = 0;
    for (std::size_t i = 0; i < citations; ++i) {
        const std::string cite = W1251(kCitations[i % std::size(kCitations)]);
        const std::size_t chunk = size / citations - cite.size() - 2;
        text.append(prose, from, chunk);
        from = (from + chunk) % (prose.size() - 2 * chunk);
        text += ' ';
        text += cite;
        text += ' ';
    }
    text.append(prose, 0, size - std::min(size, text.size()));
    const std::size_t found = reader.Read(text).size();

    const Timing textUs = Microseconds(41, 1, [&] { (void)reader.Read(text); });
    const std::string single = W1251("1 Кор. 13:4-7");
    const Timing singleUs = Microseconds(41, 2000, [&] { (void)reader.Read(single); });
    const std::string list = W1251("1Кор. 8:1, 10; 10:23");
    const Timing listUs = Microseconds(41, 2000, [&] { (void)reader.Read(list); });

    // The targets are checked against the fastest run, which a machine
    // shared with other work still gives; the median shows that load.
    std::printf("version: %s (%u books)\n", source.c_str(), static_cast<unsigned>(books.BookCount()));
    std::printf("%-44s %10s %10s %10s  result\n", "case", "best", "median", "target");
    bool ok = true;
    auto line = [&](const char* name, Timing t, double scale, const char* unit, double target) {
        const double best = t.best / scale, median = t.median / scale;
        const bool pass = target <= 0 || best <= target;
        ok = ok && pass;
        char targetText[32] = "-";
        if (target > 0) std::snprintf(targetText, sizeof targetText, "<= %g %s", target, unit);
        std::printf("%-44s %7.3f %-2s %7.3f %-2s %10s  %s\n", name, best, unit, median, unit, targetText,
                    target > 0 ? (pass ? "PASS" : "MISS") : "");
    };
    char name[64];
    std::snprintf(name, sizeof name, "1 MB text, %zu citations (%zu passages)", citations, found);
    line(name, textUs, 1000, "ms", 5);
    line("single citation \"1 Кор. 13:4-7\"", singleUs, 1, "us", 2);
    line("single list \"1Кор. 8:1, 10; 10:23\"", listUs, 1, "us", 2);
    line("preparing the reader for the version", build, 1, "us", 0);
    if (scanMs > 0) line("reading the version's chapters (once)", {scanMs, scanMs}, 1, "ms", 0);
    return ok ? 0 : 1;
}
