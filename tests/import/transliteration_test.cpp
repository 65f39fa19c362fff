/*
 * Checks the lossy step from UTF-8 to Windows-1251. Text goes through ToWindows1251Lossy, which
 * returns code page bytes and notes each replaced character in a ReplacementLog. The tests turn
 * the bytes back into UTF-8 to compare them, then read the log's total and its entries by code
 * point. Characters the code page has must come through unchanged and uncounted.
 */
#include "import/transliteration.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

TEST(Transliteration, TableForCharactersWindows1251Lacks) {
    struct Case {
        const char* utf8;
        const char* expected;  // UTF-8 of the Windows-1251 result
    };
    const Case cases[] = {
        {"é", "e"},          {"É", "E"},  {"ñ", "n"}, {"ā", "a"},       {"ſ", "s"}, {"æ", "ae"},
        {"Œ", "OE"},         {"ß", "ss"}, {"ł", "l"}, {"ž", "z"},       {"ḥ", "h"}, {"‐", "-"},
        {"‑", "-"},          {"‒", "-"},  {"‛", "'"}, {"′", "'"},       {"―", "—"}, {"½", "1/2"},
        {"ѣ", "е"},          {"Ѳ", "Ф"},  {"ѵ", "и"}, {"а\u0301", "а"},  // a combining accent is dropped
        {"a\u200Bb", "ab"},                                              // so is a zero-width space
        {"a\u2009b", "a b"},                                             // a thin space is a blank
        {"א", "?"},          {"λ", "?"},  {"😀", "?"},
    };
    for (const Case& c : cases) {
        // A fresh log for each case keeps an earlier replacement from satisfying the count below.
        ReplacementLog log;
        EXPECT_EQ(Windows1251ToUtf8(ToWindows1251Lossy(c.utf8, log)), c.expected) << c.utf8;
        // One character may become several or none, as "½" gives "1/2" and a zero-width space
        // gives nothing, and it is still counted.
        EXPECT_GE(log.Total(), 1u) << c.utf8;
    }
}

TEST(Transliteration, CharactersOfTheCodePageStayAndAreNotCounted) {
    ReplacementLog log;
    const std::string text = "Бытие «Ёлка» — “quote” ‘x’ … № § ¶ · \xC2\xA0 ABC abc 123";
    EXPECT_EQ(Windows1251ToUtf8(ToWindows1251Lossy(text, log)), text);
    EXPECT_EQ(log.Total(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Transliteration, CountsEachCharacterReplaced) {
    ReplacementLog log;
    const std::string result = ToWindows1251Lossy("café naïve é ā λ \xFF end", log);
    EXPECT_EQ(Windows1251ToUtf8(result), "cafe naive e a ? ? end");
    // The six are é twice, then ï, ā, λ and the byte FF. Both é share one entry, which leaves five
    // entries below.
    EXPECT_EQ(log.Total(), 6u);
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 5u);  // in code point order
    EXPECT_EQ(entries[0].CodePoint, U'é');
    EXPECT_EQ(entries[0].Replacement, "e");
    EXPECT_EQ(entries[0].Count, 2u);
    EXPECT_EQ(entries[1].CodePoint, U'ï');
    EXPECT_EQ(entries[2].CodePoint, U'ā');
    EXPECT_EQ(entries[3].CodePoint, U'λ');
    EXPECT_EQ(entries[3].Replacement, "?");
    EXPECT_EQ(entries[4].CodePoint, 0xFFFDu);  // the byte that is not UTF-8
    EXPECT_EQ(entries[4].Count, 1u);
}

// The count follows the bytes only where decoding fails: the surrogate ED A0 80 gives three marks,
// while EF BF BD, a valid encoding of U+FFFD, gives one.
TEST(Transliteration, InvalidUtf8IsOneQuestionMarkPerByte) {
    const struct {
        const char* bytes;
        const char* expected;
    } cases[] = {
        {"a\x80z", "a?z"},            // a lone continuation byte
        {"a\xC3", "a?"},              // truncated
        {"a\xC0\xAFz", "a??z"},       // overlong
        {"a\xED\xA0\x80z", "a???z"},  // a surrogate
        {"\xEF\xBF\xBD", "?"},        // U+FFFD itself
    };
    for (const auto& c : cases) {
        ReplacementLog log;
        EXPECT_EQ(ToWindows1251Lossy(c.bytes, log), c.expected);
    }
}

TEST(Transliteration, DescribesCodePoints) {
    // The number is padded to four hex digits and grows when it needs more, as 1F600 does.
    EXPECT_EQ(DescribeCodePoint(U'é'), "U+00E9 é");
    EXPECT_EQ(DescribeCodePoint(0x0301), "U+0301");  // a combining mark is not shown alone
    EXPECT_EQ(DescribeCodePoint(0x1F600), "U+1F600 😀");
}

}  // namespace
}  // namespace oramiq
