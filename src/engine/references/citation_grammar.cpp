#include "engine/references/citation_grammar.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/references/book_names.h"
#include "engine/references/number_words.h"
#include "texts/windows1251.h"

namespace oramiq::citations {
namespace {

const WordList& ChapterWords() {
    static const WordList list{"ГЛ", "ГЛАВА", "ГЛАВЫ", "ГЛАВЕ", "ГЛАВУ", "ГЛАВАХ", "CHAPTER", "CHAPTERS", "CH", "CHAP"};
    return list;
}

const WordList& VerseWords() {
    static const WordList list{"СТ",     "СТТ",   "СТИХ",   "СТИХИ", "СТИХА", "СТИХОВ", "СТИХЕ",
                               "СТИХАХ", "VERSE", "VERSES", "VV",    "V",     "VS",     "VER"};
    return list;
}

// The number of a liturgical reading, which stands before its chapter: "Мк.,
// 71 зач., XVI, 9–20".
const WordList& ReadingWords() {
    static const WordList list{"ЗАЧ", "ЗАЧАЛО", "ЗАЧАЛА"};
    return list;
}

// Words that join numbers of one citation: "Еф. 2, 8 и 9", "Matt 5:3 and 5:10".
const WordList& JoinWords() {
    static const WordList list{"И", "AND"};
    return list;
}

// A chapter or a psalm named in prose, before its book: "в 3-й главе
// Евангелия от Иоанна", "главу V Деяний", "в 50-м псалме".
const WordList& ChapterCaseWords() {
    static const WordList list{"ГЛАВА",  "ГЛАВЫ",   "ГЛАВЕ",  "ГЛАВУ",   "ГЛАВОЙ",  "ГЛАВ",
                               "ГЛАВАМ", "ГЛАВАМИ", "ГЛАВАХ", "CHAPTER", "CHAPTERS"};
    return list;
}

const WordList& PsalmWords() {
    static const WordList list{"ПСАЛОМ", "ПСАЛМА",  "ПСАЛМУ",  "ПСАЛМЕ", "ПСАЛМОМ",
                               "ПСАЛМЫ", "ПСАЛМОВ", "ПСАЛМАХ", "PSALM",  "PSALMS"};
    return list;
}

// Words between a chapter named in prose and its book's name: "главе книги
// Бытия", "главах Евангелия от Матфея", "chapter of the Gospel of John".
const WordList& BookPhraseWords() {
    static const WordList list{"КНИГИ",     "КНИГЕ",    "КНИГА",    "КНИГУ",    "ЕВАНГЕЛИЯ", "ЕВАНГЕЛИИ",
                               "ЕВАНГЕЛИЕ", "ОТ",       "ПОСЛАНИЯ", "ПОСЛАНИИ", "ПОСЛАНИЕ",  "К",
                               "КО",        "АПОСТОЛА", "СВЯТОГО",  "СВ",       "АП",        "ПРОРОКА",
                               "ПАВЛА",     "OF",       "THE",      "BOOK",     "GOSPEL",    "ACCORDING",
                               "TO",        "LETTER",   "EPISTLE",  "ST",       "SAINT",     "PAUL"};
    return list;
}

// The ending of a chapter's number written with digits: "3-й", "50-м", "3rd".
const WordList& NumberEndings() {
    static const WordList list{"Й", "М", "Я", "Ю", "Е", "ОЙ", "ЕЙ", "ГО", "ОГО", "ЕМ", "ОМ", "ST", "ND", "RD", "TH"};
    return list;
}

// Words that may stand between a book number and the book's name: "Первое
// послание святого апостола Павла к Коринфянам", "First Epistle of Paul to
// the Corinthians", "2-я книга Царств".
const WordList& NameFillers() {
    static const WordList list{"ПОСЛАНИЕ", "ПОСЛАНИЯ",  "ПОСЛ",    "КНИГА",  "КНИГИ",    "КНИГЕ",  "КН",
                               "К",        "КО",        "СВЯТОГО", "СВ",     "АПОСТОЛА", "АП",     "ПАВЛА",
                               "СОБОРНОЕ", "ЕВАНГЕЛИЕ", "EPISTLE", "LETTER", "BOOK",     "OF",     "THE",
                               "TO",       "PAUL",      "ST",      "SAINT",  "APOSTLE",  "GENERAL"};
    return list;
}

// Words of a long title after the book's name: "Первое послание к
// Коринфянам святого апостола Павла, глава 13".
const WordList& TitleTails() {
    static const WordList list{"СВЯТОГО", "СВ", "АПОСТОЛА", "АП",    "ПАВЛА", "ПЕТРА",   "БОГОСЛОВА",
                               "ПРОРОКА", "OF", "ST",       "SAINT", "PAUL",  "APOSTLE", "THE"};
    return list;
}

// Words that point to a further passage inside a list: "Мф 5:3; ср.: 5:10".
const WordList& PointerWords() {
    static const WordList list{"СР", "СМ", "CF", "SEE", "COMP"};
    return list;
}

// Words of a note that gives a chapter's number in another numbering:
// "Psalm 32 (Greek numbering: Psalm 31)", "Пс 50 (по еврейской нумерации 51)".
const WordList& NumberingNoteWords() {
    static const WordList list{"GREEK",       "HEBREW",     "LXX",       "SEPTUAGINT", "VULGATE",
                               "MASORETIC",   "MT",         "NUMBERING", "ENGLISH",    "KJV",
                               "IN",          "THE",        "ПО",        "В",          "ГРЕЧ",
                               "ГРЕЧЕСКОЙ",   "ГРЕЧЕСКОМУ", "ЕВР",       "ЕВРЕЙСКОЙ",  "ЕВРЕЙСКОМУ",
                               "СИНОДАЛЬНОЙ", "НУМЕРАЦИИ",  "НУМЕРАЦИЯ", "СЧЕТУ",      "СЧЕТ"};
    return list;
}

// Short English words that are also book abbreviations.
bool IsEnglishWord(std::string_view key) {
    static const WordList list{"IS", "AM", "EX", "HO", "NA", "NE", "ES", "DE", "LE", "RE", "JO", "SO", "BE"};
    return list.Has(key);
}

// The ending of a numeral written with digits: "1-е", "2-я", "1st".
const WordList& OrdinalEndings() {
    static const WordList list{"Е", "Я", "ОЕ", "АЯ", "ОЙ", "ГО", "ОГО", "ST", "ND", "RD", "TH"};
    return list;
}

}  // namespace

// After a verse: a half-verse letter ("16а", "16b"), "f", "ff", "и сл.".
void Grammar::SkipVerseSuffix(std::size_t& p, Item& item) const {
    std::size_t e = p;
    const bool letters = IsLetter(At(p));
    const std::string word = ShortWord(p, 2, e);
    if (letters) {
        if (word == "FF") {
            item.ToEnd = true;
            p = e;
            if (At(p) == '.') ++p;
        } else if (word == "F") {
            item.V2 = std::max(item.V2, item.V1 + 1);
            p = e;
            if (At(p) == '.') ++p;
        } else if (e - p == 1 && (word == "A" || word == "B" || word == "C" || word == W1251("А") ||
                                  word == W1251("Б") || word == W1251("В"))) {
            p = e;
        }
        return;
    }
    std::size_t q = p;
    SkipBlanks(q);
    std::size_t w = q;
    if (ShortWord(q, 1, w) != W1251("И")) return;
    std::size_t s = w;
    SkipBlanks(s);
    std::size_t se = s;
    const std::string next = ShortWord(s, 5, se);
    if (next == W1251("СЛ") || next == W1251("СЛЕД") || next == W1251("ДАЛЕЕ")) {
        // «и след.» points to the verse alone; «и сл.», «и далее» to
        // the rest of the chapter.
        item.ToEnd = next != W1251("СЛЕД");
        p = se;
        if (At(p) == '.') ++p;
    }
}

// The separator of a range's second chapter, as the first one was written.
bool Grammar::ChapterVerseSeparator(std::size_t& p, char sep) const {
    if (sep == ':' && At(p) == ':') {
        ++p;
        return true;
    }
    if (sep == '.' && At(p) == '.') {
        std::size_t q = p + 1;
        SkipBlanks(q);
        if (IsDigit(At(q))) {
            p = q;
            return true;
        }
    }
    return false;
}

// A second chapter's (':' V) after a range dash.
void Grammar::Range(std::size_t& p, Item& item, char sep) const {
    std::size_t u = p;
    SkipBlanks(u);
    // A question mark or the undefined byte where a dash was lost
    // between two numbers: "Лк. 15, 11?32".
    const bool lostDash = u == p && (At(u) == '?' || At(u) == '\x98') && IsDigit(At(u + 1));
    if (!IsDash(At(u)) && !lostDash) return;
    ++u;
    SkipBlanks(u);
    // The book again at the far end: "Мф. 26:36 – Мф. 27:66".
    const bool repeated = item.Verses && SkipRepeatedBook(u);
    if (item.Verses) SkipWord(u, VerseWords());
    int n = 0;
    if (!Number(u, n)) return;
    std::size_t w = u;
    int m = 0;
    if (repeated && !(ChapterVerseSeparator(w, sep) && Number(w, m))) return;
    w = u;
    // Comma style across chapters: "Деян. 2, 1–3, 8" (a list of verses
    // is written with periods there: "Рим. 12, 1. 2").
    std::size_t c = u;
    bool commaChapter = false;
    if (item.Verses && sep == ',' && At(c) == ',' && n > item.C1 && n <= item.C1 + 3) {
        ++c;
        SkipBlanks(c);
        commaChapter = Number(c, m) && !IsLetter(At(c)) && At(c) != ':';
    }
    if (commaChapter) {
        item.C2 = n;
        item.V2 = m;
        p = c;
    } else if (ChapterVerseSeparator(w, item.Verses ? sep : ':') && Number(w, m)) {
        if (!item.Verses) item.V1 = 1;
        item.Verses = true;
        item.C2 = n;
        item.V2 = m;
        p = w;
    } else if (!item.Verses && n < item.C1 && !IsDash(At(u))) {
        // A hyphen between chapter and verse, which no range reads:
        // "Иоанна 14-6".
        item = Item{item.C1, n, item.C1, n, true, false};
        p = u;
    } else {
        if (item.Verses)
            item.V2 = n;
        else
            item.C2 = n;
        p = u;
    }
    if (item.Verses) SkipVerseSuffix(p, item);
}

// The name of the citation's book at u, which a range's far end repeats;
// u moves past it.
bool Grammar::SkipRepeatedBook(std::size_t& u) const {
    if (current_ == nullptr) return false;
    std::size_t s = u;
    std::string key;
    if (At(s) >= '1' && At(s) <= '4' && !IsDigit(At(s + 1))) {
        key += At(s++);
        while (At(s) == ' ' || At(s) == '\xA0') ++s;
    }
    for (int words = 0; words < 3 && IsLetter(At(s)); ++words) {
        const std::size_t e = WordEnd(s);
        AppendWordKey(key, text_.substr(s, e - s));
        if (const CitationReader::Candidates* c = r_.Find(key)) {
            for (std::uint8_t book : c->Books)
                if (std::find(current_->Books.begin(), current_->Books.end(), book) != current_->Books.end()) {
                    std::size_t q = e;
                    if (At(q) == '.') ++q;
                    SkipBlanks(q);
                    if (!IsDigit(At(q))) return false;
                    u = q;
                    return true;
                }
        }
        s = e;
        if (At(s) == '.') ++s;
        while (At(s) == ' ' || At(s) == '\xA0') ++s;
    }
    return false;
}

// A verse after the chapter and one blank, where nothing else reads the
// second number: "Иер 31 31", "Ps 119 105".  Not before a word in small
// letters, a third number or another book.
bool Grammar::BlankVerse(std::size_t p, std::size_t& end, int& verse) const {
    if (At(p) != ' ' && At(p) != '\xA0') return false;
    std::size_t u = p + 1;
    const std::size_t start = u;
    if (!Number(u, verse) || StartsBook(start, u)) return false;
    std::size_t q = u;
    if (IsDash(At(q))) {
        ++q;
        int last = 0;
        if (!Number(q, last)) return false;
    }
    const char c = At(q);
    if (IsLetter(c) || c == ':' || ((c == '.' || c == ',') && IsDigit(At(q + 1)))) return false;
    std::size_t r = q;
    SkipBlanks(r);
    if (IsDigit(At(r)) || (IsLetter(At(r)) && !IsUpperLetter(At(r)))) return false;
    end = u;
    return true;
}

// What follows a chapter number: a verse and a range, or a range of
// chapters.  `sep` receives the separator between chapter and verse;
// `blankVerse`: a verse may follow after a blank alone.
Item Grammar::AfterChapter(std::size_t& p, int chapter, char& sep, bool blankVerse) const {
    Item item{chapter, 0, chapter, 0, false, false};
    std::size_t r = p;
    bool chapterWord = false;
    {
        // "Быт. 1 гл. 26 ст."
        std::size_t t = r;
        SkipBlanks(t);
        if (SkipWord(t, ChapterWords())) {
            if (At(t) == ',') ++t;
            SkipBlanks(t);
            r = t;
            chapterWord = true;
        }
    }
    std::size_t t = r;
    char s = 0;
    std::size_t colon = t;
    while (colon < n_ && (text_[colon] == ' ' || text_[colon] == '\xA0')) ++colon;
    if (At(colon) == ':') {
        s = ':';
        t = colon + 1;
    } else if (!chapterWord && (At(t) == ',' || At(t) == '.')) {
        // English writes no comma between chapter and verse ("Ps 23, 91"
        // are two psalms) but before a word: "Psalm 23, verse 4".
        std::size_t w = t + 1;
        SkipBlanks(w);
        if (At(t) == '.' || !latin_ || SkipWord(w, VerseWords())) {
            s = At(t);
            ++t;
        }
    }
    std::size_t u = t;
    SkipBlanks(u);
    const bool verseWord = SkipWord(u, VerseWords());
    int verse = 0;
    std::size_t blankEnd = 0;
    if (s == 0 && !chapterWord && !verseWord && blankVerse && BlankVerse(t, blankEnd, verse)) {
        item.Verses = true;
        item.V1 = item.V2 = verse;
        sep = ' ';
        p = blankEnd;
        Range(p, item, sep);
        return item;
    }
    if ((s != 0 || chapterWord || verseWord) && Number(u, verse)) {
        // "26 ст." after the number.
        std::size_t v = u;
        SkipBlanks(v);
        if (chapterWord && SkipWord(v, VerseWords())) u = v;
        item.Verses = true;
        item.V1 = item.V2 = verse;
        sep = s != 0 ? s : ':';
        p = u;
        SkipVerseSuffix(p, item);
    } else {
        sep = 0;
        if (chapterWord) p = r;
    }
    Range(p, item, sep);
    return item;
}

// A digit 1-4 that begins the next book's name ("…, 1 Кор. 2:3").
bool Grammar::StartsBook(std::size_t numberStart, std::size_t numberEnd) const {
    if (numberEnd - numberStart != 1 || text_[numberStart] < '1' || text_[numberStart] > '4') return false;
    std::size_t p = numberEnd;
    while (p < n_ && (IsBlank(text_[p]) || text_[p] == '.' || IsDash(text_[p]))) ++p;
    std::size_t e = p;
    const std::string word = ShortWord(p, kMaxKeyLength, e);
    if (word.empty()) return false;
    if (OrdinalEndings().Has(word) || NameFillers().Has(word)) return true;
    std::string key(1, text_[numberStart]);
    key += word;
    return r_.Find(key) != nullptr || !KnownBooksByKey(key).empty();
}

// The numbers after a book's name, up to the end of the citation.
bool Grammar::ParseBody(std::size_t p, bool latin, Body& body) const {
    bool verseNeeded = false;
    if (!SkipToNumbers(p, verseNeeded)) return false;
    {
        // "Евангелие от Иоанна, глава 3", "от Иоанна, 3 глава".
        std::size_t r = p;
        if (At(r) == ',') {
            ++r;
            SkipBlanks(r);
        }
        SkipReadingNumber(p, r);
        if (VerseOfOneChapterBook(r, latin, body)) return true;
        if (SkipWord(r, ChapterWords()) || IsDigit(At(r))) {
            p = r;
        } else if (r != p) {
            // A Roman chapter after a comma: "(Исх., XX, 12)".
            std::size_t t = r;
            int roman = 0;
            bool small = false;
            if (Roman(t, roman, small) && !small) p = r;
        }
    }
    int chapter = 0;
    if (!ChapterNumber(p, chapter, body)) return false;
    if (IsLetter(At(p))) return false;
    const int otherChapter = OtherChapter(p, body.roman);
    latin_ = latin;
    Item item = AfterChapter(p, chapter, body.sep, !body.roman);
    if (verseNeeded && !item.Verses) return false;
    item.OtherC1 = otherChapter;
    body.items.push_back(item);
    if (!ParseList(p, body)) return false;
    OtherNumbering(body);
    return true;
}

// What stands between a book's name and its numbers: a period, a joiner,
// the rest of a long title, a colon or a bracket.  `verseNeeded`: the numbers
// must name a verse.  False when no number can follow.
bool Grammar::SkipToNumbers(std::size_t& p, bool& verseNeeded) const {
    // Every citation holds a number soon after its name.
    if (nextDigit_ > p + kNumberWindow) return false;
    if (At(p) == '.') ++p;
    // A joiner between the name and the number: "Мк_1.1".
    if (At(p) == '_' || At(p) == '~') ++p;
    SkipBlanks(p);
    {
        // The rest of a long title: "к Коринфянам святого апостола
        // Павла, глава 13".
        std::size_t t = p;
        for (int words = 0; words < 4 && SkipWord(t, TitleTails()); ++words) p = t;
    }
    // A colon after a capitalised book ("Еф: 2: 8"; not "числа: 3"), a
    // bracket round the numbers ("у Марка (10:45)", "Деян.(2:38)"): a
    // verse must follow, unless the bracket names the chapter ("от Луки
    // (глава 6, стихи 20 — 26)").
    if ((At(p) == ':' && upperName_) || At(p) == '(' || At(p) == '[') {
        std::size_t q = p + 1;
        SkipBlanks(q);
        std::size_t w = q;
        // "(глава 6, …)", "Иуды (ст. 3)".
        const bool chapterWord =
            At(p) != ':' && (SkipWord(w, ChapterWords()) || SkipWord(w, VerseWords())) && IsDigit(At(w));
        if (!IsDigit(At(q)) && !chapterWord) return false;
        p = q;
        verseNeeded = !chapterWord;
    }
    return true;
}

// The number of a liturgical reading at r, passed over with p: "Мк., 71
// зач., XVI, 9–20".
void Grammar::SkipReadingNumber(std::size_t& p, std::size_t& r) const {
    std::size_t z = r;
    int reading = 0;
    if (Number(z, reading)) {
        SkipBlanks(z);
        if (SkipWord(z, ReadingWords())) {
            if (At(z) == ',') ++z;
            SkipBlanks(z);
            r = p = z;
        }
    }
}

// "Philemon verses 4 and 5", "Иуд. ст. 3": a verse of a book of one chapter
// at r, read into `body` with the list after it.
bool Grammar::VerseOfOneChapterBook(std::size_t r, bool latin, Body& body) const {
    std::size_t v = r;
    int verse = 0;
    if (!(SkipWord(v, VerseWords()) && Number(v, verse) && !IsLetter(At(v)))) return false;
    latin_ = latin;
    Item item{1, verse, 1, verse, true, false, true};
    Range(v, item, ':');
    body.items.push_back(item);
    body.sep = ':';
    return ParseList(v, body);
}

// A chapter's number at p, in digits or as a Roman numeral (`body.roman`,
// `body.smallRoman` then set).
bool Grammar::ChapterNumber(std::size_t& p, int& chapter, Body& body) const {
    if (Number(p, chapter)) return true;
    if (!Roman(p, chapter, body.smallRoman)) return false;
    body.roman = true;
    // A blank before the comma after a spaced numeral: "Лк. X IV , 12".
    std::size_t q = p;
    SkipBlanks(q);
    std::size_t d = q + 1;
    SkipBlanks(d);
    if (q != p && At(q) == ',' && IsDigit(At(d))) p = q;
    return true;
}

// The chapter in a second numbering, in brackets or after a slash:
// "Пс 22 (23):1", "Psalm 9/10".  A single number is kept to choose
// between the two (chapter_of_two.h); a range is passed over.  0 when none.
int Grammar::OtherChapter(std::size_t& p, bool roman) const {
    int otherChapter = 0;
    std::size_t q = p;
    SkipBlanks(q);
    if (At(q) == '(' || At(q) == '[') {
        const char close = At(q) == '(' ? ')' : ']';
        ++q;
        SkipNumberingNote(q);
        int other = 0;
        if (Number(q, other)) {
            bool range = false;
            if (IsDash(At(q))) {
                ++q;
                Number(q, other);
                range = true;
            }
            if (At(q) == close) {
                p = q + 1;
                if (!range) otherChapter = other;
            }
        }
    } else if (!roman && At(p) == '/' && IsDigit(At(p + 1))) {
        q = p + 1;
        int other = 0;
        if (Number(q, other) && !IsLetter(At(q)) && At(q) != '/') {
            p = q;
            otherChapter = other;
        }
    }
    return otherChapter;
}

// The words that name the other numbering inside a bracket, and the
// book again: "(Greek numbering: Psalm 31)", "(по еврейской нумерации 51)".
void Grammar::SkipNumberingNote(std::size_t& q) const {
    SkipBlanks(q);
    for (int words = 0; words < 5 && SkipWord(q, NumberingNoteWords()); ++words) {
    }
    if (At(q) == ':') {
        ++q;
        SkipBlanks(q);
    }
    SkipRepeatedBook(q);
}

// The passages again in another numbering, in brackets after the list:
// "Псалмы 34,1.2 [33,1.2]", "Psalm 32 (Greek numbering: Psalm 31)".
// Taken when they are as many and of the same kind; the bracket is read
// with them.
void Grammar::OtherNumbering(Body& body) const {
    std::size_t q = body.end;
    SkipBlanks(q);
    const char open = At(q);
    if (open != '(' && open != '[') return;
    const char close = open == '(' ? ')' : ']';
    ++q;
    SkipNumberingNote(q);
    int chapter = 0;
    if (!Number(q, chapter) || IsLetter(At(q))) return;
    Body other;
    other.items.push_back(AfterChapter(q, chapter, other.sep));
    if (!ParseList(q, other)) return;
    std::size_t e = other.end;
    SkipBlanks(e);
    if (At(e) != close || other.items.size() != body.items.size() ||
        other.items.front().Verses != body.items.front().Verses)
        return;
    body.otherItems = std::move(other.items);
    body.end = e + 1;
}

// What follows a citation's first item: further verses, chapters and
// passages of the same book ("8:1, 10; 10:23", "2, 8 и 9", "12, 1. 2").
bool Grammar::ParseList(std::size_t p, Body& body) const {
    Item item;
    char sep = body.sep != 0 ? body.sep : ':';
    // A list with the book implied: "8:1, 10; 10:23".
    while (body.items.size() < 500) {
        std::size_t u = p;
        SkipBlanks(u);
        char d = At(u);
        bool joined = false;
        if (d == ',' || d == ';') {
            ++u;
            SkipBlanks(u);
            // "Мф 5:3; ср.: 5:10".
            if (SkipWord(u, PointerWords())) {
                if (At(u) == ':') ++u;
                SkipBlanks(u);
            }
        } else if (SkipWord(u, JoinWords())) {
            // "и", "and": joined as a comma joins.
            d = ',';
            joined = true;
        } else if (d == '.' && sep == ',' && body.items.back().Verses) {
            // A period between verses after a comma-style chapter:
            // "Рим. 12, 1. 2".
            ++u;
            if (At(u) != ' ' && At(u) != '\xA0' && !IsDigit(At(u))) break;
            SkipBlanks(u);
            std::size_t q = u;
            int x = 0;
            if (!Number(q, x) || x <= body.items.back().V2 || At(q) == ',' || At(q) == '.' || At(q) == ':') break;
            d = '.';
            joined = true;
        } else {
            break;
        }
        const bool verseWord = SkipWord(u, VerseWords());
        const std::size_t numberStart = u;
        int x = 0;
        if (!Number(u, x) || IsLetter(At(u)) || StartsBook(numberStart, u)) break;
        const Item& last = body.items.back();
        std::size_t w = u;
        while (w < n_ && (text_[w] == ' ' || text_[w] == '\xA0')) ++w;
        std::size_t dot = u;
        // Decimal style on both sides: "8.28-8.39, 12.1".
        const bool decimal = sep == '.' && At(u) == '.' && IsDigit(At(u + 1)) && (d == ',' || d == ';');
        // A chapter and verse joined by a word after a comma-style
        // citation: "Рим. 3, 23 и 6, 23".
        std::size_t comma = u + 1;
        SkipBlanks(comma);
        const bool commaPair =
            sep == ',' && joined && d == ',' && At(u) == ',' && IsDigit(At(comma)) && x > last.C2 && last.Verses;
        const bool chapterVerse =
            !verseWord && d != '.' &&
            (At(w) == ':' || decimal || commaPair || (sep == '.' && d == ';' && ChapterVerseSeparator(dot, '.')));
        if (chapterVerse) {
            char s = 0;
            item = AfterChapter(u, x, s);
            if (s != 0) sep = s;
        } else if (verseWord || ((d == ',' || d == '.') && last.Verses)) {
            item = Item{last.C2, x, last.C2, x, true, false, last.VerseOnly};
            SkipVerseSuffix(u, item);
            Range(u, item, sep);
        } else {
            char s = 0;
            item = AfterChapter(u, x, s);
        }
        if (joined && !commaPair) {
            // A number joined by a word or a period is followed by no
            // word in small letters: "Ин 3:16 и 5 раз" holds one citation.
            std::size_t q = u;
            SkipBlanks(q);
            std::size_t j = q;
            if (IsLetter(At(q)) && !IsUpperLetter(At(q)) && !SkipWord(j, JoinWords())) break;
        }
        body.items.push_back(item);
        p = u;
    }
    body.end = p;
    return true;
}

// A book number standing before the name at `wordStart`: a digit, "1-е",
// a Roman numeral or an ordinal word, with the words of a long title
// between ("Первое послание к Коринфянам").  0 when there is none.
int Grammar::OrdinalBefore(std::size_t wordStart) const {
    const std::size_t limit = std::max(consumed_, wordStart > 96 ? wordStart - 96 : 0);
    std::size_t p = wordStart;
    for (int step = 0; step < 10; ++step) {
        while (p > limit && (IsBlank(text_[p - 1]) || text_[p - 1] == '.' || IsDash(text_[p - 1]))) --p;
        if (p <= limit) return 0;
        const char c = text_[p - 1];
        if (IsDigit(c)) {
            std::size_t d = p - 1;
            while (d > limit && IsDigit(text_[d - 1])) --d;
            if (p - d != 1 || c < '1' || c > '4') return 0;
            if (d > limit && (IsLetter(text_[d - 1]) || text_[d - 1] == ':' || text_[d - 1] == ',')) return 0;
            if (d == limit && limit > 0 && IsDigit(text_[d - 1])) return 0;
            return c - '0';
        }
        if (!IsLetter(c)) return 0;
        std::size_t w = p - 1;
        while (w > limit && IsLetter(text_[w - 1])) --w;
        if (w == limit && limit > 0 && IsLetter(text_[w - 1])) return 0;
        if (p - w > 12) return 0;
        const std::string word = Upper(text_.substr(w, p - w));
        if (w > limit && (text_[w - 1] == '-' || IsDigit(text_[w - 1])) && OrdinalEndings().Has(word)) {
            p = w;
            continue;
        }
        if (const int value = OrdinalWordValue(word)) return value;
        if (!NameFillers().Has(word)) return 0;
        p = w;
    }
    return 0;
}

// The upper-cased word at p (none when longer than 16 letters) and its end.
std::string Grammar::WordAt(std::size_t p, std::size_t& end) const {
    if (p > 0 && IsLetter(At(p - 1))) return {};
    return ShortWord(p, 16, end);
}

// A numeral in words ending in an ordinal: "третьей", "сто третий",
// "twenty-third"; 0 when there is none.
int Grammar::OrdinalWords(std::size_t& p) const {
    int total = 0, lastValue = 1000;
    std::size_t q = p;
    for (int words = 0; words < 4; ++words) {
        std::size_t e = q;
        const NumberWord w = ReadNumberWord(WordAt(q, e));
        if (w.Value == 0 || w.Value >= lastValue) return 0;
        total += w.Value;
        lastValue = w.Value;
        if (w.Ordinal) {
            p = e;
            return total;
        }
        q = e;
        if (At(q) == '-') ++q;
        SkipBlanks(q);
    }
    return 0;
}

// The book of a chapter named in prose: fillers, a book number, the
// name.  The candidates, or none; `p` moves past the name.
const CitationReader::Candidates* Grammar::BookPhrase(std::size_t& p) const {
    int ordinal = 0;
    for (int words = 0; words < 8; ++words) {
        SkipBlanks(p);
        if (ordinal == 0 && At(p) >= '1' && At(p) <= '4' && !IsDigit(At(p + 1))) {
            ordinal = At(p) - '0';
            ++p;
            if (At(p) == '-') {
                std::size_t e = p + 1;
                if (NumberEndings().Has(ShortWord(p + 1, 3, e))) p = e;
            }
            continue;
        }
        if (!IsLetter(At(p))) return nullptr;
        std::size_t e = p;
        const std::string word = WordAt(p, e);
        if (ordinal == 0) {
            int value = OrdinalWordValue(word);
            if (value == 0) {
                const NumberWord w = ReadNumberWord(word);
                if (w.Ordinal && w.Value <= 4) value = w.Value;
            }
            if (value != 0) {
                ordinal = value;
                p = e;
                if (At(p) == '.') ++p;
                continue;
            }
        }
        // The name, of up to three words, the longest that names a book.
        std::string key = ordinal != 0 ? std::string(1, static_cast<char>('0' + ordinal)) : std::string();
        const CitationReader::Candidates* found = nullptr;
        std::size_t s = p, foundEnd = p;
        for (int nameWords = 0; nameWords < 3 && IsLetter(At(s)); ++nameWords) {
            const std::size_t we = WordEnd(s);
            if (we - s > kMaxKeyLength) break;
            AppendWordKey(key, text_.substr(s, we - s));
            if (const CitationReader::Candidates* c = r_.Find(key)) {
                found = c;
                foundEnd = we;
            }
            s = we;
            if (At(s) == '.') ++s;
            while (At(s) == ' ' || At(s) == '\xA0') ++s;
        }
        if (found != nullptr) {
            p = foundEnd;
            return found;
        }
        if (!BookPhraseWords().Has(word)) return nullptr;
        p = e;
        if (At(p) == '.') ++p;
    }
    return nullptr;
}

// The number before a chapter or psalm word that ends right before
// `wordStart`: "3-й", "5–7", "50-м", "третьей", "сто третий", "third".
// `start` receives where it begins.
bool Grammar::NumberBefore(std::size_t wordStart, std::size_t& start, int& c1, int& c2) const {
    std::size_t tokenEnd = wordStart;
    while (tokenEnd > consumed_ && (text_[tokenEnd - 1] == ' ' || text_[tokenEnd - 1] == '\xA0')) --tokenEnd;
    if (tokenEnd == wordStart || tokenEnd == consumed_) return false;
    std::size_t b = tokenEnd;
    while (b > consumed_ && tokenEnd - b < 16 && !IsBlank(text_[b - 1])) --b;
    if (IsDigit(text_[b])) {
        std::size_t p = b;
        c2 = 0;
        if (!Number(p, c1)) return false;
        if (IsDash(At(p)) && IsDigit(At(p + 1))) {
            ++p;
            if (!Number(p, c2) || c2 < c1) return false;
        }
        std::size_t e = p;
        if (At(p) == '-' && IsLetter(At(p + 1))) {
            if (!NumberEndings().Has(ShortWord(p + 1, 3, e))) return false;
            p = e;
        } else if (IsLetter(At(p))) {
            if (!NumberEndings().Has(ShortWord(p, 2, e))) return false;
            p = e;
        }
        if (p != tokenEnd) return false;
        start = b;
        return true;
    }
    // Up to four words of a numeral: "сто двадцать третьей".
    bool found = false;
    std::size_t w = tokenEnd;
    for (int words = 0; words < 4; ++words) {
        std::size_t ws = w;
        while (ws > consumed_ && IsLetter(text_[ws - 1])) --ws;
        if (ws == w || w - ws > 16) break;
        std::size_t p = ws;
        if (const int value = OrdinalWords(p); value != 0 && p == tokenEnd) {
            c1 = value;
            c2 = 0;
            start = ws;
            found = true;
        }
        if (ReadNumberWord(Upper(text_.substr(ws, w - ws))).Value == 0) break;
        w = ws;
        while (w > consumed_ && (text_[w - 1] == ' ' || text_[w - 1] == '-' || text_[w - 1] == '\xA0')) --w;
    }
    return found;
}

// A chapter or a psalm named in prose before its book, read from its
// chapter or psalm word at [word, wordEnd): "в 3-й главе Евангелия от
// Иоанна", "в 5–7 главах Евангелия от Матфея", "главу V Деяний", "в
// первой главе книги Бытия", "в 50-м псалме", "сто третий псалом", "the
// third chapter of John".
bool Grammar::TryChapterPhrase(std::size_t word, std::size_t wordEnd, std::size_t& start, Citation& citation) {
    if (wordEnd - word > 8) return false;
    const std::string upper = Upper(text_.substr(word, wordEnd - word));
    const bool chapter = ChapterCaseWords().Has(upper);
    if (!chapter && !PsalmWords().Has(upper)) return false;
    int c1 = 0, c2 = 0;
    std::size_t p = wordEnd;
    start = word;
    const CitationReader::Candidates* candidates = nullptr;
    if (NumberBefore(word, start, c1, c2)) {
        if (chapter) {
            candidates = BookPhrase(p);
        } else {
            psalter_.Rank = 1;
            psalter_.Books.clear();
            const int ps = KnownBookByOsis("Ps");
            for (int n : r_.Books().Books())
                if (r_.identity_[static_cast<std::size_t>(n)] == ps)
                    psalter_.Books.push_back(static_cast<std::uint8_t>(n));
            if (!psalter_.Books.empty()) candidates = &psalter_;
        }
    } else if (chapter) {
        // "главу V Деяний", "chapter 3 of John".
        if (At(p) == '.') ++p;
        SkipBlanks(p);
        bool smallLetters = false;
        if (!Number(p, c1) && !(Roman(p, c1, smallLetters) && !smallLetters)) return false;
        if (IsDash(At(p)) && IsDigit(At(p + 1))) {
            ++p;
            if (!Number(p, c2) || c2 < c1) return false;
        }
        if (IsLetter(At(p))) return false;
        candidates = BookPhrase(p);
    }
    if (candidates == nullptr) return false;
    Body body;
    // Chapters joined before it: "4 и 5 главами книги Исход", "3, 4 и
    // 5 главах".
    std::vector<int> before;
    for (std::size_t b = start; before.size() < 8;) {
        std::size_t q = b;
        while (q > consumed_ && IsBlank(text_[q - 1])) --q;
        if (q > consumed_ && text_[q - 1] == ',') {
            --q;
        } else {
            std::size_t w = q;
            while (w > consumed_ && IsLetter(text_[w - 1])) --w;
            if (w == q || !JoinWords().Has(Upper(text_.substr(w, q - w)))) break;
            q = w;
        }
        while (q > consumed_ && IsBlank(text_[q - 1])) --q;
        std::size_t d = q;
        while (d > consumed_ && IsDigit(text_[d - 1])) --d;
        std::size_t e = d;
        int value = 0;
        if (d == q || (d > consumed_ && (IsLetter(text_[d - 1]) || text_[d - 1] == ':' || text_[d - 1] == '.')) ||
            !Number(e, value) || e != q || value >= (before.empty() ? c1 : before.back()))
            break;
        before.push_back(value);
        b = start = d;
    }
    for (std::size_t k = before.size(); k-- > 0;)
        body.items.push_back(Item{before[k], 0, before[k], 0, false, false, false, true});
    body.items.push_back(Item{c1, 0, c2 != 0 ? c2 : c1, 0, false, false, false, true});
    citation.books = candidates;
    citation.body = std::move(body);
    citation.latin = !IsCyrillic(text_[word]);
    citation.ownName = candidates->Rank == 0;
    citation.end = p;
    return true;
}

bool Grammar::TryCitation(std::size_t start, Citation& citation) {
    std::array<std::size_t, kMaxNameWords> lengths{};  // of the key of the first words
    std::array<std::size_t, kMaxNameWords> ends{};
    int words = 0;
    std::string key;
    bool latin = false;
    for (std::size_t s = start; words < kMaxNameWords;) {
        const std::size_t e = WordEnd(s);
        const bool cyrillic = AppendWordKey(key, text_.substr(s, e - s));
        if (words == 0) latin = !cyrillic;
        lengths[static_cast<std::size_t>(words)] = key.size();
        ends[static_cast<std::size_t>(words)] = e;
        ++words;
        if (key.size() > kMaxKeyLength) break;
        std::size_t t = e;
        for (int seps = 0; t < n_ && seps < 3 && (text_[t] == ' ' || text_[t] == '.' || text_[t] == '\xA0'); ++seps)
            ++t;
        if (t >= n_ || !IsLetter(text_[t])) break;
        s = t;
    }
    // Most words of prose name no book, with a book number or without.
    bool named = false;
    for (int k = 0; k < words && !named; ++k) {
        const std::string_view name = std::string_view(key).substr(0, lengths[static_cast<std::size_t>(k)]);
        named = r_.Find(name) != nullptr || r_.NumberedName(name);
    }
    if (!named) return false;
    const int ordinal = OrdinalBefore(start);
    const bool lowerCase = !IsUpperLetter(text_[start]);
    for (int k = words; k-- > 0;) {
        const std::string_view name = std::string_view(key).substr(0, lengths[static_cast<std::size_t>(k)]);
        std::string numbered;
        if (ordinal != 0) {
            numbered += static_cast<char>('0' + ordinal);
            numbered += name;
        }
        // "1 Ин" names 1 Иоанна even where the version lacks it, never Иоанна.
        const bool numberedBook = !numbered.empty() && !KnownBooksByKey(numbered).empty();
        for (int withOrdinal = ordinal != 0 ? 1 : 0; withOrdinal >= 0; --withOrdinal) {
            if (!withOrdinal && numberedBook) continue;
            const CitationReader::Candidates* candidates = withOrdinal ? r_.Find(numbered) : r_.Find(name);
            if (candidates == nullptr) continue;
            Body body;
            current_ = candidates;
            upperName_ = !lowerCase;
            if (!ParseBody(ends[static_cast<std::size_t>(k)], latin, body)) continue;
            // A name in small letters is taken only before chapter:verse,
            // so that prose ("is 3", "am 5") is not read as a citation.
            if (lowerCase && (body.roman || body.sep != ':')) continue;
            // A Roman chapter in small letters only before its verse.
            if (body.smallRoman && body.sep == 0) continue;
            // English words that are also abbreviations ("Is 3 a number?")
            // name a book only before a verse or with a period.
            if (body.sep == 0 && k == 0 && At(ends[0]) != '.' && IsEnglishWord(name)) continue;
            citation.books = candidates;
            citation.end = body.end;
            citation.body = std::move(body);
            citation.latin = latin;
            citation.ownName = candidates->Rank == 0;
            return true;
        }
    }
    return false;
}

}  // namespace oramiq::citations
