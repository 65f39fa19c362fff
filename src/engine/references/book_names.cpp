/*
 * Recognises Bible books by their many spellings and finds the same book in two versions. A book's
 * identity is its position in kBooks, so reordering that table changes the identities. Index()
 * turns the table's names into normalised keys once, on first use; BookNameKey makes the same kind
 * of key from a name met in a version, and the two are compared exactly. IdentifyVersionBooks does
 * this for a whole version, and SameBookIn matches two versions by the identities, with
 * abbreviation, name and place as fallbacks.
 */
#include "engine/references/book_names.h"

#include <algorithm>
#include <array>

#include "engine/references/reference.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// Osis, Russian name and abbreviation, English name and abbreviation, other
// names, deuterocanonical.  The names the importer writes a version with are
// the first four; the other names are what texts cite the book by.
constexpr KnownBook kBooks[] = {
    {"Gen", "Бытие", "Быт", "Genesis", "Gen", "Бытия|Бытии|Бт|Ge|Gn", false},
    {"Exod", "Исход", "Исх", "Exodus", "Exod", "Исхода|Исходе|Exo|Ex", false},
    {"Lev", "Левит", "Лев", "Leviticus", "Lev", "Левита|Левите|Лв|Le|Lv", false},
    {"Num", "Числа", "Чис", "Numbers", "Num", "Чисел|Числах|Числ|Чсл|Чс|Nu|Nm|Nb", false},
    {"Deut", "Второзаконие", "Втор", "Deuteronomy", "Deut", "Второзакония|Второзаконии|Второз|Вт|Dt|De|Deu", false},
    {"Josh", "Иисус Навин", "Нав", "Joshua", "Josh", "Иисуса Навина|Навин|Навина|Иис Нав|Ис Нав|И Нав|Иисус|Jos|Jsh",
     false},
    {"Judg", "Судьи", "Суд", "Judges", "Judg", "Судей|Судьях|Сд|Jdg|Jg|Jdgs|Jud", false},
    {"Ruth", "Руфь", "Руф", "Ruth", "Ruth", "Руфи|Рф|Ru|Rth", false},
    {"1Sam", "1 Царств", "1Цар", "1 Samuel", "1Sam", "1 Самуила|1 Сам|1 Sa|1 Sm", false},
    {"2Sam", "2 Царств", "2Цар", "2 Samuel", "2Sam", "2 Самуила|2 Сам|2 Sa|2 Sm", false},
    {"1Kgs", "3 Царств", "3Цар", "1 Kings", "1Kgs", "1 Царей|1 Ki|1 Kin|1 Kg", false},
    {"2Kgs", "4 Царств", "4Цар", "2 Kings", "2Kgs", "2 Царей|2 Ki|2 Kin|2 Kg", false},
    {"1Chr", "1 Паралипоменон", "1Пар", "1 Chronicles", "1Chr", "1 Пара|1 Паралип|1 Летопись|1 Лет|1 Chron|1 Ch|1 Chro",
     false},
    {"2Chr", "2 Паралипоменон", "2Пар", "2 Chronicles", "2Chr", "2 Пара|2 Паралип|2 Летопись|2 Лет|2 Chron|2 Ch|2 Chro",
     false},
    {"Ezra", "Ездра", "Езд", "Ezra", "Ezra", "Ездры|1 Ездры|1 Езд|Ездр|Ezr", false},
    {"Neh", "Неемия", "Неем", "Nehemiah", "Neh", "Неемии|Ne", false},
    {"Esth", "Есфирь", "Есф", "Esther", "Esth", "Есфири|Эсфирь|Эсфири|Эсф|Est|Es", false},
    {"Job", "Иов", "Иов", "Job", "Job", "Иова|Jb", false},
    {"Ps", "Псалтирь", "Пс", "Psalms", "Ps",
     "Псалтири|Псалтырь|Псалтыри|Псалом|Псалма|Псалме|Псалмы|Псалмов|Псалмах|Псалтире|Псал|Псл|Psalm|Psa|Psm|Pss|"
     "Psalter",
     false},
    {"Prov", "Притчи", "Притч", "Proverbs", "Prov",
     "Притчей|Притчах|Притчи Соломона|Притчи Соломоновы|Притчей Соломоновых|Прит|Прт|Пр|Pro|Prv|Pr", false},
    {"Eccl", "Екклесиаст", "Еккл", "Ecclesiastes", "Eccl",
     "Екклезиаст|Екклесиаста|Екклезиаста|Екклесиасте|Екклезиасте|Екклес|Еккле|Екк|Эккл|Экклезиаст|Экклесиаст|Ecc|"
     "Eccles|Ec|Qoh|Qoheleth",
     false},
    {"Song", "Песнь Песней", "Песн", "Song of Solomon", "Song",
     "Песня Песней|Песни Песней|Песнь Песней Соломона|Песнь Соломона|Песн Песн|Пес|Song of Songs|Song of Sol|"
     "Canticles|Cant|SOS|Sg",
     false},
    {"Isa", "Исаия", "Иса", "Isaiah", "Isa", "Исаии|Исайя|Исайи|Ис|Isa|Is", false},
    {"Jer", "Иеремия", "Иер", "Jeremiah", "Jer", "Иеремии|Иерем|Je|Jr", false},
    {"Lam", "Плач Иеремии", "Плач", "Lamentations", "Lam", "Плаче Иеремии|Плч|La|Lamentations of Jeremiah", false},
    {"Ezek", "Иезекииль", "Иез", "Ezekiel", "Ezek", "Иезекииля|Иезек|Иезк|Eze|Ezk", false},
    {"Dan", "Даниил", "Дан", "Daniel", "Dan", "Даниила|Дн|Da|Dn", false},
    {"Hos", "Осия", "Ос", "Hosea", "Hos", "Осии|Ho", false},
    {"Joel", "Иоиль", "Иоил", "Joel", "Joel", "Иоиля|Иоль|Jl", false},
    {"Amos", "Амос", "Ам", "Amos", "Amos", "Амоса|Am", false},
    {"Obad", "Авдий", "Авд", "Obadiah", "Obad", "Авдия|Ob|Oba|Obd", false},
    {"Jonah", "Иона", "Иона", "Jonah", "Jonah", "Ионы|Ион|Jon|Jnh", false},
    {"Mic", "Михей", "Мих", "Micah", "Mic", "Михея|Mc", false},
    {"Nah", "Наум", "Наум", "Nahum", "Nah", "Наума|Na", false},
    {"Hab", "Аввакум", "Авв", "Habakkuk", "Hab", "Аввакума|Hb", false},
    {"Zeph", "Софония", "Соф", "Zephaniah", "Zeph", "Софонии|Zep|Zp", false},
    {"Hag", "Аггей", "Агг", "Haggai", "Hag", "Аггея|Hg", false},
    {"Zech", "Захария", "Зах", "Zechariah", "Zech", "Захарии|Зхр|Zec|Zc", false},
    {"Mal", "Малахия", "Мал", "Malachi", "Mal", "Малахии|Ml", false},
    {"Matt", "Матфея", "Мф", "Matthew", "Matt", "Матфей|Мт|Мтф|Матф|Мат|Mt|Mat", false},
    {"Mark", "Марка", "Мк", "Mark", "Mark", "Марк|Мр|Мар|Mk|Mrk|Mr", false},
    {"Luke", "Луки", "Лк", "Luke", "Luke", "Лука|Лук|Lk|Lu|Luk", false},
    {"John", "Иоанна", "Ин", "John", "John", "Иоанн|Иоан|Ио|Jn|Jhn|Joh|Jno", false},
    {"Acts", "Деяния", "Деян", "Acts", "Acts",
     "Деяний|Деяниях|Деяния апостолов|Деяния святых апостолов|Деян ап|Дея|Де|Ac|Act|Acts of the Apostles", false},
    {"Rom", "Римлянам", "Рим", "Romans", "Rom", "Римл|Римляном|Ro|Rm", false},
    {"1Cor", "1 Коринфянам", "1Кор", "1 Corinthians", "1Cor", "1 Коринф|1 Коринфяном|1 Co", false},
    {"2Cor", "2 Коринфянам", "2Кор", "2 Corinthians", "2Cor", "2 Коринф|2 Коринфяном|2 Co", false},
    {"Gal", "Галатам", "Гал", "Galatians", "Gal", "Галатом|Ga", false},
    {"Eph", "Ефесянам", "Еф", "Ephesians", "Eph", "Ефес|Ефесеям|Эфесянам|Эф|Ephes", false},
    {"Phil", "Филиппийцам", "Флп", "Philippians", "Phil", "Фил|Филип|Филипп|Филиппийцем|Php|Pp|Philip", false},
    {"Col", "Колоссянам", "Кол", "Colossians", "Col", "Колос|Колоссаем", false},
    {"1Thess", "1 Фессалоникийцам", "1Фес", "1 Thessalonians", "1Thess",
     "1 Фесс|1 Фессал|1 Солунянам|1 Солуняном|1 Сол|1 Thes|1 Th|1 Ths|1 Thess", false},
    {"2Thess", "2 Фессалоникийцам", "2Фес", "2 Thessalonians", "2Thess",
     "2 Фесс|2 Фессал|2 Солунянам|2 Солуняном|2 Сол|2 Thes|2 Th|2 Ths|2 Thess", false},
    {"1Tim", "1 Тимофею", "1Тим", "1 Timothy", "1Tim", "1 Ti|1 Tm", false},
    {"2Tim", "2 Тимофею", "2Тим", "2 Timothy", "2Tim", "2 Ti|2 Tm", false},
    {"Titus", "Титу", "Тит", "Titus", "Titus", "Tit", false},
    {"Phlm", "Филимону", "Флм", "Philemon", "Phlm", "Филим|Philem|Phm|Pm", false},
    {"Heb", "Евреям", "Евр", "Hebrews", "Heb", "Евреом", false},
    {"Jas", "Иакова", "Иак", "James", "Jas", "Иаков|Якова|Як|Jm|Jam", false},
    {"1Pet", "1 Петра", "1Пет", "1 Peter", "1Pet", "1 Петр|1 Пт|1 Pe|1 Pt", false},
    {"2Pet", "2 Петра", "2Пет", "2 Peter", "2Pet", "2 Петр|2 Пт|2 Pe|2 Pt", false},
    {"1John", "1 Иоанна", "1Ин", "1 John", "1John", "1 Иоан|1 Jn|1 Jo|1 Jhn|1 Joh|1 Jno", false},
    {"2John", "2 Иоанна", "2Ин", "2 John", "2John", "2 Иоан|2 Jn|2 Jo|2 Jhn|2 Joh|2 Jno", false},
    {"3John", "3 Иоанна", "3Ин", "3 John", "3John", "3 Иоан|3 Jn|3 Jo|3 Jhn|3 Joh|3 Jno", false},
    {"Jude", "Иуды", "Иуд", "Jude", "Jude", "Иуда|Jd|Jud", false},
    {"Rev", "Откровение", "Откр", "Revelation", "Rev",
     "Откровения|Откровении|Откровение Иоанна|Откровение Иоанна Богослова|Откровение святого Иоанна "
     "Богослова|Откровение св Иоанна Богослова|Отк|Апокалипсис|Апок|Re|Rv|Revelations|"
     "Revelation of John|Apocalypse|Apoc",
     false},
    // The deuterocanon, with the names of the Slavonic and Russian Bibles.
    {"Tob", "Товит", "Тов", "Tobit", "Tob", "Товита|Tb", true},
    {"Jdt", "Иудифь", "Иудф", "Judith", "Jdt", "Иудифи|Иуд|Jdth", true},
    {"EsthGr", "Есфирь (греч.)", "ЕсфГр", "Esther (Greek)", "EsthGr", "Greek Esther|GkEsth", true},
    {"AddEsth", "Дополнения к Есфири", "ДопЕсф", "Additions to Esther", "AddEsth", "Add Esth|Rest of Esther", true},
    {"Wis", "Премудрость Соломона", "Прем", "Wisdom of Solomon", "Wis",
     "Премудрость|Премудрости Соломона|Прем Сол|Премудр|Wisdom|Wisd|Ws", true},
    {"Sir", "Сирах", "Сир", "Sirach", "Sir", "Сираха|Премудрость Иисуса сына Сирахова|Ecclesiasticus|Ecclus", true},
    {"Bar", "Варух", "Вар", "Baruch", "Bar", "Варуха", true},
    {"EpJer", "Послание Иеремии", "ПослИер", "Letter of Jeremiah", "EpJer",
     "Посл Иер|Epistle of Jeremiah|Epistle of Jeremy|Ep Jer|Let Jer|LJe", true},
    {"PrAzar", "Молитва Азарии", "МолАз", "Prayer of Azariah", "PrAzar", "Pr Azar", true},
    {"Sus", "Сусанна", "Сус", "Susanna", "Sus", "Сусанны", true},
    {"Bel", "Вил и дракон", "Вил", "Bel and the Dragon", "Bel", "", true},
    {"AddDan", "Дополнения к Даниилу", "ДопДан", "Additions to Daniel", "AddDan", "Add Dan", true},
    {"1Macc", "1 Маккавейская", "1Мак", "1 Maccabees", "1Macc", "1 Макк|1 Маккав|1 Маккавейской|1 Mac|1 Ma|1 Mc", true},
    {"2Macc", "2 Маккавейская", "2Мак", "2 Maccabees", "2Macc", "2 Макк|2 Маккав|2 Маккавейской|2 Mac|2 Ma|2 Mc", true},
    {"3Macc", "3 Маккавейская", "3Мак", "3 Maccabees", "3Macc", "3 Макк|3 Маккав|3 Маккавейской|3 Mac|3 Ma|3 Mc", true},
    {"4Macc", "4 Маккавейская", "4Мак", "4 Maccabees", "4Macc", "4 Макк|4 Маккав|4 Маккавейской|4 Mac|4 Ma|4 Mc", true},
    {"1Esd", "2 Ездры", "2Езд", "1 Esdras", "1Esd", "2 Ездр|1 Esdr", true},
    {"2Esd", "3 Ездры", "3Езд", "2 Esdras", "2Esd", "3 Ездр|2 Esdr|4 Ezra", true},
    {"PrMan", "Молитва Манассии", "МолМан", "Prayer of Manasseh", "PrMan",
     "Манассии|Манас|Мол Ман|Prayer of Manasses|Pr Man", true},
    {"AddPs", "Псалом 151", "ПсДоп", "Psalm 151", "AddPs", "", true},
    {"Odes", "Оды", "Оды", "Odes", "Odes", "", true},
    {"PssSol", "Псалмы Соломона", "ПсСол", "Psalms of Solomon", "PssSol", "Pss Sol", true},
    {"1En", "1 Еноха", "1Ен", "1 Enoch", "1En", "", true},
    {"EpLao", "Послание к Лаодикийцам", "Лаод", "Laodiceans", "EpLao", "", true},
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The words of a name, upper-cased (for the ordinal in front).
std::vector<std::string> UpperWords(std::string_view name) {
    // A word is an unbroken run of name letters and digits, and whatever else comes between ends
    // it. "1-е Коринфянам" gives "1", "Е" and "КОРИНФЯНАМ", while "1Кор" stays the single word
    // "1КОР", which BookNameKey has to split itself.
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        if (IsNameLetter(c) || IsAsciiDigit(c)) {
            word += NameKeyLetter(c);
        } else if (!word.empty()) {
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            words.push_back(std::move(word));
            word.clear();
        }
    }
    // The last word has no separator after it to push it.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool HasNumberInside(std::string_view name) {
    // Starts at 1 because a digit in front is the book's ordinal: "1 Царств" passes as unnumbered,
    // "Псалом 151" does not.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (IsAsciiDigit(name[i])) return true;
    return false;
}

// The key of a name with its numbers kept: "Psalm 151" and "Psalm151" are
// PSALM151.
std::string NumberedNameKey(std::string_view name) {
    std::string key;
    for (const std::string& word : UpperWords(name)) key += word;
    return key;
}

// The look-up tables built from kBooks. One key may stand for several books: "Jud" is listed under
// both Judges and Jude, so byKey holds a list of identities, in table order. `keys` gets a record
// for each name added under a key, so the same key and identity can appear in it repeatedly, for
// instance when an abbreviation equals the Osis name.
struct KeyIndex {
    std::unordered_map<std::string, std::vector<std::int16_t>> byKey;
    std::vector<KnownBookKey> keys;
    // Names with a number inside, by NumberedNameKey: they name their book
    // only written whole.
    std::unordered_map<std::string, std::int16_t> numbered;

    void Add(std::string_view utf8Name, int identity, bool fullName = false) {
        // Converted before anything else, since the letter tests and the upper-casing work on
        // single Windows-1251 bytes, which UTF-8 Cyrillic is not.
        const std::string name = W1251(utf8Name);
        // A number inside a name ("Псалом 151") is no book number: such a
        // name would be read as a book and its chapter.
        if (HasNumberInside(name)) {
            // emplace keeps the first identity if two names come to the same numbered key.
            numbered.emplace(NumberedNameKey(name), static_cast<std::int16_t>(identity));
            return;
        }
        const std::string key = BookNameKey(name);
        // A name without usable letters would otherwise be filed under the empty key.
        if (key.empty()) return;
        std::vector<std::int16_t>& ids = byKey[key];
        // Several names of one book often share a key, as "Gen" does as abbreviation and as Osis
        // name; its identity is listed once, so that a list longer than one means different books.
        if (std::find(ids.begin(), ids.end(), identity) == ids.end())
            ids.push_back(static_cast<std::int16_t>(identity));
        // Reached even when the identity was already listed, so a key can be recorded both as a
        // full name and as an abbreviation ("Иов" is both).
        keys.push_back({key, static_cast<std::int16_t>(identity), fullName});
    }
};

const KeyIndex& Index() {
    // A function-local static is initialised once, on the first call, even with several threads.
    // It is const afterwards, so the spans handed out by KnownBooksByKey and KnownBookKeys stay
    // valid while the program runs.
    static const KeyIndex index = [] {
        KeyIndex built;
        // Going through the table in order puts the earlier book first under a shared key, and
        // IdentifyVersionBooks takes that first one.
        for (std::size_t i = 0; i < std::size(kBooks); ++i) {
            const KnownBook& b = kBooks[i];
            const int id = static_cast<int>(i);
            built.Add(b.RussianName, id, true);
            built.Add(b.RussianAbbrev, id);
            built.Add(b.EnglishName, id, true);
            built.Add(b.EnglishAbbrev, id);
            built.Add(b.Osis, id);
            std::string_view rest = b.OtherNames;
            // Cuts the other names at the bars. For the last name `bar` is npos, so substr takes
            // all that is left and `rest` becomes empty, which ends the loop; an empty list adds
            // nothing.
            while (!rest.empty()) {
                const std::size_t bar = rest.find('|');
                built.Add(rest.substr(0, bar), id);
                rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
            }
        }
        return built;
    }();
    return index;
}

}  // namespace

char NameKeyLetter(char c) {
    const char upper = AnsiUpperChar(c);
    // Folds Ё (0xA8) to Е (0xC5), since texts write either: "Четвёртая" then equals the
    // "ЧЕТВЕРТАЯ" of the ordinal words. Names in the table and names from a version both pass
    // through here, so the two sides stay comparable.
    return upper == '\xA8' ? '\xC5' : upper;
}

std::span<const KnownBook> KnownBooks() { return kBooks; }

// The comparison is exact, case included: "Gen" gives 0, "gen" gives -1. The result is an index
// into KnownBooks().
int KnownBookByOsis(std::string_view osis) {
    for (std::size_t i = 0; i < std::size(kBooks); ++i)
        if (kBooks[i].Osis == osis) return static_cast<int>(i);
    return -1;
}

// Expects a word already folded by NameKeyLetter, in Windows-1251; "first" in lower case is not
// found. Gives 1 to 4, or 0 for a word that is no ordinal, so a caller can test the value
// directly.
int OrdinalWordValue(std::string_view w) {
    static const struct {
        const char* utf8;
        int value;
    } kWords[] = {
        {"1", 1},         {"2", 2},         {"3", 3},         {"4", 4},      {"I", 1},        {"II", 2},
        {"III", 3},       {"IV", 4},        {"І", 1},         {"ІІ", 2},     {"ІІІ", 3},  // Cyrillic І, as Ukrainian texts and some typists write it
        {"ПЕРВОЕ", 1},    {"ПЕРВАЯ", 1},    {"ПЕРВОГО", 1},   {"ПЕРВОЙ", 1}, {"ВТОРОЕ", 2},   {"ВТОРАЯ", 2},
        {"ВТОРОГО", 2},   {"ВТОРОЙ", 2},    {"ТРЕТЬЕ", 3},    {"ТРЕТЬЯ", 3}, {"ТРЕТЬЕГО", 3}, {"ТРЕТЬЕЙ", 3},
        {"ЧЕТВЕРТАЯ", 4}, {"ЧЕТВЕРТОЙ", 4}, {"ЧЕТВЕРТОЕ", 4}, {"FIRST", 1},  {"SECOND", 2},   {"THIRD", 3},
        {"FOURTH", 4},    {"1ST", 1},       {"2ND", 2},       {"3RD", 3},    {"4TH", 4},
    };
    // The words above are UTF-8 literals, converted once here so that later look-ups compare
    // Windows-1251 with Windows-1251.
    static const std::unordered_map<std::string, int> table = [] {
        std::unordered_map<std::string, int> m;
        for (const auto& w8 : kWords) m.emplace(W1251(w8.utf8), w8.value);
        return m;
    }();
    const auto it = table.find(std::string(w));
    return it == table.end() ? 0 : it->second;
}

// Brings the ways of writing a name to one key: an ordinal digit, if there is one, then the
// letters of the remaining words run together. "1Кор", "1 Кор", "1-е Кор" and "Первое Кор" all
// give "1КОР", and "2nd Kings" gives "2KINGS". Other digits are dropped, which is why names such
// as "Psalm 151" are kept apart under NumberedNameKey.
std::string BookNameKey(std::string_view name) {
    std::vector<std::string> words = UpperWords(name);
    std::string key;
    std::size_t first = 0;
    if (!words.empty()) {
        // "1Кор": a leading digit glued to the letters ("2nd Kings" is an
        // ordinal word of its own).
        std::string& w = words[0];
        // For "1КОР" the digit goes into the key and "КОР" stays as the first word, to be added by
        // the loop below. "2ND" followed by another word is left to the next branch, or its "ND"
        // would end up in the key. The test for a second digit keeps numbers such as "12" from
        // being split.
        if (w.size() > 1 && w[0] >= '1' && w[0] <= '9' && !IsAsciiDigit(w[1]) &&
            !(words.size() > 1 && OrdinalWordValue(w) != 0)) {
            key += w[0];
            w.erase(0, 1);
        } else if (words.size() > 1) {
            // "1-е", "1-я": the digit and its ending are two words.
            int value = OrdinalWordValue(w);
            // "1-е Коринфянам" has three words, so "Е" is skipped along with the "1". With just
            // two words the second is kept even if it looks like an ending, because nothing else
            // would be left as the name.
            if (value != 0 && words.size() > 2 && IsAsciiDigit(w[0])) {
                static const std::string kEndings[] = {W1251("Е"),  W1251("Я"),  W1251("ОЕ"),  W1251("АЯ"),
                                                       W1251("ОЙ"), W1251("ГО"), W1251("ОГО"), "ST",
                                                       "ND",        "RD",        "TH"};
                if (std::find(std::begin(kEndings), std::end(kEndings), words[1]) != std::end(kEndings)) first = 1;
            }
            if (value != 0) {
                // One character is enough, as the ordinal words go no higher than 4.
                key += static_cast<char>('0' + value);
                // Added to the 1 that a skipped ending may have set, so "1", "Е" leaves `first` at
                // 2, on the name itself.
                first += 1;
            }
        }
    }
    for (std::size_t i = first; i < words.size(); ++i)
        for (char c : words[i])
            if (!IsAsciiDigit(c)) key += c;
    // An ordinal with no name behind it, as in "1 2", names no book, so it gets the empty key that
    // stands for none.
    if (key.size() == 1 && IsAsciiDigit(key[0])) return {};
    return key;
}

// Takes a key made by BookNameKey, not a raw name. The span is empty for an unknown key and holds
// several identities for an ambiguous one; it refers to the shared index and copies nothing.
std::span<const std::int16_t> KnownBooksByKey(std::string_view key) {
    const KeyIndex& index = Index();
    const auto it = index.byKey.find(std::string(key));
    if (it == index.byKey.end()) return {};
    return it->second;
}

std::span<const KnownBookKey> KnownBookKeys() { return Index().keys; }

std::vector<int> IdentifyVersionBooks(const BookTable& books) {
    // Indexed directly by book number, hence the extra slot; -1 stays where neither the name nor
    // the abbreviation is known.
    std::vector<int> identities(BookTable::kSlots + 1, -1);
    for (int n : books.Books()) {
        for (const std::string* text : {&books.Entry(n).Name, &books.Entry(n).Abbrev}) {
            // "Psalm 151" is the added psalm, not the psalter its key
            // without the number would name.
            if (HasNumberInside(*text)) {
                const auto it = Index().numbered.find(NumberedNameKey(*text));
                // An unknown numbered name says nothing about the book, so its abbreviation is
                // tried next.
                if (it == Index().numbered.end()) continue;
                identities[static_cast<std::size_t>(n)] = it->second;
                break;
            }
            const auto known = KnownBooksByKey(BookNameKey(*text));
            if (!known.empty()) {
                // The full name is tried before the abbreviation because it is less often
                // ambiguous. If the abbreviation "Jud" alone has to decide, the earlier table
                // entry wins, which is Judges.
                identities[static_cast<std::size_t>(n)] = known.front();
                break;
            }
        }
    }
    return identities;
}

// Finds the book of `to` that corresponds to `book` in `from`, from the surest evidence to the
// weakest: the known identity, the abbreviation, the name, and last the number. Gives 0 when none
// fits or `from` lacks the book. Both versions are identified afresh on each call, which a caller
// looping over many books should bear in mind.
int SameBookIn(const BookTable& from, int book, const BookTable& to) {
    if (!from.Has(book)) return 0;
    const int identity = IdentifyVersionBooks(from)[static_cast<std::size_t>(book)];
    const std::vector<int> identities = IdentifyVersionBooks(to);
    const auto identityOf = [&](int n) { return identities[static_cast<std::size_t>(n)]; };
    if (identity >= 0)
        for (int n : to.Books())
            if (identityOf(n) == identity) return n;
    // A book the names do not tell: by its own abbreviation or name, or by
    // its place; never one known to be another book.
    const auto other = [&](int n) { return identity >= 0 && identityOf(n) >= 0 && identityOf(n) != identity; };
    // Once a known identity has found no partner above, `other` rules out each book of `to` that
    // has an identity, and just the unidentified ones remain as candidates. If the book itself is
    // unidentified, `other` rules out nothing.
    const BookEntry& entry = from.Entry(book);
    const auto same = [](std::string_view a, std::string_view b) {
        return !a.empty() && AnsiUppercase(StripSpaces(a)) == AnsiUppercase(StripSpaces(b));
    };
    // The abbreviations of the whole version are tried before any name, so an equal abbreviation
    // further on beats an equal name nearer the start. An empty abbreviation or name matches
    // nothing, or two books lacking one would pass for the same.
    for (int n : to.Books())
        if (same(entry.Abbrev, to.Entry(n).Abbrev) && !other(n)) return n;
    for (int n : to.Books())
        if (same(entry.Name, to.Entry(n).Name) && !other(n)) return n;
    // The number is trusted just when both versions have equally many books; with 66 against 77,
    // an added book may have shifted the ones after it.
    if (from.BookCount() == to.BookCount() && to.Has(book) && !other(book)) return book;
    return 0;
}

}  // namespace oramiq
