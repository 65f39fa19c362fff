// The Snowball stemmers as built for Windows from Debian's snowball sources:
// the search takes its word forms from them, so the Windows build must stem
// as Debian's library does on Linux.
#include <libstemmer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Stemmer = std::unique_ptr<sb_stemmer, decltype(&sb_stemmer_delete)>;

// The deleter goes along with the pointer, so each stemmer is freed at the end of its scope. For a
// language it does not know the library gives null, which unique_ptr holds without calling the
// deleter; callers check before use.
Stemmer NewStemmer(const char* language) { return Stemmer(sb_stemmer_new(language, "UTF_8"), &sb_stemmer_delete); }

std::string Stem(sb_stemmer* stemmer, const std::string& word) {
    // The library works on unsigned bytes and takes the length in bytes, not letters. The result
    // lies in a buffer owned by the stemmer that its next call overwrites, hence the copy returned
    // below.
    const sb_symbol* stem =
        sb_stemmer_stem(stemmer, reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
    // This text equals no expected stem, so a failed allocation shows as a failed case.
    if (stem == nullptr) return "<out of memory>";
    return std::string(reinterpret_cast<const char*>(stem), static_cast<std::size_t>(sb_stemmer_length(stemmer)));
}

TEST(StemmerWindows, StemsWordsOfEveryScriptInUtf8) {
    struct Case {
        const char* language;
        std::string word;
        std::string stem;
    };
    // The stems are what the algorithm gives, not dictionary roots: two forms of one verb end as
    // "суд" and "судим". "щёку" gives "щек", as ё is read as е before the ending is cut.
    const Case cases[] = {
        {"russian", "судите", "суд"},      {"russian", "судимы", "судим"}, {"russian", "щёку", "щек"},
        {"russian", "томление", "томлен"}, {"english", "judged", "judg"},  {"english", "kingdoms", "kingdom"},
        {"greek", "λογου", "λογ"},         {"spanish", "mundos", "mund"},  {"portuguese", "palavras", "palavr"},
    };
    for (const Case& c : cases) {
        Stemmer stemmer = NewStemmer(c.language);
        ASSERT_NE(stemmer, nullptr) << c.language;
        EXPECT_EQ(Stem(stemmer.get(), c.word), c.stem) << c.language << ": " << c.word;
    }
}

TEST(StemmerWindows, KnowsRussianAndEnglishAndRefusesAnUnknownLanguage) {
    bool russian = false;
    bool english = false;
    // The list ends with a null pointer and has no separate count.
    for (const char* const* name = sb_stemmer_list(); *name != nullptr; ++name) {
        russian = russian || std::string(*name) == "russian";
        english = english || std::string(*name) == "english";
    }
    EXPECT_TRUE(russian);
    EXPECT_TRUE(english);
    EXPECT_EQ(sb_stemmer_new("klingon", "UTF_8"), nullptr);
}

}  // namespace
