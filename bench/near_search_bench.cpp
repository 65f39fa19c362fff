// The ranked search over a whole version: how often a half-remembered
// quotation finds its verse first and among the first five, and what the
// search costs.  Usage:
//
//   near_search_bench VERSION.txn [QUOTATIONS.tsv]
//
// The quotations (tests/fixtures/near_search/quotations.tsv by default) of
// the version's language are searched as the window searches them: the
// exact hits, then the near matches.  Prints the rates with every miss, and
// the medians of building the index, of a ranked search (100 queries, index
// built) and of the exact search of the same phrases, and the memory the
// index takes.  Exits 1 when a target is missed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/search/near_search.h"
#include "engine/search/phrase_search.h"
#include "engine/search/word_index.h"
#include "engine/search/word_index_file.h"
#include "engine/versions/open_version.h"
#include "texts/windows1251.h"
#include "timing.h"

using namespace oramiq;

namespace {

struct Quotation {
    std::string Phrase;  // Windows-1251
    std::string Verse;
};

std::vector<Quotation> ReadQuotations(const std::string& file, WordLanguage language) {
    std::vector<Quotation> quotations;
    std::ifstream in(file);
    std::string line;
    const std::string wanted = language == WordLanguage::English ? "en" : "ru";
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos || line.substr(0, a) != wanted) continue;
        quotations.push_back(
            {Utf8ToWindows1251(line.substr(a + 1, b - a - 1)).text, Utf8ToWindows1251(line.substr(b + 1)).text});
    }
    return quotations;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: near_search_bench VERSION.txn [QUOTATIONS.tsv]\n");
        return 2;
    }
    const std::string quotationsFile =
        argc > 2 ? argv[2] : std::string(ORAMIQ_TEST_FIXTURES) + "/near_search/quotations.tsv";
    const auto version = OpenVersion::Open(argv[1]);
    bool missed = false;

    const long before = ResidentKilobytes();
    const WordIndex& index = version->Words();
    const long after = ResidentKilobytes();
    const std::vector<Quotation> quotations = ReadQuotations(quotationsFile, index.Language());

    std::size_t first = 0, five = 0;
    for (const Quotation& q : quotations) {
        const PhraseSearch exact = SearchPhrase(*version, q.Phrase);
        const NearSearch near = SearchNear(*version, q.Phrase, kNearHitsListed);
        std::vector<std::string> all = exact.Entries;
        all.insert(all.end(), near.Entries.begin(), near.Entries.end());
        std::size_t rank = 0;
        while (rank < all.size() && all[rank] != q.Verse) ++rank;
        first += rank == 0;
        five += rank < 5;
        if (rank != 0) {
            std::printf("miss (%s): %s -> %s; found", rank < all.size() ? std::to_string(rank + 1).c_str() : "-",
                        Windows1251ToUtf8(q.Phrase).c_str(), Windows1251ToUtf8(q.Verse).c_str());
            for (std::size_t i = 0; i < all.size() && i < 5; ++i)
                std::printf(" %s%s", i == exact.Entries.size() ? "| " : "", Windows1251ToUtf8(all[i]).c_str());
            std::printf("\n");
        }
    }
    if (!quotations.empty()) {
        const double n = static_cast<double>(quotations.size());
        const double firstRate = 100.0 * static_cast<double>(first) / n,
                     fiveRate = 100.0 * static_cast<double>(five) / n;
        std::printf("quotations: %zu; first: %.1f %% (target 90); among the first five: %.1f %% (target 95)\n",
                    quotations.size(), firstRate, fiveRate);
        missed = missed || firstRate < 90 || fiveRate < 95;
    }

    const bench::Timing build = bench::Microseconds(5, 1, [&] {
        volatile std::size_t n = WordIndex::Build(version->Text()).VerseCount();
        (void)n;
    });
    // Building may take longer where the index is kept in the cache folder.
    std::printf("index build: median %.1f ms, fastest %.1f ms (target 150 ms, or reading it from the cache)\n",
                build.median / 1000, build.best / 1000);
    {
        // Kept in a cache file and read back, as oramiq-cli reads it.
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "oramiq-near-bench.words";
        const WordIndexKey key{1, 2, version->Text().size()};
        WriteWordIndexFile(file, index, key);
        const bench::Timing load = bench::Microseconds(9, 1, [&] {
            volatile bool read = ReadWordIndexFile(file, key).has_value();
            (void)read;
        });
        std::filesystem::remove(file);
        std::printf("index read from its cache file: median %.1f ms, fastest %.1f ms (target 30 ms)\n",
                    load.median / 1000, load.best / 1000);
        missed = missed || load.best > 30000;
    }
    std::printf("index memory: %.1f MB counted, %.1f MB resident added (target 25 MB)\n",
                static_cast<double>(index.MemoryUsed()) / 1e6, static_cast<double>(after - before) / 1e3);
    missed = missed || static_cast<double>(after - before) > 25e3;

    if (!quotations.empty()) {
        std::vector<double> nearTimes, exactTimes;
        for (int i = 0; i < 100; ++i) {
            const Quotation& q = quotations[static_cast<std::size_t>(i) % quotations.size()];
            nearTimes.push_back(
                bench::MedianMicroseconds(1, 1, [&] { (void)SearchNear(*version, q.Phrase, kNearHitsListed); }));
            exactTimes.push_back(bench::MedianMicroseconds(1, 1, [&] { (void)SearchPhrase(*version, q.Phrase); }));
        }
        std::sort(nearTimes.begin(), nearTimes.end());
        std::sort(exactTimes.begin(), exactTimes.end());
        std::printf("ranked search: median %.2f ms of 100 queries (target 5 ms); exact search of the same: %.2f ms\n",
                    nearTimes[50] / 1000, exactTimes[50] / 1000);
        missed = missed || nearTimes[50] > 5000;
    }
    return missed ? 1 : 0;
}
