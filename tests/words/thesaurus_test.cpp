#include "words/thesaurus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "texts/windows1251.h"
#include "words/word_analyser.h"

namespace oramiq {
namespace {

// Small thesauri of our own, in the format and encodings of Debian's:
// Russian in UTF-8 with a byte-order mark and in KOI8-R, English in
// ISO8859-1.
const std::filesystem::path kFixtures = std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "thesaurus";

std::vector<std::string> Synonyms(const Thesaurus& thesaurus, WordLanguage language, const char* utf8Word) {
    WordAnalyser analyser(language);
    std::vector<std::string> out;
    for (const std::string& s : thesaurus.SynonymsOf(W1251(utf8Word), analyser)) out.push_back(Windows1251ToUtf8(s));
    return out;
}

TEST(Thesaurus, AWordInAnyFormFindsTheOneWordSynonymsOfItsEntries) {
    using Words = std::vector<std::string>;
    const struct {
        std::filesystem::path folder;
        WordLanguage language;
        const char* word;
        Words synonyms;
    } cases[] = {
        // The entry of the dictionary form; opposites, related words and
        // phrases («набивать брюхо») left out.
        {kFixtures, WordLanguage::Russian, "работает", {"трудиться", "вкалывать", "делать", "стараться"}},
        {kFixtures, WordLanguage::Russian, "ест", {"кушать", "вкушать", "питаться"}},
        {kFixtures, WordLanguage::Russian, "Хорошего", {"добрый", "славный"}},
        {kFixtures, WordLanguage::Russian, "ёлки", {"ель"}},
        {kFixtures, WordLanguage::Russian, "елку", {"ель"}},
        // The same in KOI8-R.
        {kFixtures / "koi8r", WordLanguage::Russian, "работает", {"трудиться", "вкалывать", "делать", "стараться"}},
        {kFixtures / "koi8r", WordLanguage::Russian, "ёлки", {"ель"}},
        // Broader terms ("(generic term)") and opposites left out.
        {kFixtures, WordLanguage::English, "stealing", {"purloin", "sneak"}},
        {kFixtures, WordLanguage::English, "works", {"labor", "labour", "toil"}},
        {kFixtures, WordLanguage::English, "Eat", {"feed", "dine"}},
        // No entry of that term: none.
        {kFixtures, WordLanguage::Russian, "слово", {}},
        {kFixtures, WordLanguage::Russian, "раб", {}},
        {kFixtures, WordLanguage::English, "worship", {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::filesystem::path> folders{c.folder};
        const auto thesaurus = FindThesaurus(folders, c.language);
        ASSERT_TRUE(thesaurus) << c.folder;
        EXPECT_EQ(Synonyms(*thesaurus, c.language, c.word), c.synonyms) << c.folder << " " << c.word;
    }
}

TEST(Thesaurus, NoThesaurusOrABrokenOneGivesNoSynonymsAndNoFailure) {
    const testing::TempDir dir;
    for (const char* folder : {"alone", "unknown", "empty", "broken"})
        std::filesystem::create_directory(dir.path() / folder);
    // No files, a data file missing, an encoding not known, nothing at all.
    dir.Write("alone/th_ru_RU_v2.idx", "UTF-8\n1\nслово|6\n");
    dir.Write("unknown/th_ru_RU_v2.idx", "EBCDIC\n1\nword|7\n");
    dir.Write("unknown/th_ru_RU_v2.dat", "EBCDIC\nword|1\n(noun)|term\n");
    dir.Write("empty/th_ru_RU_v2.idx", "");
    dir.Write("empty/th_ru_RU_v2.dat", "");
    for (const char* folder : {"none", "alone", "unknown", "empty"}) {
        const std::vector<std::filesystem::path> folders{dir.path() / folder};
        EXPECT_FALSE(FindThesaurus(folders, WordLanguage::Russian)) << folder;
        Thesauri thesauri(folders);
        EXPECT_EQ(thesauri.For(WordLanguage::Russian), nullptr) << folder;
    }

    // Offsets past the end or into the middle of a line, lines without a
    // bar or a number, a count of meanings larger than the file holds.
    dir.Write("broken/th_en_US_v2.idx",
              "ISO8859-1\n99\nno bar here\nlove|\nlove|x1\nwork|100000\nwork|3\nwork|999999999999\nrest|10\n");
    dir.Write("broken/th_en_US_v2.dat", "ISO8859-1\nrest|999\n(noun)|repose|sleep\n|||\n(x)|");
    const std::vector<std::filesystem::path> folders{dir.path() / "broken"};
    Thesauri thesauri(folders);
    const Thesaurus* broken = thesauri.For(WordLanguage::English);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(thesauri.For(WordLanguage::English), broken);  // opened once, kept
    EXPECT_EQ(Synonyms(*broken, WordLanguage::English, "work"), std::vector<std::string>{});
    EXPECT_EQ(Synonyms(*broken, WordLanguage::English, "love"), std::vector<std::string>{});
    EXPECT_EQ(Synonyms(*broken, WordLanguage::English, "resting"), (std::vector<std::string>{"repose", "sleep"}));
}

TEST(Thesaurus, TheFirstFolderHoldingOneIsRead) {
    const testing::TempDir dir;
    const std::vector<std::filesystem::path> folders{dir.path() / "none", kFixtures / "koi8r", kFixtures};
    const auto thesaurus = FindThesaurus(folders, WordLanguage::Russian);
    ASSERT_TRUE(thesaurus);
    EXPECT_EQ(thesaurus->EntryCount(), 5u);
    // The English one is only in the last folder.
    EXPECT_TRUE(FindThesaurus(folders, WordLanguage::English));
}

}  // namespace
}  // namespace oramiq
