/*
 * Checks the stemming of folded words by language code and the guessing of a language from a
 * text's letters. For stemming, a word is first folded by FoldForMatching and then given to the
 * LanguageStemmer, and two forms of it must meet in one stem, as a search for either form needs. A
 * code without a stemmer must leave words as they are. The guess yields the same short codes the
 * stemmer takes, or an empty one when there are no letters to judge by.
 */
#include "words/language_stemmer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "words/unicode_folding.h"

namespace oramiq {
namespace {

// The codes come as "pt_BR" and "EN" too, so region and capitals must not matter. Folding evens
// out case and accents before the stemmer sees the word: "λόγου" and "ΛΟΓΟΣ" both end as "λογ".
TEST(LanguageStemmer, EveryLanguageStemsItsFoldedWordsInUtf8) {
    const struct {
        const char* language;
        const char* word;
        const char* otherForm;
        const char* stem;
    } cases[] = {
        {"es", "Mundos", "mundo", "mund"},
        {"es", "Unigénito", "unigenito", "unigenit"},
        {"pt_BR", "palavras", "palavra", "palavr"},
        {"de", "Worte", "Wort", "wort"},
        {"fr", "paroles", "parole", "parol"},
        {"it", "parole", "parola", "parol"},
        {"nl", "woorden", "woord", "woord"},
        {"ro", "cuvântul", "cuvânt", "cuvant"},
        {"el", "λόγου", "ΛΟΓΟΣ", "λογ"},
        {"ru", "ищущий", "ищущие", "ищущ"},
        {"EN", "giving", "gives", "give"},
    };
    for (const auto& c : cases) {
        LanguageStemmer stemmer(c.language);
        ASSERT_TRUE(stemmer.Stems()) << c.language;
        EXPECT_EQ(stemmer.Stem(FoldForMatching(c.word)), c.stem) << c.language << " " << c.word;
        EXPECT_EQ(stemmer.Stem(FoldForMatching(c.otherForm)), c.stem) << c.language << " " << c.otherForm;
    }
}

// Stem may be called without asking Stems first: it then hands the word back unchanged, also for
// an empty code.
TEST(LanguageStemmer, ALanguageWithoutAStemmerKeepsItsWords) {
    for (const char* language : {"he", "pl", "", "xx"}) {
        LanguageStemmer stemmer(language);
        EXPECT_FALSE(stemmer.Stems()) << language;
        EXPECT_EQ(stemmer.Stem("בראשית"), "בראשית");
        EXPECT_EQ(stemmer.Stem("słowa"), "słowa");
    }
}

TEST(LanguageStemmer, TheLettersTellTheLanguage) {
    // Binary mode keeps the bytes as they are in the file, with no line ends translated.
    std::ifstream in(std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "versions" / "greek_hebrew.txn", std::ios::binary);
    const std::string greekAndHebrew{std::istreambuf_iterator<char>(in), {}};
    // Greek, Hebrew and Cyrillic samples differ by script alone, while the Latin ones need longer
    // text or telling letters such as ñ, ã, ß and ş.
    const struct {
        std::string text;
        const char* language;
    } cases[] = {
        {"Ἐν ἀρχῇ ἦν ὁ λόγος", "el"},
        {"בְּרֵאשִׁית בָּרָא אֱלֹהִים", "he"},
        {greekAndHebrew, "el"},  // more Greek letters than Hebrew ones
        {"В начале было Слово", "ru"},
        {"Y dijo Dios: Sea la luz. ¿Quién es el niño?", "es"},
        {"No princípio criou Deus os céus e a terra. E a terra era sem forma e vazia; e havia trevas sobre a "
         "face do abismo; e o Espírito de Deus se movia sobre a face das águas. São irmãos.",
         "pt"},
        {"Im Anfang schuf Gott Himmel und Erde. Und die Erde war wüst und leer, und es war finster auf der Tiefe; "
         "und der Geist Gottes schwebte auf dem Wasser. Und Gott sprach: Es werde Licht! Und es ward Licht. "
         "Und Gott sah, daß das Licht gut war.",
         "de"},
        {"La început Dumnezeu a făcut cerurile şi pământul. Pământul era pustiu şi gol.", "ro"},
        {"In the beginning God created the heaven and the earth.", "en"},
        {"1:1 3:16", ""},
    };
    // The cut at 40 counts bytes and may split a letter, which touches only the failure message.
    for (const auto& c : cases) EXPECT_EQ(LanguageOfLetters(c.text), c.language) << c.text.substr(0, 40);
    // The code is the part before "_" or "-", in small letters.
    EXPECT_EQ(LanguageCode("pt_BR"), "pt");
    EXPECT_EQ(LanguageCode("ES"), "es");
    EXPECT_EQ(LanguageCode("sr-Latn"), "sr");
}

}  // namespace
}  // namespace oramiq
