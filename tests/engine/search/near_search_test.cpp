#include "engine/search/near_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/search/matched_words.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"
#include "words/thesaurus.h"

namespace oramiq {
namespace {

// A version in memory, with the line ends version files have.
std::shared_ptr<const OpenVersion> Version(const char* utf8) {
    std::string text;
    for (char c : W1251(utf8)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return std::make_shared<const OpenVersion>("v.txn", VersionText(text));
}

std::vector<std::string> Near(const OpenVersion& version, const char* utf8Phrase, std::size_t limit = kNearHitsListed) {
    std::vector<std::string> out;
    for (const std::string& e : SearchNear(version, W1251(utf8Phrase), limit).Entries)
        out.push_back(Windows1251ToUtf8(e));
    return out;
}

const char* const kRussian =
    "#TITLE=Русский,\n#1=Осия,Ос\n#2=Матфея,Мф\n#3=Екклесиаст,Еккл\n"
    "<1>6\n"
    "1\tИбо Я милости хочу, а не жертвы, и Боговедения более, нежели всесожжений.\n"
    "<2>5\n"
    "1\tА Я говорю вам: не противься злому. Но кто ударит тебя в правую щеку твою, обрати к нему и другую;\n"
    "2\tи кто захочет судиться с тобою и взять у тебя рубашку, отдай ему и верхнюю одежду;\n"
    "<2>7\n"
    "1\tНе судите, да не судимы будете,\n"
    "2\tВходите тесными вратами, потому что широки врата и пространен путь, ведущие в погибель.\n"
    "3\tибо всякий просящий получает, и ищущий находит, и стучащему отворят.\n"
    "<2>9\n"
    "1\tпойдите, научитесь, что значит: «милости хочу, а не жертвы»? Ибо Я пришел призвать не праведников.\n"
    "<2>12\n"
    "1\tесли бы вы знали, что значит: «милости хочу, а не жертвы», то не осудили бы невиновных,\n"
    "<3>1\n"
    "1\tВидел я все дела, какие делаются под солнцем, и вот, всё — суета и томление духа!\n"
    "2\tи сказал: суета сует, всё суета!\n";

TEST(NearSearch, RememberedWordingsFindTheirVerseFirst) {
    const auto version = Version(kRussian);
    const struct {
        const char* phrase;
        const char* verse;
    } cases[] = {
        {"милости хочу а не жертвы", "Мф 9:1"},        // a whole quotation, before the verse that quotes it
        {"широкие врата ведут в погибель", "Мф 7:2"},  // other forms
        {"кто ударит тебя в правую щеку", "Мф 5:1"},   // an exact hit
        {"кто ударит в правую щёку", "Мф 5:1"},        // a word less
        {"не судите да не судимы", "Мф 7:1"},          // a comma in the text
        {"всё суета и томление духа", "Еккл 1:1"},     // «ё» and a dash
        {"ищущий найдет", "Мф 7:3"},                   // another form of a word
        {"находит ищущий", "Мф 7:3"},                  // another order
    };
    for (const auto& c : cases) {
        // The exact hits first, as they are listed.
        std::vector<std::string> all = SearchPhrase(*version, W1251(c.phrase)).Entries;
        for (std::string& e : all) e = Windows1251ToUtf8(e);
        for (std::string& e : Near(*version, c.phrase)) all.push_back(e);
        ASSERT_FALSE(all.empty()) << c.phrase;
        EXPECT_EQ(all.front(), c.verse) << c.phrase;
    }
}

TEST(NearSearch, ExactHitsAreNotListedAgainAndTheLimitHolds) {
    const auto version = Version(kRussian);
    const PhraseSearch exact = SearchPhrase(*version, W1251("суета"));
    ASSERT_EQ(exact.Entries.size(), 2u);
    EXPECT_TRUE(Near(*version, "суета").empty());  // both verses holding it are exact hits
    EXPECT_EQ(Near(*version, "суеты"), (std::vector<std::string>{"Еккл 1:2", "Еккл 1:1"}));
    EXPECT_EQ(Near(*version, "суеты", 1).size(), 1u);
    EXPECT_TRUE(Near(*version, "суеты", 0).empty());
    // A verse with too little of the phrase is no near match.
    const std::vector<std::string> similar = Near(*version, "суеты милости жертвы правую щеку");
    EXPECT_FALSE(similar.empty());
    EXPECT_EQ(std::count(similar.begin(), similar.end(), "Еккл 1:2"), 0);
}

TEST(NearSearch, AnyPhraseGetsAnAnswerAtOnce) {
    const auto version = Version(kRussian);
    // Common words only: still ranked.
    EXPECT_FALSE(Near(*version, "а не и").empty());
    // Nothing but punctuation and control characters; an unknown character.
    EXPECT_TRUE(Near(*version, ",.;\x01\x02\x7F--").empty());
    const NearSearch unknown = SearchNear(*version, W1251("суеты") + "\x98" + W1251(" томления"), 5);
    ASSERT_FALSE(unknown.Entries.empty());
    EXPECT_EQ(Windows1251ToUtf8(unknown.Entries.front()), "Еккл 1:1");
    // Thousands of words: only the first are weighed, and it says so.
    std::string many;
    for (int i = 0; i < 5000; ++i) many += W1251(" томление суета");
    const NearSearch found = SearchNear(*version, many, kNearHitsListed);
    EXPECT_TRUE(found.Shortened);
    EXPECT_EQ(found.Terms.size(), kMostQueryWords);
    EXPECT_FALSE(found.Entries.empty());
}

TEST(NearSearch, AVerseOfThousandsOfWordsIsWeighedLikeAnyOther) {
    // Each of the two words stands 20,000 times in one line: the order bonus
    // weighs a bounded number of their places, so the search answers.
    std::string line;
    for (int i = 0; i < 20000; ++i) line += " alpha beta";
    const auto version = Version(("#1=Genesis,Gen\n<1>1\n1\tbeta alpha\n2\t" + line + "\n").c_str());
    EXPECT_EQ(Near(*version, "alpha beta"), (std::vector<std::string>{"Gen 1:1"}));  // 1:2 is an exact hit
    std::vector<std::string> both = Near(*version, "beta gamma alpha");
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"Gen 1:1", "Gen 1:2"}));
}

TEST(NearSearch, TheMatchedWordFormsOfAShownVerseAreMarked) {
    const auto version = Version(kRussian);
    const NearSearch found = SearchNear(*version, W1251("широкие врата ведут в погибель"), 5);
    const std::string verse = W1251("потому что широки врата и пространен путь, ведущие в погибель.");
    std::vector<std::string> marked;
    for (const WordToken& t : MatchedWords(verse, found.Language, found.Terms))
        marked.push_back(Windows1251ToUtf8(verse.substr(t.Offset, t.Length)));
    EXPECT_EQ(marked, (std::vector<std::string>{"широки", "врата", "в", "погибель"}));
    EXPECT_TRUE(MatchedWords(verse, found.Language, {}).empty());
}

TEST(NearSearch, TheIndexCountsVersesAsThePhraseSearchDoes) {
    // An empty line is a verse; text after a malformed marker is left out.
    const auto version = Version("#1=Бытие,Быт\n<1>1\n1\tодин\n\n3\tслово тут\n<x>2\n1\tслово там\n");
    const WordIndex& index = version->Words();
    ASSERT_EQ(index.VerseCount(), 3u);
    EXPECT_EQ(index.Verse(2).Verse, 3u);
    EXPECT_EQ(Near(*version, "слова"), std::vector<std::string>{"Быт 1:3"});
}

// A thesaurus of our own (tests/fixtures/thesaurus): «работать» has
// «трудиться», «делать»; «есть» has «кушать».
const char* const kSayings =
    "#TITLE=Русский,\n#1=Второе к Фессалоникийцам,2Фес\n#2=Римлянам,Рим\n#3=Притчи,Притч\n"
    "<1>3\n"
    "1\tесли кто не хочет трудиться, тот и не ешь.\n"
    "<2>14\n"
    "1\tКто ест, не уничижай того, кто не ест; и кто не ест, не осуждай.\n"
    "<3>1\n"
    "1\tсын мой, трудись на поле своем и будешь сыт.\n"
    "2\tсын мой, работай на поле своем и будешь сыт.\n"
    "3\tи будете кушать хлеб свой.\n"
    // Verses that make «кто», «не», «тот» common words, as they are.
    "4\tкто слушает, тот не заблудится.\n"
    "5\tне хвались завтрашним днем.\n"
    "6\tкто хранит уста свои, тот бережет душу.\n"
    "7\tне будь мудрецом в глазах твоих.\n"
    "8\tкто любит наставление, тот любит знание.\n"
    "9\tне оставляй друга твоего.\n";

std::vector<std::string> NearWith(const OpenVersion& version, const char* utf8Phrase, Thesauri* thesauri) {
    std::vector<std::string> out;
    const Thesaurus* thesaurus = thesauri ? thesauri->For(version.Words().Language()) : nullptr;
    for (const std::string& e : SearchNear(version, W1251(utf8Phrase), kNearHitsListed, thesaurus).Entries)
        out.push_back(Windows1251ToUtf8(e));
    return out;
}

TEST(NearSearch, ASynonymStandsInForTheWordTypedAndWeighsLess) {
    const auto version = Version(kSayings);
    Thesauri thesauri({std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "thesaurus"});
    // Remembered with «работает» for «хочет трудиться»: the verse with the
    // other words and the synonym comes before the verse that has «ест»
    // four times but nothing of the work.
    const std::vector<std::string> plain = NearWith(*version, "кто не работает тот не ест", nullptr);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.front(), "Рим 14:1");
    EXPECT_EQ(NearWith(*version, "кто не работает тот не ест", &thesauri).front(), "2Фес 3:1");
    // The word typed keeps its place before its synonym, in any form.
    EXPECT_EQ(NearWith(*version, "работать на поле", &thesauri), (std::vector<std::string>{"Притч 1:2", "Притч 1:1"}));
    EXPECT_EQ(NearWith(*version, "трудиться на поле", &thesauri), (std::vector<std::string>{"Притч 1:1", "Притч 1:2"}));
    // A verse found only through a synonym, and its word marked.
    EXPECT_EQ(NearWith(*version, "едите", nullptr), (std::vector<std::string>{"Рим 14:1", "2Фес 3:1"}));
    EXPECT_EQ(NearWith(*version, "едите", &thesauri), (std::vector<std::string>{"Рим 14:1", "2Фес 3:1", "Притч 1:3"}));
    const NearSearch found = SearchNear(*version, W1251("работает"), 5, thesauri.For(WordLanguage::Russian));
    const std::string verse = W1251("сын мой, трудись на поле своем");
    std::vector<std::string> marked;
    for (const WordToken& t : MatchedWords(verse, found.Language, found.Terms))
        marked.push_back(Windows1251ToUtf8(verse.substr(t.Offset, t.Length)));
    EXPECT_EQ(marked, std::vector<std::string>{"трудись"});
    // No thesaurus where it is looked for: the search as without one.
    Thesauri none({std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "no such folder"});
    EXPECT_EQ(NearWith(*version, "кто не работает тот не ест", &none), plain);
}

// The whole Synodal text: the examples the search was made for come first,
// and the quotations kept with the tests reach the aim set for them.
TEST(NearSearchSharedText, HalfRememberedQuotationsFindTheirVerses) {
    if (!std::filesystem::exists(testing::SharedText()))
        GTEST_SKIP() << "the whole text is not there: no " << testing::SharedText().string();
    const auto version = OpenVersion::Open(testing::SharedText());
    std::ifstream in(std::string(ORAMIQ_TEST_FIXTURES) + "/near_search/quotations.tsv");
    std::string line;
    int examples = 0, quotations = 0, first = 0, five = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || !line.starts_with("ru\t")) continue;
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        const std::string phrase = W1251(line.substr(a + 1, b - a - 1)), verse = W1251(line.substr(b + 1));
        std::vector<std::string> all = SearchPhrase(*version, phrase).Entries;
        for (std::string& e : SearchNear(*version, phrase, 5).Entries) all.push_back(std::move(e));
        const auto at = std::find(all.begin(), all.end(), verse) - all.begin();
        ++quotations;
        first += at == 0;
        five += at < 5;
        if (++examples <= 6) {
            EXPECT_EQ(at, 0) << line;
        }
    }
    ASSERT_GE(quotations, 40);
    EXPECT_GE(first * 100, quotations * 90) << first << " of " << quotations << " first";
    EXPECT_GE(five * 100, quotations * 95) << five << " of " << quotations << " among the first five";
}

}  // namespace
}  // namespace oramiq
