/*
 * Checks how text is cut into words and how a verse line loses its leading number. SplitWords
 * gives offsets and lengths in Windows-1251 bytes, so words are cut from the converted text and
 * only then turned back into UTF-8.
 */
#include "words/word_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::vector<std::string> Words(const char* utf8) {
    const std::string text = W1251(utf8);
    std::vector<std::string> words;
    for (const WordToken& t : SplitWords(text)) words.push_back(Windows1251ToUtf8(text.substr(t.Offset, t.Length)));
    return words;
}

TEST(WordTokens, WordsAreRunsOfLettersAndDigitsWithApostrophesInside) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Не судите, да не судимы", {"Не", "судите", "да", "не", "судимы"}},
        {"всё — суета и томление духа!", {"всё", "суета", "и", "томление", "духа"}},
        {"«милости хочу, а не жертвы»?", {"милости", "хочу", "а", "не", "жертвы"}},
        {"God’s word, God's word", {"God’s", "word", "God's", "word"}},
        {"'quoted' don’t", {"quoted", "don’t"}},
        {"по-прежнему [гаду,] ¶ 666", {"по", "прежнему", "гаду", "666"}},
        {"Ђђ Її Ґґ Єє Ўў", {"Ђђ", "Її", "Ґґ", "Єє", "Ўў"}},
        {"a\x01\x1F"
         "b\tc\r\nd",
         {"a", "b", "c", "d"}},
        {"", {}},
        {" ,.;:!?()\"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(WordTokens, TheUnknownCharacterStaysInsideItsWord) {
    // Windows-1251 assigns no character to byte 0x98, yet it doesn't end a word: n, a, 0x98, v, e
    // make one token of length 5.
    const std::string text = "na\x98ve";
    ASSERT_EQ(SplitWords(text).size(), 1u);
    EXPECT_EQ(SplitWords(text)[0].Length, 5u);
}

TEST(WordTokens, AVerseLineLosesItsNumberAndTabOnly) {
    // The number goes only when digits come first and a tab follows them; "12 ", a lone tab or a
    // bare "7" leaves the line whole.
    EXPECT_EQ(VerseWords("12\tибо так"), "ибо так");
    EXPECT_EQ(VerseWords("12 ибо"), "12 ибо");
    EXPECT_EQ(VerseWords("\tибо"), "\tибо");
    EXPECT_EQ(VerseWords("7"), "7");
}

}  // namespace
}  // namespace oramiq
