/*
 * Checks that the names and abbreviations given to a module's books can be typed back as
 * references. Lists of OSIS ids in several orders go through NameBooks, and the outcome is turned
 * into a BookTable, in which the abbreviations are looked up again. Order matters throughout,
 * because a lookup can stop at an earlier book whose name begins with the same letters; an
 * abbreviation caught that way is lengthened until it finds its own book. Book numbers count from
 * 1 and follow the position in the list.
 */
#include "import/book_names.h"

#include <gtest/gtest.h>

#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// Book orders of SWORD versifications, by OSIS id.
const std::vector<std::string> kProtestant = {
    "Gen",   "Exod", "Lev",  "Num",  "Deut", "Josh", "Judg",  "Ruth",   "1Sam",   "2Sam",  "1Kgs",
    "2Kgs",  "1Chr", "2Chr", "Ezra", "Neh",  "Esth", "Job",   "Ps",     "Prov",   "Eccl",  "Song",
    "Isa",   "Jer",  "Lam",  "Ezek", "Dan",  "Hos",  "Joel",  "Amos",   "Obad",   "Jonah", "Mic",
    "Nah",   "Hab",  "Zeph", "Hag",  "Zech", "Mal",  "Matt",  "Mark",   "Luke",   "John",  "Acts",
    "Rom",   "1Cor", "2Cor", "Gal",  "Eph",  "Phil", "Col",   "1Thess", "2Thess", "1Tim",  "2Tim",
    "Titus", "Phlm", "Heb",  "Jas",  "1Pet", "2Pet", "1John", "2John",  "3John",  "Jude",  "Rev"};

std::vector<std::string> Nrsva() {  // the protestant books with the deuterocanon after Malachi
    // The first 39 entries run from Gen to Mal. The same offset is used below to append Matt to
    // Rev, so a book added to kProtestant before Matt must change both.
    std::vector<std::string> order(kProtestant.begin(), kProtestant.begin() + 39);
    for (const char* b : {"Tob", "Jdt", "EsthGr", "Wis", "Sir", "Bar", "PrAzar", "Sus", "Bel", "1Macc", "2Macc", "1Esd",
                          "PrMan", "AddPs", "3Macc", "2Esd", "4Macc"})
        order.push_back(b);
    order.insert(order.end(), kProtestant.begin() + 39, kProtestant.end());
    return order;
}

std::vector<std::string> Synodal() {  // the Russian order: deuterocanon within, catholic epistles after Acts
    return {"Gen",   "Exod",  "Lev",   "Num",   "Deut", "Josh", "Judg", "Ruth",  "1Sam", "2Sam", "1Kgs",   "2Kgs",
            "1Chr",  "2Chr",  "PrMan", "Ezra",  "Neh",  "1Esd", "Tob",  "Jdt",   "Esth", "Job",  "Ps",     "Prov",
            "Eccl",  "Song",  "Wis",   "Sir",   "Isa",  "Jer",  "Lam",  "EpJer", "Bar",  "Ezek", "Dan",    "Hos",
            "Joel",  "Amos",  "Obad",  "Jonah", "Mic",  "Nah",  "Hab",  "Zeph",  "Hag",  "Zech", "Mal",    "1Macc",
            "2Macc", "3Macc", "2Esd",  "Matt",  "Mark", "Luke", "John", "Acts",  "Jas",  "1Pet", "2Pet",   "1John",
            "2John", "3John", "Jude",  "Rom",   "1Cor", "2Cor", "Gal",  "Eph",   "Phil", "Col",  "1Thess", "2Thess",
            "1Tim",  "2Tim",  "Titus", "Phlm",  "Heb",  "Rev"};
}

std::vector<ModuleBook> Books(const std::vector<std::string>& order) {
    std::vector<ModuleBook> books;
    // The suffix sets module names apart from the built-in ones, so a name taken from the module
    // by mistake would show up in a comparison.
    for (const std::string& osis : order) books.push_back({osis, osis + " (module)"});
    return books;
}

std::string Utf8(const std::string& windows1251) { return Windows1251ToUtf8(windows1251); }

// Every canonical reference of every book resolves back to it.
void ExpectAllResolve(const BookNames& names) {
    const BookTable table = MakeBookTable(names.Books);
    for (std::size_t i = 0; i < names.Books.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string& abbrev = names.Books[i].Abbrev;
        // Goes the way of a typed reference: the abbreviation is put into a passage such as "Gen
        // 1:1", the book text is split off again and looked up. Getting a different number means
        // that an earlier book answers to the abbreviation, or that the splitting cut it short.
        EXPECT_EQ(FindBook(table, SplitReference(CanonicalReference(abbrev, 1, 1, 1)).BookText), n) << Utf8(abbrev);
        EXPECT_TRUE(ReferenceResolvesBack(table, n)) << Utf8(abbrev);
    }
    // NameBooks must also agree in its own report that no book was left without a usable
    // abbreviation.
    EXPECT_TRUE(names.Unresolved.empty());
}

TEST(BookNames, BuiltInTablesNeedNoRepairInTheProtestantOrder) {
    for (NameScheme scheme : {NameScheme::Russian, NameScheme::English}) {
        ReplacementLog log;
        const BookNames names = NameBooks(Books(kProtestant), scheme, log);
        ExpectAllResolve(names);
        EXPECT_TRUE(names.Lengthened.empty()) << NameSchemeKey(scheme);
        EXPECT_TRUE(names.NamedFromModule.empty());
        // A total of zero shows that no character had to be replaced in naming the books.
        EXPECT_EQ(log.Total(), 0u);
    }
}

TEST(BookNames, RussianNamesAndAbbreviations) {
    ReplacementLog log;
    const BookNames names = NameBooks(Books(kProtestant), NameScheme::Russian, log);
    ASSERT_EQ(names.Books.size(), 66u);
    const struct {
        int book;
        const char* name;
        const char* abbrev;
    } cases[] =
        {
            {1, "Бытие", "Быт"},      {2, "Исход", "Исх"},    {6, "Иисус Навин", "Нав"},
            {11, "3 Царств", "3Цар"}, {19, "Псалтирь", "Пс"}, {22, "Песнь Песней", "Песн"},
            {23, "Исаия", "Иса"},  // Исход's name begins with "Ис": the traditional "Ис" would find Исход
            {40, "Матфея", "Мф"},     {43, "Иоанна", "Ин"},   {46, "1 Коринфянам", "1Кор"},
            {62, "1 Иоанна", "1Ин"},  {65, "Иуды", "Иуд"},    {66, "Откровение", "Откр"},
        };
    for (const auto& c : cases) {
        // Books count from 1 but the vector from 0, so book 66 is read at index 65.
        EXPECT_EQ(Utf8(names.Books[static_cast<std::size_t>(c.book - 1)].Name), c.name);
        EXPECT_EQ(Utf8(names.Books[static_cast<std::size_t>(c.book - 1)].Abbrev), c.abbrev);
    }
}

TEST(BookNames, TheCheckLengthensAnAbbreviationAnEarlierNameBegins) {
    // Judith comes before Jude in every order with the deuterocanon, and
    // "Иуд" is the beginning of its name.
    ReplacementLog log;
    const BookNames ru = NameBooks(Books(Nrsva()), NameScheme::Russian, log);
    ExpectAllResolve(ru);
    // In this order Judith is book 41 and Jude book 82, so a search for "Иуд" stops at Judith. One
    // more letter settles it, since "Иуды" no longer begins her name.
    ASSERT_EQ(ru.Lengthened.size(), 1u);
    EXPECT_EQ(Utf8(ru.Books[static_cast<std::size_t>(ru.Lengthened[0].Book - 1)].Name), "Иуды");
    EXPECT_EQ(Utf8(ru.Lengthened[0].From), "Иуд");
    EXPECT_EQ(Utf8(ru.Lengthened[0].To), "Иуды");

    const BookNames en = NameBooks(Books(Nrsva()), NameScheme::English, log);
    ExpectAllResolve(en);
    EXPECT_TRUE(en.Lengthened.empty());

    // Here Jude stands before Romans but still after Judith. Only the lookup is checked for this
    // order, not which abbreviations were lengthened.
    const BookNames synodal = NameBooks(Books(Synodal()), NameScheme::Russian, log);
    ExpectAllResolve(synodal);
}

TEST(BookNames, TheTraditionalIsaiahAbbreviationWouldNotResolve) {
    const std::vector<BookNaming> books = {{W1251("Бытие"), W1251("Быт")},
                                           {W1251("Исход"), W1251("Исх")},
                                           {W1251("Исаия"), W1251("Ис")}};
    EXPECT_EQ(BooksNotResolvingBack(books), std::vector<int>{3});
    // Being the exact abbreviation of book 3 does not help: book 2 comes earlier and its name
    // begins with the same letters.
    EXPECT_EQ(FindBook(MakeBookTable(books), W1251("Ис")), 2);
}

TEST(BookNames, AbbreviationsThatBreakTheReferenceAreCaught) {
    const struct {
        const char* abbrev;
        bool resolves;
    } cases[] = {
        {"Abc", true},   {"1Abc", true},  {"A1bc", false},  // a digit after the first character ends the book
        {"Ab:c", false}, {"Ab,c", false}, {"Ab-c", false},  // a verse separator or a dash splits it
        {"0Ab", false},                                     // 0 is no book number
        {"Ab c", false},                                    // no blanks either
        {"", false},                                        // an empty abbreviation has no book text
    };
    for (const auto& c : cases) {
        // With a single book there is no other to clash with, and "Zzz" begins with none of the
        // abbreviations that are not empty. The outcome therefore depends on whether the
        // abbreviation survives the splitting of a reference.
        const std::vector<BookNaming> books = {{"Zzz", c.abbrev}};
        EXPECT_EQ(BooksNotResolvingBack(books).empty(), c.resolves) << c.abbrev;
    }
}

TEST(BookNames, ModuleNamesWithDerivedAbbreviations) {
    const std::vector<ModuleBook> books = {
        {"Judg", "Judges"}, {"1Sam", "I Samuel"},        {"2Sam", "II Samuel"},
        {"Jdt", "Judith"},  {"Phil", "Philippians"},     {"Phlm", "Philemon"},
        {"Jude", "Jude"},   {"Song", "Song of Solomon"}, {"Rev", "Revelation of John"}};
    ReplacementLog log;
    const BookNames names = NameBooks(books, NameScheme::Module, log);
    ExpectAllResolve(names);
    std::vector<std::string> abbrevs;
    for (const BookNaming& b : names.Books) abbrevs.push_back(b.Abbrev);
    // Judges takes "Jud", so Judith grows to "Judi" and Jude to "Jude". Philippians takes "Phi";
    // for Philemon "Phil" would still find Philippians, which leads to "Phile". These are the
    // three lengthened books counted below.
    EXPECT_EQ(abbrevs, (std::vector<std::string>{"Jud", "1Sam", "2Sam", "Judi", "Phi", "Phile", "Jude", "Son", "Rev"}));
    // The displayed name keeps its Roman numeral; only the abbreviation turns it into a digit.
    EXPECT_EQ(names.Books[1].Name, "I Samuel");
    EXPECT_EQ(names.Lengthened.size(), 3u);
}

TEST(BookNames, BooksTheTableLacksKeepTheModuleName) {
    const std::vector<ModuleBook> books = {{"Gen", "Genesis"}, {"XBook", "Liber, Novus"}, {"Rev", "Revelation"}};
    ReplacementLog log;
    const BookNames names = NameBooks(books, NameScheme::Russian, log);
    // The list holds book numbers, not indexes: XBook is the second book.
    EXPECT_EQ(names.NamedFromModule, std::vector<int>{2});
    EXPECT_EQ(names.Books[1].Name, "Liber Novus");  // a comma would end the name in the book line
    EXPECT_EQ(names.Books[1].Abbrev, "Lib");
    ExpectAllResolve(names);
}

TEST(BookNames, ABookThatCannotBeTold) {
    const std::vector<ModuleBook> books = {{"A", "Same"}, {"B", "Same"}};
    ReplacementLog log;
    const BookNames names = NameBooks(books, NameScheme::Module, log);
    // The second book has the same name as the first, so whatever beginning of it is tried, even
    // the whole word, finds book 1. Lengthening cannot help, and the number is reported instead.
    EXPECT_EQ(names.Unresolved, std::vector<int>{2});
}

TEST(BookNames, AbbreviationLetters) {
    const struct {
        const char* name;
        const char* letters;
        const char* derived;
    } cases[] = {
        {"Genesis", "Genesis", "Gen"},
        {"I Samuel", "1Samuel", "1Sam"},
        {"III John", "3John", "3Joh"},
        {"IV Maccabees", "4Maccabees", "4Mac"},
        {"Isaiah", "Isaiah", "Isa"},
        {"1 Коринфянам", "1Коринфянам", "1Кор"},
        {"Song of Solomon", "SongofSolomon", "Son"},
        {"Esther (Greek)", "EstherGreek", "Est"},
        {"Ab", "Ab", "Ab"},
    };
    for (const auto& c : cases) {
        // Blanks and brackets are dropped and a separate Roman numeral in front becomes a digit.
        // The derived form then keeps that digit and up to three letters: "III John" gives "3John"
        // and then "3Joh". The "I" of Isaiah is part of a word and stays a letter.
        EXPECT_EQ(Utf8(AbbreviationLetters(W1251(c.name))), c.letters) << c.name;
        EXPECT_EQ(Utf8(DeriveAbbreviation(W1251(c.name))), c.derived) << c.name;
    }
}

TEST(BookNames, SchemeKeys) {
    EXPECT_EQ(ParseNameScheme("ru"), NameScheme::Russian);
    EXPECT_EQ(ParseNameScheme("en"), NameScheme::English);
    EXPECT_EQ(ParseNameScheme("module"), NameScheme::Module);
    // Case counts in the keys, so "RU" names no scheme.
    EXPECT_FALSE(ParseNameScheme("RU"));
    for (NameScheme s : {NameScheme::Russian, NameScheme::English, NameScheme::Module})
        EXPECT_EQ(ParseNameScheme(NameSchemeKey(s)), s);
}

TEST(BookNames, TablesCoverTheSameBooks) {
    const auto ru = BuiltInBookNames(NameScheme::Russian);
    const auto en = BuiltInBookNames(NameScheme::English);
    ASSERT_EQ(ru.size(), en.size());
    // Together with the equal sizes, finding the Russian table's ids in the English one shows that
    // the two cover the same books, as long as no id is repeated.
    for (const BuiltInBookName& b : ru) EXPECT_NE(FindBuiltInBookName(NameScheme::English, b.Osis), nullptr) << b.Osis;
    for (const std::string& osis : kProtestant) EXPECT_NE(FindBuiltInBookName(NameScheme::Russian, osis), nullptr);
}

}  // namespace
}  // namespace oramiq
