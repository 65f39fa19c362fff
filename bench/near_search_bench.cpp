// The ranked search over a whole version: how often a half-remembered
// quotation finds its verse first and among the first five, and what the
// search costs.  Usage:
//
//   near_search_bench VERSION.txn [QUOTATIONS.tsv...] [--thesaurus DIR]
//
// The quotations (by default tests/fixtures/near_search/quotations.tsv and
// the sayings remembered with a synonym, synonym_sayings.tsv) of the
// version's language are searched as the window searches them: the exact
// hits, then the near matches, without synonyms and with those of the
// thesaurus in DIR (/usr/share/mythes by default).  Prints the rates of each
// set with every miss and every first place lost to the synonyms, and
// the medians of building the index, of a ranked search (100 queries, index
// built) and of the exact search of the same phrases, and the memory the
// index takes.  Exits 1 when a target is missed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/search/near_search.h"
#include "engine/search/phrase_search.h"
#include "engine/search/word_index.h"
#include "engine/search/word_index_file.h"
#include "engine/versions/open_version.h"
#include "texts/windows1251.h"
#include "timing.h"
#include "words/thesaurus.h"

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

// Where each quotation's verse stands among the hits listed (the exact hits,
// then the near matches); kNotListed when it is not there.
constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

std::size_t RankOf(const OpenVersion& version, const Quotation& q, const Thesaurus* thesaurus,
                   std::vector<std::string>* listed = nullptr) {
    const PhraseSearch exact = SearchPhrase(version, q.Phrase);
    const NearSearch near = SearchNear(version, q.Phrase, kNearHitsListed, thesaurus);
    std::vector<std::string> all = exact.Entries;
    if (listed) listed->clear();
    all.insert(all.end(), near.Entries.begin(), near.Entries.end());
    std::size_t rank = 0;
    while (rank < all.size() && all[rank] != q.Verse) ++rank;
    if (rank == all.size()) rank = kNotListed;
    if (listed)
        for (std::size_t i = 0; i < all.size() && i < 5; ++i)
            listed->push_back((i == exact.Entries.size() ? "| " : "") + Windows1251ToUtf8(all[i]));
    return rank;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path thesaurusDir = "/usr/share/mythes";
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--thesaurus") {
            thesaurusDir = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    if (args.empty()) {
        std::fprintf(stderr, "usage: near_search_bench VERSION.txn [QUOTATIONS.tsv...] [--thesaurus DIR]\n");
        return 2;
    }
    std::vector<std::string> quotationFiles(args.begin() + 1, args.end());
    if (quotationFiles.empty())
        quotationFiles = {std::string(ORAMIQ_TEST_FIXTURES) + "/near_search/quotations.tsv",
                          std::string(ORAMIQ_TEST_FIXTURES) + "/near_search/synonym_sayings.tsv"};
    const auto version = OpenVersion::Open(args[0]);
    bool missed = false;

    const long before = ResidentKilobytes();
    const WordIndex& index = version->Words();
    const long after = ResidentKilobytes();

    // The thesaurus of the version's language, opened as the programs open it.
    const std::vector<std::filesystem::path> folders{thesaurusDir};
    std::unique_ptr<Thesaurus> thesaurus;
    const double opening =
        bench::MedianMicroseconds(1, 1, [&] { thesaurus = FindThesaurus(folders, index.Language()); });
    const long withThesaurus = ResidentKilobytes();
    if (thesaurus)
        std::printf("thesaurus: %zu entries, opened in %.1f ms, %.1f MB resident added\n", thesaurus->EntryCount(),
                    opening / 1000, static_cast<double>(withThesaurus - after) / 1e3);
    else
        std::printf("thesaurus: none in %s; the figures with synonyms are those without\n",
                    thesaurusDir.string().c_str());

    std::vector<Quotation> all;
    for (const std::string& file : quotationFiles) {
        const std::vector<Quotation> quotations = ReadQuotations(file, index.Language());
        if (quotations.empty()) continue;
        all.insert(all.end(), quotations.begin(), quotations.end());
        std::size_t first = 0, five = 0, firstBefore = 0, fiveBefore = 0, lost = 0;
        std::vector<std::string> listed;
        for (const Quotation& q : quotations) {
            const std::size_t plain = RankOf(*version, q, nullptr);
            const std::size_t rank = RankOf(*version, q, thesaurus.get(), &listed);
            firstBefore += plain == 0;
            fiveBefore += plain < 5;
            first += rank == 0;
            five += rank < 5;
            if (plain == 0 && rank != 0) {
                ++lost;
                std::printf("lost first place: ");
            }
            if (rank != 0) {
                std::printf("miss (%s; %s without synonyms): %s -> %s; found",
                            rank != kNotListed ? std::to_string(rank + 1).c_str() : "-",
                            plain != kNotListed ? std::to_string(plain + 1).c_str() : "-",
                            Windows1251ToUtf8(q.Phrase).c_str(), Windows1251ToUtf8(q.Verse).c_str());
                for (const std::string& e : listed) std::printf(" %s", e.c_str());
                std::printf("\n");
            }
        }
        const double n = static_cast<double>(quotations.size());
        const auto rate = [&](std::size_t k) { return 100.0 * static_cast<double>(k) / n; };
        const bool synonymSet = std::filesystem::path(file).filename().string().find("synonym") != std::string::npos;
        const double target = synonymSet ? 95 : 90;
        std::printf(
            "%s: %zu quotations; first: %.1f %% without synonyms, %.1f %% with (target %.0f); among the first "
            "five: %.1f %%, %.1f %% (target 95); first places lost: %zu\n",
            std::filesystem::path(file).filename().string().c_str(), quotations.size(), rate(firstBefore), rate(first),
            target, rate(fiveBefore), rate(five), lost);
        missed = missed || rate(first) < target || rate(five) < 95 || (!synonymSet && lost > 0);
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

    if (!all.empty()) {
        std::vector<double> nearTimes, synonymTimes, exactTimes;
        double slowest = 0;
        std::string slowestPhrase;
        for (int i = 0; i < 100; ++i) {
            const Quotation& q = all[static_cast<std::size_t>(i) * all.size() / 100];
            nearTimes.push_back(
                bench::MedianMicroseconds(1, 1, [&] { (void)SearchNear(*version, q.Phrase, kNearHitsListed); }));
            synonymTimes.push_back(bench::MedianMicroseconds(
                1, 1, [&] { (void)SearchNear(*version, q.Phrase, kNearHitsListed, thesaurus.get()); }));
            if (synonymTimes.back() > slowest) {
                slowest = synonymTimes.back();
                slowestPhrase = Windows1251ToUtf8(q.Phrase);
            }
            exactTimes.push_back(bench::MedianMicroseconds(1, 1, [&] { (void)SearchPhrase(*version, q.Phrase); }));
        }
        std::sort(nearTimes.begin(), nearTimes.end());
        std::sort(synonymTimes.begin(), synonymTimes.end());
        std::sort(exactTimes.begin(), exactTimes.end());
        std::printf(
            "ranked search of 100 queries: median %.2f ms without synonyms, %.2f ms with (target 5 ms), "
            "slowest %.2f ms with (%s); exact search of the same: %.2f ms\n",
            nearTimes[50] / 1000, synonymTimes[50] / 1000, slowest / 1000, slowestPhrase.c_str(),
            exactTimes[50] / 1000);
        missed = missed || synonymTimes[50] > 5000;
    }
    return missed ? 1 : 0;
}
