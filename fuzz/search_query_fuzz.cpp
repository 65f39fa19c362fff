// The reader of a ranked search's phrase and the ranking over a small
// version: whatever the phrase holds (control characters, bytes no letter
// has, thousands of words, words thousands of letters long), reading it and
// ranking the verses by it answers, and the answer keeps its bounds: at most
// the words weighed, at most the verses asked for, each verse once, each
// holding a word of the phrase, and marked words inside the text marked.
//
// Input: one byte for the language (even: the Russian version, odd: the
// English one) and the limit, then the phrase.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/search/matched_words.h"
#include "engine/search/near_search.h"
#include "engine/versions/open_version.h"
#include "fuzz_support.h"
#include "texts/windows1251.h"

namespace {

using namespace oramiq;

std::shared_ptr<const OpenVersion> MakeVersion(const char* utf8) {
    std::string text;
    for (char c : W1251(utf8)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return std::make_shared<const OpenVersion>("fuzz.txn", VersionText(text));
}

const OpenVersion& Russian() {
    static const auto version = MakeVersion(
        "#TITLE=Русский,\n#1=Матфея,Мф\n<1>5\n"
        "1\tНо кто ударит тебя в правую щеку твою, обрати к нему и другую;\n"
        "2\tНе судите, да не судимы будете, ибо каким судом судите, таким будете судимы.\n"
        "3\tВидел я все дела, какие делаются под солнцем, и вот, всё — суета и томление духа!\n"
        "4\tИбо Я милости хочу, а не жертвы, и Боговедения более, нежели всесожжений.\n"
        "5\n"
        "6\tи сказал: «милости хочу, а не жертвы», Господь Иегова.\n");
    return *version;
}

const OpenVersion& English() {
    static const auto version = MakeVersion(
        "#TITLE=English,\n#1=Matthew,Matt\n<1>6\n"
        "1\tDon’t judge, so that you won’t be judged.\n"
        "2\tBut seek first God’s Kingdom and his righteousness; and all these things will be given to you as well.\n"
        "3\tYahweh gave, and Yahweh has taken away. Blessed be Yahweh’s name.\n"
        "4\t“You shall not steal.\n");
    return *version;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    fuzz::InputReader in(data, size);
    const unsigned choice = in.Byte();
    const OpenVersion& version = choice % 2 == 0 ? Russian() : English();
    const std::size_t limit = choice / 2 % 8;
    const std::string phrase(in.Rest());

    const WordIndex& index = version.Words();
    const SearchQuery query = ReadSearchQuery(phrase, index.Language());
    fuzz::Require(query.Terms.size() <= kMostQueryWords, "more words weighed than allowed");
    const std::vector<RankedVerse> ranked = RankVerses(index, version.Text(), query, phrase, limit);
    fuzz::Require(ranked.size() <= limit, "more verses than asked for");
    std::set<std::uint32_t> seen;
    std::set<std::uint32_t> terms;
    for (const std::string& term : query.Terms)
        if (const auto id = index.FindTerm(term)) terms.insert(*id);
    for (const RankedVerse& r : ranked) {
        fuzz::Require(r.Verse < index.VerseCount() && seen.insert(r.Verse).second, "a verse listed twice");
        bool holds = false;
        for (std::uint32_t t : index.VerseTerms(r.Verse)) holds = holds || terms.contains(t);
        fuzz::Require(holds, "a verse without any word of the phrase");
    }
    const NearSearch near = SearchNear(version, phrase, limit);
    fuzz::Require(near.Entries.size() == ranked.size(), "the search and the ranking differ");
    for (const WordToken& t : MatchedWords(version.Text(), near.Language, near.Terms))
        fuzz::Require(static_cast<std::size_t>(t.Offset) + t.Length <= version.Text().size(), "a word marked outside");
    return 0;
}
