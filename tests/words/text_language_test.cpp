/*
 * Checks that the script with more letters decides between Russian and English for a whole text,
 * and that single words are matched to a script.
 */
#include "words/text_language.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

TEST(TextLanguage, TheScriptOfMostLettersTellsTheLanguage) {
    // The Latin title must not win: 12 Latin letters stand against 28 Cyrillic ones.
    EXPECT_EQ(LanguageOfText(W1251("#TITLE=Synodal,\n<1>1\n1\tВ начале сотворил Бог небо и землю.\n")),
              WordLanguage::Russian);
    EXPECT_EQ(LanguageOfText(W1251("#TITLE=Синодальный,\n<1>1\n1\tIn the beginning, God created.\n")),
              WordLanguage::English);
    // With no letters at all the answer is Russian.
    EXPECT_EQ(LanguageOfText("<1>1\n1\t12 34\n"), WordLanguage::Russian);
    // Apostrophes and digits do not put a word outside its script.
    EXPECT_TRUE(InScriptOf(WordLanguage::English, "lord's"));
    EXPECT_FALSE(InScriptOf(WordLanguage::English, W1251("мир")));
    EXPECT_FALSE(InScriptOf(WordLanguage::Russian, "lord"));
    EXPECT_TRUE(InScriptOf(WordLanguage::Russian, W1251("мир12")));
}

}  // namespace
}  // namespace oramiq
