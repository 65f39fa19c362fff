/*
 * Tests the exact phrase search at two levels: SearchPhrase, which turns a version's text into a
 * list of verse references, and PhraseMatcher, which finds byte offsets in a text. Fixed cases
 * settle the rules for verses, markers and errors; random cases are then compared with slow, plain
 * searches written out here. The fixture gives each test a fresh directory and book table. The
 * vector scan switch is static, thus shared by all matchers, so the test that turns it off turns
 * it on again after its loops.
 */
#include "engine/search/phrase_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/search/phrase_matcher.h"
#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/chapter_marker.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

std::vector<std::string> Utf8(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(Windows1251ToUtf8(e));
    return out;
}

class PhraseSearchTest : public ::testing::Test {
protected:
    // Only books 1 and 2 have names here; a hit in another book is listed with a placeholder.
    PhraseSearchTest() {
        books.Set(1, W1251("Бытие"), W1251("Быт"));
        books.Set(2, W1251("Исход"), W1251("Исх"));
    }
    PhraseSearch Search(const char* utf8Text, const char* utf8Phrase) {
        // The abbreviations in the hits come from the table passed here, not from the header of
        // the text: a text that names only book 1 can still give "Исх 1:1".
        return SearchPhrase(dir.WriteVersion("v.txn", utf8Text), W1251(utf8Phrase), books);
    }
    TempDir dir;
    BookTable books;
};

TEST_F(PhraseSearchTest, HitsInFileOrderOneEntryPerVerse) {
    // Verses are counted by line after a marker, not read from the printed number. The empty line
    // is verse 3, which makes the last line verse 4. Lines before the first marker are passed
    // over, two matches in one line give one entry, and book 2 comes first because its marker
    // does.
    const char* text =
        "#TITLE=Первый перевод,\n"
        "#1=Бытие,Быт\n"
        "Строка до первой метки: первой.\n"
        "<2>1\n"
        "1\tИсход: ибо первой, и первой.\n"
        "<1>1\n"
        "1\tПЕРВОЙ главы.\n"
        "2\tничего\n"
        "\n"
        "4\tпосле пустой строки первой.\n";
    const auto r = Search(text, "первой");
    EXPECT_TRUE(r.Ran);
    EXPECT_TRUE(r.Error.empty());
    EXPECT_EQ(Utf8(r.Entries), (std::vector<std::string>{"Исх 1:1", "Быт 1:1", "Быт 1:4"}));
}

TEST_F(PhraseSearchTest, CaseBlanksAndDigits) {
    // The second line prints 12 but is listed as verse 2, its place after the marker.
    const char* text = "#1=Бытие,Быт\n<1>1\n1\tИбо так ёлка\n12\tибо  два\n";
    EXPECT_EQ(Utf8(Search(text, "ИБО").Entries), (std::vector<std::string>{"Быт 1:1", "Быт 1:2"}));
    EXPECT_EQ(Utf8(Search(text, "ЁЛК").Entries), std::vector<std::string>{"Быт 1:1"});
    EXPECT_EQ(Utf8(Search(text, "о  ").Entries), std::vector<std::string>{"Быт 1:2"});   // blanks count
    EXPECT_EQ(Utf8(Search(text, "12\t").Entries), std::vector<std::string>{"Быт 1:2"});  // verse numbers too
}

TEST_F(PhraseSearchTest, NothingFoundAndTooShort) {
    const char* text = "#1=Бытие,Быт\n#TITLE=мир,\n<1>1\n1\tтекст\n";
    const auto none = Search(text, "мир");  // header lines never hit
    EXPECT_TRUE(none.Entries.empty());
    EXPECT_TRUE(none.NotFound);
    // The two letters do occur in "текст", so the empty result comes from the phrase's length: the
    // search does not run at all.
    const auto shortOne = Search(text, "те");
    EXPECT_FALSE(shortOne.Ran);
    EXPECT_TRUE(shortOne.Entries.empty());
}

TEST_F(PhraseSearchTest, TheVerseTextOfAHitAndTheNumberOfHits) {
    // A verse number is cut off only when it is all digits before the TAB, so "12x" stays in the
    // text. Entries naming a verse or chapter that is not there, and list lines that are no
    // reference, give an empty text.
    const auto file = dir.WriteVersion("v.txn",
                                       "#1=Бытие,Быт\n#2=Исход,Исх\n<1>1\n1\tВ начале.\n2\tЗемля же\n"
                                       "<2>1\nбез номера\n12x\tцифры не номер\n");
    const struct {
        const char* entry;
        const char* text;
    } cases[] = {
        {"Быт 1:2", "Земля же"}, {"Исх 1:1", "без номера"}, {"Исх 1:2", "12x\tцифры не номер"},
        {"Быт 1:3", ""},         {"Быт 5:1", ""},           {"Не найдено", ""},
        {"Список", ""},
    };
    const std::shared_ptr<const OpenVersion> version = OpenVersion::Open(file);
    for (const auto& c : cases) EXPECT_EQ(Windows1251ToUtf8(HitVerseText(*version, W1251(c.entry))), c.text) << c.entry;

    // The last digit picks the Russian plural, except that 11 and 12 at the end take the third
    // form: 21 gives "стих", but 11 and 111 give "стихов".
    const struct {
        std::size_t hits;
        const char* text;
    } counts[] = {{1, "1 стих"},     {2, "2 стиха"},  {4, "4 стиха"},   {5, "5 стихов"},     {11, "11 стихов"},
                  {12, "12 стихов"}, {21, "21 стих"}, {22, "22 стиха"}, {111, "111 стихов"}, {0, "0 стихов"}};
    for (const auto& c : counts) EXPECT_EQ(Windows1251ToUtf8(HitCountText(c.hits)), c.text) << c.hits;
}

TEST_F(PhraseSearchTest, AMalformedMarkerEndsTheSearchKeepingTheHitsSoFar) {
    // The line number in the error counts from the top of the file, header included: header 1,
    // marker 2, verse 3, bad marker 4. The second verse is never reached.
    const char* text = "#1=Бытие,Быт\n<1>1\n1\tсвет\n<1>x\n1\tсвет\n";
    const auto r = Search(text, "свет");
    EXPECT_EQ(Utf8(r.Entries), std::vector<std::string>{"Быт 1:1"});
    EXPECT_NE(r.Error.find("строке 4"), std::string::npos) << r.Error;
    EXPECT_NE(r.Error.find("«x»"), std::string::npos) << r.Error;

    for (const char* bad : {"<>1\n", "<1\n", "<\n", "<1>\n"}) {
        const auto rb = Search((std::string("#1=Бытие,Быт\n") + bad + "1\tсвет\n").c_str(), "свет");
        EXPECT_FALSE(rb.Error.empty()) << bad;
        EXPECT_TRUE(rb.Entries.empty()) << bad;
        // An interrupted search must not claim that the phrase is absent, so NotFound stays false
        // although there are no entries.
        EXPECT_FALSE(rb.NotFound) << bad;
    }
}

TEST_F(PhraseSearchTest, BooksTheHeaderDidNotNameGetAPlaceholder) {
    // 65537 is 65536 + 1: cut to sixteen bits it would become book 1 and be listed as "Быт".
    const char* text = "#1=Бытие,Быт\n<0>1\n1\tсвет\n<7>2\n1\tсвет\n<65537>1\n1\tсвет\n";
    EXPECT_EQ(Utf8(Search(text, "свет").Entries),
              (std::vector<std::string>{"[книга 0] 1:1", "[книга 7] 2:1", "[книга 65537] 1:1"}));
}

TEST_F(PhraseSearchTest, AMissingFileIsAnIoError) {
    EXPECT_THROW(SearchPhrase(dir.path() / "gone.txn", "abc", books), IoError);
}

// The search written out plainly, line by line, as the reference: lines split
// by the line rules, a marker line starts a chapter, a hit is a verse line
// whose upper-cased text contains the upper-cased phrase.
PhraseSearch SearchPlainly(const std::string& bytes, const std::string& phrase, const BookTable& books) {
    std::vector<std::string> lines;
    std::string current;
    bool any = false;
    // A byte 0x1A ends the text. A line ends at a CR, with or without an LF after it; a lone LF is
    // an ordinary character of its line.
    for (size_t i = 0; i < bytes.size() && bytes[i] != 0x1A; ++i) {
        if (bytes[i] == '\r') {
            lines.push_back(current);
            current.clear();
            any = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            current += bytes[i];
            any = true;
        }
    }
    // What follows the last line end counts as a line only if it has characters; a text ending in
    // CR gains no empty verse.
    if (any) lines.push_back(current);

    PhraseSearch result;
    result.Ran = true;
    const std::string upperPhrase = AnsiUppercase(phrase);
    bool inChapter = false;
    std::string prefix;
    unsigned verse = 1;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (!line.empty() && line[0] == '<') {
            try {
                const ChapterMarkerNumbers marker = ParseChapterMarker(line);
                prefix = BookAbbrev(books, marker.Book) + " " + std::to_string(marker.Chapter) + ":";
            } catch (const ConversionError& e) {
                // The wording has to equal the search's own message, since the random test
                // compares both errors as whole strings. Returning here leaves NotFound unset.
                result.Error = "Неверная метка главы в строке " + std::to_string(n + 1) + ": " + e.what();
                return result;
            }
            inChapter = true;
            verse = 1;
            continue;
        }
        if (!inChapter) continue;
        // One containment test for each line gives one entry however often the phrase occurs.
        if (AnsiUppercase(line).find(upperPhrase) != std::string::npos)
            result.Entries.push_back(prefix + std::to_string(verse));
        // Lines without a hit count as verses too, so the number follows the line's place in the
        // chapter.
        ++verse;
    }
    result.NotFound = result.Entries.empty();
    return result;
}

TEST_F(PhraseSearchTest, AgreesWithAPlainLineByLineSearch) {
    // Random texts rich in line ends, lone LFs, markers and '<' inside lines,
    // so that matches run across line ends and markers; some are long enough
    // to be read in several blocks.  Malformed markers, which end the search,
    // come only in every third text.
    std::mt19937 rng(1251);
    const std::string alphabet = W1251("аАбБ ") + "\r\n<";
    const std::string markers[] = {"<1>1", "<2>3", "<1>12", "<7>2", "<2>x"};
    for (int round = 0; round < 300; ++round) {
        const bool malformed = round % 3 == 0;
        std::string bytes;
        // Six rounds, 1, 51, 101 and so on, get 6000 lines. Rounds 51 and 201 also allow malformed
        // markers and may stop early; the other four are searched to the end.
        const size_t lineCount = round % 50 == 1 ? 6000 : rng() % 40;
        for (size_t n = 0; n < lineCount; ++n) {
            if (rng() % 8 == 0) {
                // The malformed marker stands last in the array, so drawing from the first four
                // leaves it out.
                bytes += markers[rng() % (malformed ? 5 : 4)];
            } else {
                for (size_t k = rng() % 30; k > 0; --k) {
                    const char c = alphabet[rng() % alphabet.size()];
                    if (c == '<' && !malformed) bytes += 'a';  // never at the start of a line
                    bytes += c;
                }
            }
            bytes += rng() % 3 == 0 ? "\r" : "\r\n";
        }
        if (!bytes.empty() && rng() % 2 == 0) bytes.pop_back();  // no line end at the end
        const auto file = dir.Write("random.txn", bytes);
        for (int k = 0; k < 4; ++k) {
            std::string phrase;
            // Phrases have three to five characters, long enough for the search to run. One drawn
            // with a CR matches no line in the plain search, so the real one must not find it
            // across a line end either.
            for (size_t len = 3 + rng() % 3; phrase.size() < len;) phrase += alphabet[rng() % alphabet.size()];
            const auto expected = SearchPlainly(bytes, phrase, books);
            const auto found = SearchPhrase(file, phrase, books);
            ASSERT_EQ(found.Entries, expected.Entries) << "round " << round;
            ASSERT_EQ(found.Error, expected.Error) << "round " << round;
            ASSERT_EQ(found.NotFound, expected.NotFound) << "round " << round;
        }
    }
}

TEST(PhraseMatcher, AgreesWithAPlainUpperCasedSearch) {
    std::mt19937 rng(7);
    // 0xB8 and 0xA8 are «ё» and «Ё», whose codes lie 0x10 apart, while those of «а» and «А» lie
    // 0x20 apart; folding case by one fixed distance would fail here.
    const std::string alphabet = W1251("аАбБёЁ ") + "xX\t\xB8\xA8";
    for (int round = 0; round < 2000; ++round) {
        std::string text, phrase;
        const size_t textLen = rng() % 80, phraseLen = 1 + rng() % 4;
        for (size_t i = 0; i < textLen; ++i) text += alphabet[rng() % alphabet.size()];
        for (size_t i = 0; i < phraseLen; ++i) phrase += alphabet[rng() % alphabet.size()];
        const std::string upperText = AnsiUppercase(text), upperPhrase = AnsiUppercase(phrase);
        std::vector<size_t> expected;
        // Looking on from p + 1, not from the end of the match, counts overlapping occurrences, as
        // FindAll does.
        for (size_t p = upperText.find(upperPhrase); p != std::string::npos; p = upperText.find(upperPhrase, p + 1))
            expected.push_back(p);
        ASSERT_EQ(PhraseMatcher(phrase).FindAll(text), expected) << "round " << round;
    }
}

TEST(PhraseMatcher, EveryPathAgreesWithAPlainSearch) {
    // Letters whose two cases differ in more than one bit (ў Ў ґ Ґ ѕ Ѕ ј Ј)
    // take the matcher's unfolded path; phrases of up to fifty characters
    // are compared in several vectors; texts of several hundred bytes run
    // through the sixty-four-byte loop, the sixteen-byte loop and the tail;
    // and each case runs again with the vector scan switched off.
    struct Alphabet {
        const char* name;
        std::string letters;
    };
    // In Windows-1251 «Ў» is 0xA1 and «ў» 0xA2, which differ in two bits; «А» 0xC0 and «а» 0xE0
    // differ in one. The mixed alphabet puts both kinds into one phrase.
    const Alphabet alphabets[] = {
        {"folded", W1251("аАбБ ") + "xX"},
        {"unfolded", W1251("ўЎґҐѕЅјЈ ")},
        {"mixed", W1251("ўЎаАёЁ") + "\t\xB8\xA8"},
    };
    std::mt19937 rng(2026);
    for (bool vector : {true, false}) {
        // The switch is set before the matchers of this pass are built.
        PhraseMatcher::SetVectorScanForTesting(vector);
        for (const Alphabet& a : alphabets) {
            for (int round = 0; round < 300; ++round) {
                const size_t textLen = rng() % 700, phraseLen = 1 + (round % 3 == 0 ? rng() % 50 : rng() % 4);
                std::string text, phrase;
                for (size_t i = 0; i < phraseLen; ++i) phrase += a.letters[rng() % a.letters.size()];
                for (size_t i = 0; i < textLen; ++i) text += a.letters[rng() % a.letters.size()];
                // Long phrases rarely occur by chance: plant a few, in the
                // other case, now and then right at the end.
                for (int k = round % 4; k > 0 && text.size() > phrase.size(); --k) {
                    // The copy with k equal to 1 is planted last and flush with the end, so no
                    // later one overwrites it. The loop's condition keeps the text longer than the
                    // phrase, hence the remainder is never taken by zero.
                    const size_t at = k == 1 ? text.size() - phrase.size() : rng() % (text.size() - phrase.size());
                    std::string other = phrase;
                    // Raising some letters to upper case changes neither the length nor the folded
                    // text, so the copy still matches.
                    for (char& ch : other) ch = rng() % 2 ? AnsiUpperChar(ch) : ch;
                    text.replace(at, other.size(), other);
                }
                // The text alone in its buffer, so a read past it is caught
                // by the address sanitizer.
                const std::unique_ptr<char[]> exact(new char[text.size()]);
                // The copy has no terminating NUL, so the matcher can rely only on the length of
                // the view.
                std::copy(text.begin(), text.end(), exact.get());
                const std::string_view view(exact.get(), text.size());

                const std::string upperText = AnsiUppercase(text), upperPhrase = AnsiUppercase(phrase);
                std::vector<size_t> expected;
                for (size_t p = upperText.find(upperPhrase); p != std::string::npos;
                     p = upperText.find(upperPhrase, p + 1))
                    expected.push_back(p);
                ASSERT_EQ(PhraseMatcher(phrase).FindAll(view), expected)
                    << a.name << ", round " << round << (vector ? "" : ", vector scan off");
            }
        }
    }
    PhraseMatcher::SetVectorScanForTesting(true);
}

TEST(PhraseMatcher, OverlappingOccurrencesAndTheEmptyPhrase) {
    EXPECT_EQ(PhraseMatcher(W1251("ааа")).FindAll(W1251("xаАааy")), (std::vector<size_t>{1, 2}));
    // An empty phrase has no occurrences here, whereas std::string::find would report one at each
    // position; the random tests therefore draw at least one character.
    EXPECT_TRUE(PhraseMatcher("").FindAll("abc").empty());
    EXPECT_FALSE(PhraseMatcher("abcd").FoundIn("abc"));
}

}  // namespace
}  // namespace oramiq
