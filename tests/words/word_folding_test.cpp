/*
 * Checks the folding of single words: each UTF-8 sample is converted to Windows-1251, folded there
 * and converted back, so the expected strings stand as readable UTF-8.
 */
#include "words/word_folding.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

TEST(WordFolding, CaseYoAndApostrophesFoldAway) {
    const struct {
        const char* word;
        const char* folded;
    } cases[] = {
        {"Всё", "все"},   {"ЁЛКА", "елка"}, {"ЩЕКУ", "щеку"}, {"God’s", "god's"}, {"God‘s", "god's"},
        {"LORD", "lord"}, {"Її", "її"},     {"ҐЄЎЂ", "ґєўђ"}, {"123", "123"},     {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Windows1251ToUtf8(FoldWord(W1251(c.word))), c.folded) << c.word;
}

}  // namespace
}  // namespace oramiq
