/*
 * Checks the path from a written book name to a known book, and from there to the same book in
 * another version. BookNameKey makes a key of the name, and KnownBooksByKey turns the key into
 * indexes of KnownBooks; KnownBookByOsis gives the same kind of index, so the two can be compared.
 * IdentifyVersionBooks applies this to a version's table, and SameBookIn finds a book's number in
 * a second table.
 */
#include "engine/references/book_names.h"

#include <gtest/gtest.h>

#include <set>

#include "support/sample_books.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// The key keeps letters in upper case, drops blanks and punctuation, and turns a leading ordinal
// into a digit, so "1-е Коринфянам" and "1 Коринфянам" would meet in one key.
TEST(BookNames, KeyOfAName) {
    struct Case {
        const char* name;  // UTF-8
        const char* key;   // UTF-8
    };
    const Case cases[] = {
        {"1Кор", "1КОР"},
        {"I Кор.", "1КОР"},
        {"1 Кор", "1КОР"},
        {"1-е Коринфянам", "1КОРИНФЯНАМ"},
        {"Первое послание к Коринфянам", "1ПОСЛАНИЕККОРИНФЯНАМ"},
        {"Second Kings", "2KINGS"},
        {"2nd Kings", "2KINGS"},
        {"ІІ Цар", "2ЦАР"},  // Cyrillic І
        {"Ёккл", "ЕККЛ"},    // Ё read as Е
        {"Песнь Песней", "ПЕСНЬПЕСНЕЙ"},
        {"Откр.", "ОТКР"},
        {"ps", "PS"},
        {"1", ""},  // a number alone names no book
        {"...", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BookNameKey(W1251(c.name)), W1251(c.key)) << c.name;
}

// The values end at 4: the numeral IV counts, while "5" and "V" give 0, the answer for a word that
// is no ordinal.
TEST(BookNames, OrdinalWords) {
    struct Case {
        const char* word;  // upper-cased, UTF-8
        int value;
    };
    const Case cases[] = {
        {"1", 1},   {"IV", 4}, {"ІІІ", 3}, {"ПЕРВОЕ", 1}, {"ВТОРОЙ", 2}, {"ЧЕТВЕРТАЯ", 4}, {"THIRD", 3},
        {"4TH", 4}, {"5", 0},  {"V", 0},   {"КОР", 0},    {"", 0},       {"первое", 0},  // keys hold upper-cased words only
    };
    for (const auto& c : cases) EXPECT_EQ(OrdinalWordValue(W1251(c.word)), c.value) << c.word;
}

TEST(BookNames, NamesAndAbbreviationsFindTheirBook) {
    struct Case {
        const char* name;  // UTF-8
        const char* osis;
    };
    const Case cases[] = {
        {"Быт", "Gen"},    {"Genesis", "Gen"},     {"3 Царств", "1Kgs"}, {"1 Kings", "1Kgs"}, {"Псалтирь", "Ps"},
        {"Псалом", "Ps"},  {"Psalms", "Ps"},       {"Мф", "Matt"},       {"Деян", "Acts"},    {"1 Фесс", "1Thess"},
        {"Откр", "Rev"},   {"Апокалипсис", "Rev"}, {"Товит", "Tob"},     {"Прем Сол", "Wis"}, {"Ин", "John"},
        {"1 Ин", "1John"}, {"Jn", "John"},
    };
    for (const auto& c : cases) {
        const auto found = KnownBooksByKey(BookNameKey(W1251(c.name)));
        // Stops the test on an empty list, since front() below needs an element.
        ASSERT_FALSE(found.empty()) << c.name;
        EXPECT_EQ(KnownBooks()[static_cast<std::size_t>(found.front())].Osis, c.osis) << c.name;
    }
    for (const char* stranger : {"Коран", "Веды", "Nonesuch"})
        EXPECT_TRUE(KnownBooksByKey(BookNameKey(W1251(stranger))).empty()) << stranger;
}

TEST(BookNames, TheTableHoldsEachBookOnce) {
    // The set also counts: after an insert its size less one is the current entry's index. With a
    // duplicate the size would lag behind, and the index checks after it would fail too.
    std::set<std::string_view> osis;
    for (const KnownBook& b : KnownBooks()) {
        EXPECT_TRUE(osis.insert(b.Osis).second) << b.Osis;
        EXPECT_EQ(KnownBookByOsis(b.Osis), static_cast<int>(osis.size() - 1)) << b.Osis;
        // The names a version is written with find the book itself first.
        for (std::string_view name : {b.RussianName, b.RussianAbbrev, b.EnglishName, b.EnglishAbbrev}) {
            // A number inside a name ("Псалом 151") is no key of it: a text
            // would read it as the chapter of another book.
            if (name.find_first_of("0123456789", 1) != std::string_view::npos) continue;
            // Numbered books such as "1Кор" still reach this point, because the digit search
            // starts at position 1.
            const auto found = KnownBooksByKey(BookNameKey(W1251(name)));
            ASSERT_FALSE(found.empty()) << b.Osis << ' ' << name;
            EXPECT_EQ(found.front(), KnownBookByOsis(b.Osis)) << b.Osis << ' ' << name;
        }
    }
    EXPECT_EQ(KnownBookByOsis("Nonesuch"), -1);
}

TEST(BookNames, AVersionsBooksAreIdentifiedByNameElseAbbreviation) {
    // The result is indexed by the version's own book number and must reach past the last one, as
    // slot 5 is read with four books set.
    const BookTable books = testing::MakeBooks({
        {1, "Бытие", "Быт"},
        {2, "Мое собственное имя", "Исх"},  // an unknown name, a known abbreviation
        {3, "Неведомая", "Нвд"},            // neither known
        {4, "Revelation", "Rev"},
    });
    const std::vector<int> ids = IdentifyVersionBooks(books);
    EXPECT_EQ(ids[1], KnownBookByOsis("Gen"));
    EXPECT_EQ(ids[2], KnownBookByOsis("Exod"));
    EXPECT_EQ(ids[3], -1);
    EXPECT_EQ(ids[4], KnownBookByOsis("Rev"));
    EXPECT_EQ(ids[5], -1);  // no such book in the version
}

// Numbers the books from 1 in list order, so the book numbers in the cases below are places in
// these lists.
BookTable Books(std::initializer_list<std::pair<const char*, const char*>> books) {
    BookTable table;
    int n = 0;
    for (const auto& [name, abbrev] : books) table.Set(++n, W1251(name), W1251(abbrev));
    return table;
}

// Known names settle the matter without a fallback to place: Левит, book 3, gives 0 against
// Genesis, Exodus and Numbers, though both tables hold three books. Place counts when names are
// unknown and the tables are equally long, so Бет, book 2 of two, finds Beth.
TEST(SameBookIn, TheSameBookOfTheBibleElseByAbbreviationNameOrPlace) {
    const BookTable russian = Books({{"Бытие", "Быт"}, {"Исход", "Исх"}, {"Левит", "Лев"}});
    const BookTable unknown = Books({{"Алеф", "Ал"}, {"Бет", "Бт"}});
    const struct {
        const char* what;
        BookTable from;
        BookTable to;
        int book;
        int expected;
    } cases[] = {
        {"the same book in English, another count", russian, Books({{"Genesis", "Gen"}, {"Exodus", "Exo"}}), 2, 2},
        {"the same book elsewhere", russian, Books({{"Исход", "Исх"}, {"Бытие", "Быт"}}), 1, 2},
        {"a name in another form", russian, Books({{"Книга Бытия", " БЫТ"}}), 1, 1},
        {"the names tell it is absent", russian, Books({{"Genesis", "Gen"}, {"Exodus", "Exo"}, {"Numbers", "Num"}}), 3,
         0},
        {"unknown names: the same abbreviation", unknown, Books({{"Иное", "Бт"}}), 2, 1},
        {"unknown names: the same name", unknown, Books({{"Гимел", "Гм"}, {"бет", "Бе"}}), 2, 2},
        {"unknown names, as many books: the same place", unknown, Books({{"Aleph", "A"}, {"Beth", "B"}}), 2, 2},
        {"unknown names, another count: none", unknown, Books({{"Aleph", "A"}}), 2, 0},
        {"a book the version did not name", russian, Books({{"Бытие", "Быт"}}), 7, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SameBookIn(c.from, c.book, c.to), c.expected) << c.what;
}

}  // namespace
}  // namespace oramiq
