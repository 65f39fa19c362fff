// The language of a version, told by the script of its book names.
#include "engine/versions/version_language.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

// Numbers the books from 1 in the order given, since n is raised before each Set, and converts the
// UTF-8 literals to Windows-1251. An empty list gives a table with no books.
BookTable Books(std::initializer_list<std::pair<const char*, const char*>> names) {
    BookTable books;
    int n = 0;
    for (const auto& [name, abbrev] : names) books.Set(++n, W1251(name), W1251(abbrev));
    return books;
}

// The two crossed rows show that the name decides and not the abbreviation: "Бытие" with "Gen" is
// Russian, "Genesis" with "Бт" is English. Digits don't count as a script, so "1 Corinthians" is
// still English, and where no name has a letter, or there are no books, the answer is Russian.
TEST(VersionLanguageTest, TheBookNamesScriptTellsIt) {
    // clang-format off
    const struct { const char* what; BookTable books; VersionLanguage language; } cases[] = {
        {"Russian names",            Books({{"Бытие", "Быт"}, {"Римлянам", "Рим"}}),    VersionLanguage::Russian},
        {"English names",            Books({{"Genesis", "Gen"}, {"Romans", "Rom"}}),    VersionLanguage::English},
        // An English text imported with Russian names cites them so.
        {"Russian names, English abbreviations", Books({{"Бытие", "Gen"}, {"Римлянам", "Rom"}}), VersionLanguage::Russian},
        {"English names, Russian abbreviations", Books({{"Genesis", "Бт"}, {"Romans", "Рм"}}),   VersionLanguage::English},
        {"numbered books, English", Books({{"1 Corinthians", "1Cor"}, {"2 John", "2John"}}), VersionLanguage::English},
        {"names without letters",   Books({{"1", "2"}}),                                 VersionLanguage::Russian},
        {"no books",                Books({}),                                            VersionLanguage::Russian},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(LanguageOfBooks(c.books), c.language) << c.what;
}

}  // namespace
}  // namespace oramiq
