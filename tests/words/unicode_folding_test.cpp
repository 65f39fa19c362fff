#include "words/unicode_folding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace oramiq {
namespace {

TEST(UnicodeFolding, MatchingFoldsCaseAndMarksOfEveryScript) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Porque de tal manera amó Dios al mundo", "porque de tal manera amo dios al mundo"},
        {"Á SU HIJO UNIGÉNITO", "a su hijo unigenito"},
        {"Ñandú, pingüino", "nandu, pinguino"},
        {"Ἐν ἀρχῇ ἦν ὁ λόγος", "εν αρχη ην ο λογοσ"},  // final sigma folds to σ
        {"ΛΟΓΟΣ", "λογοσ"},
        {"בְּרֵאשִׁית בָּרָא", "בראשית ברא"},
        {"בְּ֭רֵאשִׁית", "בראשית"},  // a cantillation mark too
        // The folding of Windows-1251 text: ё is е, the letters with marks of
        // their own stay, a stress accent goes.
        {"Всё ЁЛКА", "все елка"},
        {"Мой, Її, ЎЂ, ЃЌ", "мой, її, ўђ, ѓќ"},
        {"мо\xCC\x81й", "мой"},  // о with a combining acute
        // A mark that makes й of и, with another mark between them.
        {"И\xCC\xA3\xCC\x86, и\xCC\x86, і\xCC\x88, г\xCC\x81", "й, й, ї, ѓ"},
        {"№ 5, ‘Ἀβραάμ’", "№ 5, 'αβρααμ'"},
        {"God’s God‘s", "god's god's"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldForMatching(c.text), c.folded) << c.text;
}

TEST(UnicodeFolding, PrecomposedAndDecomposedSpellingsAreOne) {
    // é, й and ё written as a letter and a combining mark.
    const std::string decomposed = "une\xCC\x81 и\xCC\x86 е\xCC\x88";
    EXPECT_EQ(NormalizeNfc(decomposed), "uné й ё");
    EXPECT_EQ(FoldForMatching(decomposed), FoldForMatching("UNÉ Й Ё"));
    EXPECT_EQ(FoldForMatching(decomposed), "une й е");
    EXPECT_EQ(FoldKeepingMarks(decomposed), "uné й е");
    // ά with tonos and with oxia normalize to the same letter.
    EXPECT_EQ(NormalizeNfc("\xE1\xBD\xB1"), "\xCE\xAC");
}

TEST(UnicodeFolding, MarksAreKeptWhereTypedAndTold) {
    EXPECT_EQ(FoldKeepingMarks("AMÓ al Mundo"), "amó al mundo");
    EXPECT_EQ(FoldKeepingMarks("Λόγος"), "λόγοσ");
    EXPECT_TRUE(HasRemovableMarks("amó"));
    EXPECT_TRUE(HasRemovableMarks("λόγος"));
    EXPECT_TRUE(HasRemovableMarks("בְּרֵאשִׁית"));
    EXPECT_FALSE(HasRemovableMarks("amo al mundo"));
    EXPECT_FALSE(HasRemovableMarks("мой её"));  // Cyrillic letters, not marks
    EXPECT_FALSE(HasRemovableMarks(""));
}

TEST(UnicodeFolding, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
    EXPECT_EQ(NormalizeNfc("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(FoldForMatching("A\xC3"), "a\xEF\xBF\xBD");  // cut sequence
    EXPECT_EQ(FoldForMatching("\xE0\xF2"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace oramiq

namespace oramiq {
namespace {

// The verse lines of the Greek and Hebrew fixture, in the order they stand.
std::vector<std::string> FixtureVerses() {
    std::ifstream in(std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "versions" / "greek_hebrew.txn", std::ios::binary);
    std::vector<std::string> verses;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') verses.push_back(line);
    }
    return verses;
}

TEST(UnicodeFolding, WordsTypedWithoutMarksAreFoundInPointedAndAccentedText) {
    const std::vector<std::string> verses = FixtureVerses();
    ASSERT_EQ(verses.size(), 7u);
    const struct {
        const char* typed;
        std::vector<std::size_t> found;  // the verses, by their place in the file
    } cases[] = {
        {"בראשית", {0}}, {"אלהים", {0, 1, 2}}, {"ויהי־אור", {2}},
        {"λογος", {3}},  {"ΕΝ ΑΡΧΗ", {3, 4}},  {"ηγαπησεν ο θεος τον κοσμον", {6}},
        {"λόγος", {3}},  // typed with its accent, found as well
    };
    for (const auto& c : cases) {
        const std::string typed = FoldForMatching(c.typed);
        std::vector<std::size_t> found;
        for (std::size_t k = 0; k < verses.size(); ++k)
            if (FoldForMatching(verses[k]).find(typed) != std::string::npos) found.push_back(k);
        EXPECT_EQ(found, c.found) << c.typed;
    }
}

}  // namespace
}  // namespace oramiq
