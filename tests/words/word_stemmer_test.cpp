/*
 * Checks that related word forms reduce to one key, first through the stemmer alone and then
 * through the whole analyser. Samples written in UTF-8 pass through W1251 first, because both
 * classes work on Windows-1251 text. The tables compare two results with each other, not with a
 * fixed stem, so a changed stem still passes while both forms agree.
 */
#include "words/word_stemmer.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"
#include "words/word_analyser.h"

namespace oramiq {
namespace {

std::string Term(WordAnalyser& analyser, const char* utf8) { return analyser.Term(W1251(utf8)); }

TEST(WordStemmer, FormsOfOneWordShareAStem) {
    WordStemmer russian(WordLanguage::Russian), english(WordLanguage::English);
    const struct {
        // A reference, so every row for one language reuses the same stemmer, and a result must
        // not depend on the words stemmed before it.
        WordStemmer& stemmer;
        const char* a;
        const char* b;
    } same[] = {
        {russian, "широкие", "широки"}, {russian, "долги", "долгам"},      {russian, "спасися", "спасись"},
        {russian, "суета", "суеты"},    {russian, "томление", "томленье"}, {english, "gives", "give"},
        {english, "turning", "turn"},   {english, "kingdoms", "kingdom"},
    };
    for (const auto& c : same) EXPECT_EQ(c.stemmer.Stem(W1251(c.a)), c.stemmer.Stem(W1251(c.b))) << c.a << " " << c.b;
    // The equal pairs alone would also pass if every word gave the same stem; this pair must stay
    // apart.
    EXPECT_NE(russian.Stem(W1251("мир")), russian.Stem(W1251("мера")));
    // The stem is Windows-1251 text again.
    EXPECT_EQ(Windows1251ToUtf8(russian.Stem(W1251("погибель"))), "погибел");
    // Words of another script, or with letters the stemmer lacks, stay whole.
    EXPECT_EQ(russian.Stem("words"), "words");
    EXPECT_EQ(english.Stem(W1251("слова")), W1251("слова"));
    EXPECT_EQ(Windows1251ToUtf8(russian.Stem(W1251("її"))), "її");
}

TEST(WordAnalyser, TheWholeChainGivesOneTermForRememberedForms) {
    WordAnalyser russian(WordLanguage::Russian), english(WordLanguage::English);
    const struct {
        WordAnalyser& analyser;
        const char* a;
        const char* b;
    } same[] = {
        {russian, "Щёку", "щеку"},
        {russian, "Всё", "все"},
        {russian, "спасися", "спасись"},
        {russian, "Иегова", "Господь"},
        {russian, "святаго", "святого"},
        {english, "giveth", "gives"},
        {english, "turneth", "turn"},
        {english, "Thou", "you"},
        {english, "shalt", "shall"},
        {english, "Yahweh", "LORD"},
        {english, "God’s", "God's"},
        {english, "God's", "God"},
        {english, "knowest", "know"},
        {english, "Don’t", "not"},
        // The forms of «есть» the stemmer leaves apart.
        {russian, "ешь", "ест"},
        {russian, "едят", "есть"},
        {russian, "ешьте", "едим"},
    };
    for (const auto& c : same) EXPECT_EQ(Term(c.analyser, c.a), Term(c.analyser, c.b)) << c.a << " " << c.b;
    // The table ties "Yahweh" to "LORD" and "God's" to "God"; the two groups must not merge into
    // one term.
    EXPECT_NE(Term(english, "Lord"), Term(english, "God"));
}

}  // namespace
}  // namespace oramiq
