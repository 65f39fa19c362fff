#include "words/old_forms.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::string Modern(WordLanguage language, const char* utf8) {
    std::string word = W1251(utf8);
    ModerniseWord(language, word);
    return Windows1251ToUtf8(word);
}

TEST(OldForms, EnglishOfTheOlderBibles) {
    const struct {
        const char* word;
        const char* modern;
    } cases[] = {
        // The table.
        {"thou", "you"},
        {"thee", "you"},
        {"ye", "you"},
        {"thy", "your"},
        {"thine", "your"},
        {"shalt", "shall"},
        {"hath", "have"},
        {"unto", "to"},
        {"saith", "say"},
        {"gave", "give"},
        {"taken", "take"},
        {"morrow", "tomorrow"},
        {"charity", "love"},
        // The divine name.
        {"yahweh", "lord"},
        {"jehovah", "lord"},
        {"lord", "lord"},
        // -eth and -est lose -th and -st; the stemmer does the rest.
        {"giveth", "give"},
        {"turneth", "turne"},
        {"taketh", "take"},
        {"knowest", "knowe"},
        // Words that only look so keep their ending.
        {"priest", "priest"},
        {"teeth", "teeth"},
        {"nazareth", "nazareth"},
        {"rest", "rest"},
        {"seth", "seth"},
        // Contractions hold "not"; British spellings read as American.
        {"don't", "not"},
        {"won't", "not"},
        {"labour", "labor"},
        {"honour", "honor"},
        {"your", "your"},
        {"word", "word"},
    };
    for (const auto& c : cases) EXPECT_EQ(Modern(WordLanguage::English, c.word), c.modern) << c.word;
}

TEST(OldForms, RussianChurchSlavonicAndTheDivineName) {
    const struct {
        const char* word;
        const char* modern;
    } cases[] = {
        {"аще", "если"},        {"яко", "как"},         {"днесь", "сегодня"},   {"иегова", "господь"},
        {"иеговы", "господа"},  {"святаго", "святого"}, {"всякаго", "всякого"}, {"синяго", "синего"},
        {"небесех", "небесах"}, {"много", "много"},     {"его", "его"},         {"всех", "всех"},
        {"слово", "слово"},
    };
    for (const auto& c : cases) EXPECT_EQ(Modern(WordLanguage::Russian, c.word), c.modern) << c.word;
    // Each language reads only its own table.
    EXPECT_EQ(Modern(WordLanguage::Russian, "thou"), "thou");
    EXPECT_EQ(Modern(WordLanguage::English, "аще"), "аще");
}

}  // namespace
}  // namespace oramiq
