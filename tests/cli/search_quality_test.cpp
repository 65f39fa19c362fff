// oramiq-cli search over the whole texts with the half-remembered quotations
// kept with the tests (fixtures/near_search/quotations.tsv): the Synodal text
// beside the repository, and the World English Bible imported from Debian's
// sword-text-web into the build tree once.  Each text's own examples come
// first; the whole set reaches the aim set for it.  The sayings remembered
// with a synonym (fixtures/near_search/synonym_sayings.tsv) are searched with
// Debian's thesauri, where they are installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/search/word_index_file.h"
#include "support/temp_dir.h"

namespace oramiq {
namespace {

// Debian's thesauri (mythes-ru, mythes-en-us); empty, with the reason in
// `why`, when the language's is not installed.
std::vector<std::filesystem::path> DebianThesaurus(const std::string& language, std::string& why) {
    const std::filesystem::path dir = "/usr/share/mythes";
    const char* file = language == "en" ? "th_en_US_v2.idx" : "th_ru_RU_v2.idx";
    if (std::filesystem::exists(dir / file)) return {dir};
    why = "Debian's thesaurus is not installed: no " + (dir / file).string();
    return {};
}

// Searches every quotation of `language` in the text as `oramiq-cli search`
// does (with the thesauri of `thesaurusDirs`), the examples (the first
// `examples` of the language) each first, and `firstShare` % of all.
void CheckQuotations(const std::filesystem::path& text, const std::string& language,
                     const std::string& quotationFile = "quotations.tsv", int examples = 6, int firstShare = 90,
                     const std::vector<std::filesystem::path>& thesaurusDirs = {}) {
    testing::TempDir dir;
    std::filesystem::copy_file(text, dir.path() / "text.txn");
    // The index is built once and kept, as a cache folder keeps it.
    const CacheFolders caches{.WordIndexes = dir.path() / "cache", .WordIndexWorthKeeping = {}};
    std::ifstream in(std::string(ORAMIQ_TEST_FIXTURES) + "/near_search/" + quotationFile);
    ASSERT_TRUE(in) << "no quotations";
    std::string line;
    int quotations = 0, first = 0, five = 0;
    while (std::getline(in, line)) {
        if (!line.starts_with(language + "\t")) continue;
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        const std::string phrase = line.substr(a + 1, b - a - 1), verse = line.substr(b + 1);
        std::ostringstream out, err;
        const int code = RunCli(std::vector<std::string>{"search", phrase, "--limit", "5"}, out, err, {dir.path()}, {},
                                thesaurusDirs, caches);
        EXPECT_EQ(code, kExitOk) << phrase << ": " << err.str();
        std::vector<std::string> found;
        std::istringstream lines(out.str());
        for (std::string hit; std::getline(lines, hit);)
            if (hit != "--") found.push_back(hit);
        const auto at = std::find(found.begin(), found.end(), verse) - found.begin();
        if (++quotations <= examples) {
            EXPECT_EQ(at, 0) << phrase << " -> " << verse << "\n" << out.str();
        }
        first += at == 0;
        five += at < 5;
    }
    ASSERT_GE(quotations, 40);
    EXPECT_GE(first * 100, quotations * firstShare) << first << " of " << quotations << " first";
    EXPECT_GE(five * 100, quotations * 95) << five << " of " << quotations << " among the first five";
}

TEST(SearchQuality, RussianQuotationsOnTheSynodalText) {
    if (!std::filesystem::exists(testing::SharedText()))
        GTEST_SKIP() << "the whole text is not there: no " << testing::SharedText().string();
    CheckQuotations(testing::SharedText(), "ru");
}

TEST(SearchQuality, EnglishQuotationsOnTheWorldEnglishBible) {
    std::string why;
    const std::filesystem::path web = testing::ImportedWeb(why);
    if (web.empty()) GTEST_SKIP() << why;
    CheckQuotations(web, "en");
}

// «кто не работает тот не ест» first of all, and 95 % of the set first.
TEST(SearchQuality, RussianSayingsRememberedWithASynonym) {
    if (!std::filesystem::exists(testing::SharedText()))
        GTEST_SKIP() << "the whole text is not there: no " << testing::SharedText().string();
    std::string why;
    const std::vector<std::filesystem::path> thesaurus = DebianThesaurus("ru", why);
    if (thesaurus.empty()) GTEST_SKIP() << why;
    CheckQuotations(testing::SharedText(), "ru", "synonym_sayings.tsv", 1, 95, thesaurus);
}

TEST(SearchQuality, EnglishSayingsRememberedWithASynonym) {
    std::string why;
    const std::filesystem::path web = testing::ImportedWeb(why);
    if (web.empty()) GTEST_SKIP() << why;
    const std::vector<std::filesystem::path> thesaurus = DebianThesaurus("en", why);
    if (thesaurus.empty()) GTEST_SKIP() << why;
    CheckQuotations(web, "en", "synonym_sayings.tsv", 1, 95, thesaurus);
}

}  // namespace
}  // namespace oramiq
