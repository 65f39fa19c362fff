/*
 * Finds Bible citations such as "Мф. 5:3-7; 6:1" in Windows-1251 text, turns them into passages
 * that a given version holds, and writes passages back as references. The CitationReader
 * constructor fills a table from name keys to candidate books, and Read runs a CitationScan over
 * the text. The scan looks for words shortly before a digit, matches the longest known name with
 * TryCitation, and lets ParseBody read the numbers into raw items. Those numbers are unchecked
 * until Resolve tries them on the candidate books and keeps the best fitting one. Helpers take a
 * position by reference and move it only past what they accept, so a failed attempt costs nothing.
 */
#include "engine/citation_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "engine/book_names.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// A book name is looked for only this close before a digit: every citation
// has one, and prose far from digits is passed over word by word.
constexpr std::size_t kNameWindow = 72;
// Also the size of the arrays in TryCitation, which holds one key and one end offset per word
// count.
constexpr int kMaxNameWords = 5;
// TryCitation stops joining words once the key is longer than this, which bounds the work on a run
// of long words.
constexpr std::size_t kMaxKeyLength = 64;
constexpr int kMaxNumber = 999;
// The largest sum Roman accepts: "CL" gives 150 and passes, "CC" gives 200 and is refused, which
// keeps some capital-letter words from counting as chapters.
constexpr int kMaxRomanChapter = 150;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return IsNameLetter(c); }

bool IsUpperLetter(char c) { return IsLetter(c) && AnsiUpperChar(c) == c; }

// Blanks of any kind: the no-break space and line breaks included.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; }

// Hyphen-minus, en dash, em dash.
bool IsDash(char c) { return c == '-' || c == '\x96' || c == '\x97'; }

// Folds with NameKeyLetter, as TryCitation does for book names, so StartsBook can join a word from
// here to a digit and look it up as a name key.
std::string Upper(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (char c : word) out += NameKeyLetter(c);
    return out;
}

// Word lists, held as upper-cased Windows-1251.
struct WordList {
    std::vector<std::string> words;
    explicit WordList(std::initializer_list<const char*> utf8) {
        for (const char* w : utf8) words.push_back(W1251(w));
    }
    // The comparison is exact, so entries have to be written in the form that Upper gives to words
    // of the text.
    bool Has(std::string_view upper) const { return std::find(words.begin(), words.end(), upper) != words.end(); }
};

// The list is built on the first call and shared afterwards; C++ makes that first initialisation
// safe between threads. The same holds for the other lists here.
const WordList& ChapterWords() {
    static const WordList list{"ГЛ", "ГЛАВА", "ГЛАВЫ", "ГЛАВЕ", "ГЛАВУ", "ГЛАВАХ", "CHAPTER", "CHAPTERS", "CH", "CHAP"};
    return list;
}

const WordList& VerseWords() {
    static const WordList list{"СТ",     "СТТ",   "СТИХ",   "СТИХИ", "СТИХА", "СТИХОВ", "СТИХЕ",
                               "СТИХАХ", "VERSE", "VERSES", "VV",    "V",     "VS",     "VER"};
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

// A raw item of a citation, before its book is known.
struct Item {
    // C2 equals C1 when one chapter is meant, and V1 and V2 stay 0 for whole chapters. The numbers
    // are as written and may run backwards or past the book's end; ResolveItem bounds them.
    int C1 = 0, V1 = 0, C2 = 0, V2 = 0;
    bool Verses = false;  // C1:V1-C2:V2; otherwise the whole chapters C1 to C2
    bool ToEnd = false;   // "3:16ff", "3:16 и сл.": to the end of the chapter
};

// What ParseBody read after a name. On success `items` has at least one entry, which Resolve
// relies on when it takes the front one, and `end` is the offset just past the last accepted
// character.
struct Body {
    std::vector<Item> items;
    std::size_t end = 0;
    char sep = 0;  // between the first chapter and verse
    bool roman = false;
};

// The key of a version's own name; none for a name with a number inside
// ("Псалом 151"), which would be read as a book and a chapter.
std::string OwnKey(std::string_view name) {
    // Starts at 1 so that a leading book number, as in "1 Кор", does not disqualify the name.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (IsDigit(name[i])) return {};
    return BookNameKey(name);
}

}  // namespace

// One pass over one text.
class CitationScan {
public:
    // Text beyond MaxTextBytes is not read, and a citation lying across that limit is seen cut
    // short. The scan keeps a view of the text and a reference to the reader, so both must outlive
    // it.
    CitationScan(const CitationReader& reader, std::string_view text, const CitationLimits& limits)
        : r_(reader),
          text_(text.substr(0, std::min(text.size(), limits.MaxTextBytes))),
          n_(text_.size()),
          maxPassages_(limits.MaxPassages) {}

    // Meant to be called once per scan, since it moves the result out and `consumed_` is not
    // reset.
    std::vector<CitedPassage> Run() {
        std::size_t i = 0;
        // Holds the first digit at or after `i`, and is searched again only when `i` has passed
        // it, so the digit search goes over the text once.
        std::size_t nextDigit = FindDigit(0);
        while (i < n_ && out_.size() < maxPassages_) {
            // Prose far before the next digit holds no citation's name.
            if (nextDigit < i) nextDigit = FindDigit(i);
            if (nextDigit == n_) break;
            if (nextDigit - i > kNameWindow + 1) {
                // With i = 0 and the next digit at 500, the scan goes on from 427. The extra byte
                // shows whether 428, the first position within the window, begins a word or lies
                // inside one; the loop below then skips the rest of a cut word, so no name starts
                // in its middle.
                i = nextDigit - kNameWindow - 1;
                while (IsLetter(text_[i])) ++i;
                continue;
            }
            if (!IsLetter(text_[i])) {
                ++i;
                continue;
            }
            std::size_t wordEnd = i;
            while (wordEnd < n_ && IsLetter(text_[wordEnd])) ++wordEnd;
            std::size_t end = 0;
            // A name in small letters is read only right before its numbers.
            const bool closeToDigit = IsUpperLetter(text_[i]) ? nextDigit - i <= kNameWindow : nextDigit - wordEnd <= 3;
            if (closeToDigit && TryCitation(i, end)) {
                // OrdinalBefore does not look back past this point. In "Мф. 5:3 Ин. 1:1" the verse
                // 3 is thus not taken as a book number for "Ин".
                consumed_ = end;
                i = end;
                continue;
            }
            i = wordEnd;
        }
        if (out_.size() > maxPassages_) out_.resize(maxPassages_);
        return std::move(out_);
    }

private:
    std::size_t FindDigit(std::size_t from) const {
        for (std::size_t i = from; i < n_; ++i)
            if (IsDigit(text_[i])) return i;
        return n_;
    }

    // Gives a NUL past the end, which matches none of the characters tested for, so looking ahead
    // needs no bounds check.
    char At(std::size_t p) const { return p < n_ ? text_[p] : '\0'; }

    void SkipBlanks(std::size_t& p) const {
        while (p < n_ && IsBlank(text_[p])) ++p;
    }

    std::size_t WordEnd(std::size_t p) const {
        while (p < n_ && IsLetter(text_[p])) ++p;
        return p;
    }

    // A word of the list at p (any case), with a period and blanks after it.
    bool SkipWord(std::size_t& p, const WordList& list) const {
        // Refuses to start inside a word, so the tail of a longer word is not taken for a listed
        // one.
        if (p >= n_ || !IsLetter(text_[p]) || (p > 0 && IsLetter(text_[p - 1]))) return false;
        std::size_t e = p;
        // Words of more than 12 letters come back empty, so a longer entry added to a list would
        // not be matched here.
        const std::string word = ShortWord(p, 12, e);
        if (word.empty() || !list.Has(word)) return false;
        p = e;
        if (At(p) == '.') ++p;
        SkipBlanks(p);
        return true;
    }

    // A number of one to three digits, not 0, standing alone.
    bool Number(std::size_t& p, int& value) const {
        std::size_t e = p;
        int v = 0;
        while (e < n_ && IsDigit(text_[e])) {
            v = v * 10 + (text_[e] - '0');
            ++e;
            // A fourth digit refuses the whole number, so the year 1999 is not read as 199, and
            // `v` cannot overflow.
            if (e - p > 3) return false;
        }
        if (e == p || v == 0 || v > kMaxNumber) return false;
        value = v;
        p = e;
        return true;
    }

    // A chapter as a Roman numeral in capitals: "Мф. V, 17".  Cyrillic Х and
    // І stand for X and I, as Russian typists write them.
    bool Roman(std::size_t& p, int& value) const {
        std::size_t e = p;
        if (ShortWord(p, 8, e).empty()) return false;
        int total = 0, previous = 0;
        // Goes from right to left, subtracting a digit smaller than the last one added. "XIV"
        // gives 5, then 5 - 1 = 4, then 4 + 10 = 14. The raw text is examined, not the upper-cased
        // word, so small letters fail in the default case.
        for (std::size_t i = e; i-- > p;) {
            int digit = 0;
            switch (static_cast<unsigned char>(text_[i])) {
                case 'I':
                case 0xB2: digit = 1; break;
                case 'V': digit = 5; break;
                case 'X':
                case 0xD5: digit = 10; break;
                case 'L': digit = 50; break;
                case 'C': digit = 100; break;
                default: return false;
            }
            if (digit < previous) {
                total -= digit;
            } else {
                total += digit;
                previous = digit;
            }
        }
        if (total < 1 || total > kMaxRomanChapter) return false;
        value = total;
        p = e;
        return true;
    }

    // After a verse: a half-verse letter ("16а", "16b"), "f", "ff", "и сл.".
    // The upper-cased word at p, if it has at most `longest` letters.
    std::string ShortWord(std::size_t p, std::size_t longest, std::size_t& end) const {
        // An empty result means either no letter at `p` or a word that is too long. In the second
        // case `end` has already moved into the word, so callers must not use it after an empty
        // result unless they have ruled that out.
        end = p;
        while (end < n_ && IsLetter(text_[end])) {
            if (++end - p > longest) return {};
        }
        return Upper(text_.substr(p, end - p));
    }

    // Takes a suffix after a verse number and moves `p` past it; a word it does not know leaves
    // `p` alone. A half-verse letter is skipped without effect, so "16а" means the whole of verse
    // 16.
    void SkipVerseSuffix(std::size_t& p, Item& item) const {
        std::size_t e = p;
        // The letters must touch the number; the "и сл." form further down may follow blanks.
        const bool letters = IsLetter(At(p));
        const std::string word = ShortWord(p, 2, e);
        if (letters) {
            if (word == "FF") {
                item.ToEnd = true;
                p = e;
                if (At(p) == '.') ++p;
            } else if (word == "F") {
                // "16f" becomes 16-17. The maximum keeps a longer range that is already written:
                // "16-18f" stays 16-18. A verse past the chapter's end is cut off in ResolveItem.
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
            item.ToEnd = true;
            p = se;
            if (At(p) == '.') ++p;
        }
    }

    // The separator of a range's second chapter, as the first one was written.
    bool ChapterVerseSeparator(std::size_t& p, char sep) const {
        // A comma is not accepted as separator here, because it may begin the next list item:
        // "3,16-18,20" is read as 3:16-18, and the list in ParseBody then takes 20 as another
        // verse.
        if (sep == ':' && At(p) == ':') {
            ++p;
            return true;
        }
        if (sep == '.' && At(p) == '.') {
            std::size_t q = p + 1;
            SkipBlanks(q);
            // Without a digit after it, the period is left alone as the end of a sentence.
            if (IsDigit(At(q))) {
                p = q;
                return true;
            }
        }
        return false;
    }

    // A second chapter's (':' V) after a range dash.
    void Range(std::size_t& p, Item& item, char sep) const {
        std::size_t u = p;
        SkipBlanks(u);
        // With no dash, or no number after it, `p` stays before the blanks, so the dash remains
        // ordinary text.
        if (!IsDash(At(u))) return;
        ++u;
        SkipBlanks(u);
        if (item.Verses) SkipWord(u, VerseWords());
        int n = 0;
        if (!Number(u, n)) return;
        std::size_t w = u;
        int m = 0;
        // Both the separator and the second number must be there, or the first number stands
        // alone. In "5:3-7: text" the colon has no number after it, so the range is 5:3-7 and `p`
        // stops before the colon. After whole chapters only a colon is tried.
        if (ChapterVerseSeparator(w, item.Verses ? sep : ':') && Number(w, m)) {
            // "3-4:5" starts from a whole chapter, so it runs from 3:1 to 4:5.
            if (!item.Verses) item.V1 = 1;
            item.Verses = true;
            item.C2 = n;
            item.V2 = m;
            p = w;
        } else {
            if (item.Verses)
                item.V2 = n;
            else
                item.C2 = n;
            p = u;
        }
        if (item.Verses) SkipVerseSuffix(p, item);
    }

    // What follows a chapter number: a verse and a range, or a range of
    // chapters.  `sep` receives the separator between chapter and verse.
    Item AfterChapter(std::size_t& p, int chapter, char& sep) const {
        // Begins as the whole chapter and becomes a verse item only if a verse number is really
        // found. `p` comes in just after the chapter number.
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
        // Blanks are allowed before a colon but not before a comma or period, which are tested
        // right after the chapter.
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
        // A number counts as a verse only after a separator, a chapter word or a verse word; a
        // bare "5 7" stays chapter 5.
        if ((s != 0 || chapterWord || verseWord) && Number(u, verse)) {
            // "26 ст." after the number.
            std::size_t v = u;
            SkipBlanks(v);
            if (chapterWord && SkipWord(v, VerseWords())) u = v;
            item.Verses = true;
            item.V1 = item.V2 = verse;
            // "1 гл. 26 ст." has no separator of its own, so a colon stands in for it. A nonzero
            // `sep` also tells TryCitation that a verse was read.
            sep = s != 0 ? s : ':';
            p = u;
            SkipVerseSuffix(p, item);
        } else {
            sep = 0;
            // Without a verse, a separator already looked at is not consumed, so the period in
            // "Мф. 5." stays outside the citation; an accepted chapter word is kept.
            if (chapterWord) p = r;
        }
        Range(p, item, sep);
        return item;
    }

    // A digit 1-4 that begins the next book's name ("…, 1 Кор. 2:3").
    bool StartsBook(std::size_t numberStart, std::size_t numberEnd) const {
        // Decides whether a number in a list belongs to the next citation. For ", 1 Кор. 2:3" the
        // key is "1КОР"; if the version or the known books have it, the list ends before the 1 and
        // the scan finds the new name itself.
        if (numberEnd - numberStart != 1 || text_[numberStart] < '1' || text_[numberStart] > '4') return false;
        std::size_t p = numberEnd;
        while (p < n_ && (IsBlank(text_[p]) || text_[p] == '.' || IsDash(text_[p]))) ++p;
        std::size_t e = p;
        const std::string word = ShortWord(p, kMaxKeyLength, e);
        if (word.empty()) return false;
        // An ending as in "1-е" or a title word as in "1 послание" is enough, without looking up
        // the name that follows.
        if (OrdinalEndings().Has(word) || NameFillers().Has(word)) return true;
        std::string key(1, text_[numberStart]);
        key += word;
        return r_.Find(key) != nullptr || !KnownBooksByKey(key).empty();
    }

    bool ParseBody(std::size_t p, bool latin, Body& body) const {
        if (At(p) == '.') ++p;
        SkipBlanks(p);
        {
            // "Евангелие от Иоанна, глава 3", "от Иоанна, 3 глава".
            std::size_t r = p;
            if (At(r) == ',') {
                ++r;
                SkipBlanks(r);
            }
            // The comma is passed only if a chapter word or digit follows; otherwise `p` stays
            // before it and the number test below fails.
            if (SkipWord(r, ChapterWords()) || IsDigit(At(r))) p = r;
        }
        int chapter = 0;
        if (!Number(p, chapter)) {
            if (!Roman(p, chapter)) return false;
            body.roman = true;
        }
        // A letter touching the chapter number, as in "3d", means that this is not a citation.
        if (IsLetter(At(p))) return false;
        // A second numbering in brackets: "Пс 22 (23):1".
        {
            std::size_t q = p;
            SkipBlanks(q);
            if (At(q) == '(' || At(q) == '[') {
                // The number in brackets is read and dropped, so "Пс 22 (23):1" is 22:1. One with
                // a range, such as "(22-23)", is passed too, but without the matching bracket `p`
                // stays before the opening one.
                const char close = At(q) == '(' ? ')' : ']';
                ++q;
                int other = 0;
                if (Number(q, other)) {
                    if (IsDash(At(q))) {
                        ++q;
                        Number(q, other);
                    }
                    if (At(q) == close) p = q + 1;
                }
            }
        }
        // Must be set before AfterChapter is called, here and in the list below, because it
        // decides there whether a comma may separate chapter and verse.
        latin_ = latin;
        Item item = AfterChapter(p, chapter, body.sep);
        body.items.push_back(item);
        char sep = body.sep != 0 ? body.sep : ':';
        // A list with the book implied: "8:1, 10; 10:23".
        while (body.items.size() < 500) {
            std::size_t u = p;
            SkipBlanks(u);
            const char d = At(u);
            if (d != ',' && d != ';') break;
            ++u;
            SkipBlanks(u);
            const bool verseWord = SkipWord(u, VerseWords());
            const std::size_t numberStart = u;
            int x = 0;
            // A number with a letter right after it, or one that begins a book's name, ends the
            // list. `p` still stands before the comma or semicolon, so the scan goes on from
            // there.
            if (!Number(u, x) || IsLetter(At(u)) || StartsBook(numberStart, u)) break;
            const Item& last = body.items.back();
            std::size_t w = u;
            while (w < n_ && (text_[w] == ' ' || text_[w] == '\xA0')) ++w;
            std::size_t dot = u;
            // Looks ahead to see whether the number is a chapter with its own verse. In "8:1, 10;
            // 10:23" the first 10 has no colon after it and is a verse, the second is a chapter.
            // Period style needs a semicolon before the number.
            const bool chapterVerse =
                !verseWord && (At(w) == ':' || (sep == '.' && d == ';' && ChapterVerseSeparator(dot, '.')));
            if (chapterVerse) {
                char s = 0;
                item = AfterChapter(u, x, s);
                if (s != 0) sep = s;
            } else if (verseWord || (d == ',' && last.Verses)) {
                // The verse belongs to the chapter where the previous item ended: "3:16-4:2, 5"
                // adds 4:5, not 3:5.
                item = Item{last.C2, x, last.C2, x, true, false};
                SkipVerseSuffix(u, item);
                Range(u, item, sep);
            } else {
                // A semicolon, or a comma after a whole chapter, brings a new chapter: "Ps 23, 91"
                // gives two.
                char s = 0;
                item = AfterChapter(u, x, s);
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
    int OrdinalBefore(std::size_t wordStart) const {
        // Looks back at most 96 bytes and not into the previous citation. Words and digits cut by
        // this limit are refused below.
        const std::size_t limit = std::max(consumed_, wordStart > 96 ? wordStart - 96 : 0);
        std::size_t p = wordStart;
        for (int step = 0; step < 10; ++step) {
            while (p > limit && (IsBlank(text_[p - 1]) || text_[p - 1] == '.' || IsDash(text_[p - 1]))) --p;
            if (p <= limit) return 0;
            const char c = text_[p - 1];
            if (IsDigit(c)) {
                std::size_t d = p - 1;
                while (d > limit && IsDigit(text_[d - 1])) --d;
                // Only a single digit from 1 to 4 numbers a book; "12" before a name gives 0.
                if (p - d != 1 || c < '1' || c > '4') return 0;
                // A digit touching a letter, colon or comma on its left belongs to something else,
                // such as the verse in "5:3".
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
            // In "2-я книга" the ending is stepped over, and the next round finds the digit before
            // the hyphen. An ending standing alone is not skipped here.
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

    bool TryCitation(std::size_t start, std::size_t& end) {
        // Entry k holds the key of the first k + 1 words joined together, and where the last of
        // them ends; the numbers must follow that place.
        std::array<std::string, kMaxNameWords> keys;
        std::array<std::size_t, kMaxNameWords> ends{};
        int words = 0;
        std::string key;
        for (std::size_t s = start; words < kMaxNameWords;) {
            const std::size_t e = WordEnd(s);
            for (std::size_t i = s; i < e; ++i) key += NameKeyLetter(text_[i]);
            keys[static_cast<std::size_t>(words)] = key;
            ends[static_cast<std::size_t>(words)] = e;
            ++words;
            if (key.size() > kMaxKeyLength) break;
            std::size_t t = e;
            for (int seps = 0; t < n_ && seps < 3 && (text_[t] == ' ' || text_[t] == '.' || text_[t] == '\xA0'); ++seps)
                ++t;
            if (t >= n_ || !IsLetter(text_[t])) break;
            s = t;
        }
        const int ordinal = OrdinalBefore(start);
        const bool lowerCase = !IsUpperLetter(text_[start]);
        // Longer names go first, so a full title wins over its first word. For "Ин V, 17" the
        // joined key "ИНV" is looked up first, and if no book has it, "ИН" is tried with V as a
        // Roman chapter.
        for (int k = words; k-- > 0;) {
            const std::string& name = keys[static_cast<std::size_t>(k)];
            const std::string numbered = ordinal != 0 ? std::string(1, static_cast<char>('0' + ordinal)) + name : "";
            // "1 Ин" names 1 Иоанна even where the version lacks it, never Иоанна.
            const bool numberedBook = !numbered.empty() && !KnownBooksByKey(numbered).empty();
            for (int withOrdinal = ordinal != 0 ? 1 : 0; withOrdinal >= 0; --withOrdinal) {
                if (!withOrdinal && numberedBook) continue;
                const CitationReader::Candidates* candidates = withOrdinal ? r_.Find(numbered) : r_.Find(name);
                if (candidates == nullptr) continue;
                Body body;
                const bool latin = static_cast<unsigned char>(text_[start]) < 0x80;
                if (!ParseBody(ends[static_cast<std::size_t>(k)], latin, body)) continue;
                // A name in small letters is taken only before chapter:verse,
                // so that prose ("is 3", "am 5") is not read as a citation.
                if (lowerCase && (body.roman || body.sep != ':')) continue;
                // English words that are also abbreviations ("Is 3 a number?")
                // name a book only before a verse or with a period.
                if (body.sep == 0 && k == 0 && At(ends[0]) != '.' && IsEnglishWord(name)) continue;
                // The citation counts as read even when Resolve adds nothing, as for a verse the
                // version lacks. No shorter name is then tried, and the scan goes on behind the
                // numbers.
                Resolve(*candidates, body);
                end = body.end;
                return true;
            }
        }
        return false;
    }

    std::optional<CitedPassage> ResolveItem(int book, const Item& source, bool oneChapter) const {
        const VersionContents& contents = r_.Contents();
        Item item = source;
        // In a book of one chapter, lone numbers are verses: "5-7" becomes 1:5-7, and a backward
        // "7-5" becomes verse 7.
        if (!item.Verses && oneChapter) item = Item{1, source.C1, 1, std::max(source.C1, source.C2), true, false};
        const int count = contents.VerseCount(book, item.C1);
        if (!item.Verses) {
            if (count == 0) return std::nullopt;
            // A range past the end of the book stops at its last chapter. The loop then steps back
            // over chapters without verses and ends at C1 at the latest, which is known to have
            // some.
            int last = std::min(std::max(item.C2, item.C1), contents.LastChapter(book));
            while (last > item.C1 && contents.VerseCount(book, last) == 0) --last;
            return CitedPassage{book, item.C1, 1, last, contents.VerseCount(book, last)};
        }
        // Covers a missing chapter too if its count is 0, since V1 is at least 1. It also ensures
        // V1 <= count, which std::clamp needs further down.
        if (count < item.V1) return std::nullopt;
        if (item.ToEnd) return CitedPassage{book, item.C1, item.V1, item.C1, count};
        if (item.C2 <= item.C1) {
            // In a chapter of 48 verses, "5:16-99" ends at 48 and a backward "5:16-12" becomes
            // verse 16 alone. A range back to an earlier chapter keeps just its first verse.
            const int v2 = item.C2 < item.C1 ? item.V1 : std::clamp(item.V2, item.V1, count);
            return CitedPassage{book, item.C1, item.V1, item.C1, v2};
        }
        int last = std::min(item.C2, contents.LastChapter(book));
        while (last > item.C1 && contents.VerseCount(book, last) == 0) --last;
        // None of the later chapters has verses, so the passage runs to the end of the first one.
        if (last == item.C1) return CitedPassage{book, item.C1, item.V1, item.C1, count};
        const int lastCount = contents.VerseCount(book, last);
        // If the chapter asked for is missing, the passage takes the whole of the last one found,
        // since V2 was counted in another chapter. Otherwise V2 is held within that chapter, whose
        // count is not 0 here.
        const int v2 = last < item.C2 ? lastCount : std::clamp(item.V2, 1, lastCount);
        return CitedPassage{book, item.C1, item.V1, last, v2};
    }

    void Resolve(const CitationReader::Candidates& candidates, const Body& body) {
        const bool singleNumber = !body.items.front().Verses;
        std::vector<CitedPassage> best;
        std::array<int, 4> bestScore{-1, -1, -1, -1};
        for (std::uint8_t book : candidates.Books) {
            const bool oneChapter = r_.Contents().HasOneChapter(book);
            std::vector<CitedPassage> passages;
            bool firstFound = false;
            for (std::size_t i = 0; i < body.items.size(); ++i) {
                if (auto p = ResolveItem(book, body.items[i], oneChapter)) {
                    passages.push_back(*p);
                    if (i == 0) firstFound = true;
                }
            }
            if (passages.empty()) continue;
            const int identity = r_.identity_[book];
            const bool deutero = identity >= 0 && KnownBooks()[static_cast<std::size_t>(identity)].Deuterocanonical;
            // Arrays compare from the left, so an earlier entry outweighs those after it: first
            // item found, number of items found, a lone number in a one-chapter book, and a book
            // that is not deuterocanonical. For two items, a book with both scores 1, 2 and beats
            // one with just the first, at 1, 1.
            const std::array<int, 4> score{firstFound ? 1 : 0, static_cast<int>(passages.size()),
                                           singleNumber && oneChapter ? 1 : 0, deutero ? 0 : 1};
            // On a tie the book entered first under the key stays, so the order in which the
            // constructor adds books matters.
            if (score > bestScore) {
                bestScore = score;
                best = std::move(passages);
            }
        }
        for (const CitedPassage& p : best) {
            if (out_.size() >= maxPassages_) break;
            out_.push_back(p);
        }
    }

    const CitationReader& r_;
    std::string_view text_;
    std::size_t n_;
    std::size_t maxPassages_;
    std::size_t consumed_ = 0;
    mutable bool latin_ = false;  // the citation's book is written in Latin letters
    std::vector<CitedPassage> out_;
};

CitationReader::CitationReader(const BookTable& books, const VersionContents& contents)
    : books_(books), contents_(contents), identity_(IdentifyVersionBooks(books)) {
    // The version's own abbreviations and names first, then every name the
    // program knows for the version's books, then the beginnings (three
    // letters or more) of their full names.
    for (int n : books.Books()) {
        AddKey(OwnKey(books.Entry(n).Abbrev), n, 0);
        AddKey(OwnKey(books.Entry(n).Name), n, 0);
    }
    // The version's books grouped by known identity; several may share one, and books without an
    // identity are left out, keeping just their own names.
    std::vector<std::vector<int>> byIdentity(KnownBooks().size());
    for (int n : books.Books())
        if (identity_[static_cast<std::size_t>(n)] >= 0)
            byIdentity[static_cast<std::size_t>(identity_[static_cast<std::size_t>(n)])].push_back(n);
    for (const KnownBookKey& k : KnownBookKeys())
        for (int n : byIdentity[static_cast<std::size_t>(k.Identity)]) AddKey(k.Key, n, 1);
    auto addPrefixes = [&](const std::string& key, int n) {
        const std::size_t digits = !key.empty() && IsDigit(key[0]) ? 1 : 0;
        // The leading digit does not count towards the three letters: "1КОРИНФЯНАМ" starts at
        // "1КОР". The full key is left out, being added above with a stronger rank.
        for (std::size_t length = digits + 3; length < key.size(); ++length) AddKey(key.substr(0, length), n, 2);
    };
    for (int n : books.Books()) addPrefixes(OwnKey(books.Entry(n).Name), n);
    for (const KnownBookKey& k : KnownBookKeys())
        if (k.FullName)
            for (int n : byIdentity[static_cast<std::size_t>(k.Identity)]) addPrefixes(k.Key, n);
}

void CitationReader::AddKey(const std::string& key, int book, std::uint8_t rank) {
    if (key.empty() || book < 1 || book > BookTable::kSlots) return;
    if (key.size() == 1 || (key.size() == 2 && IsDigit(key[0]))) return;  // one letter names nothing
    Candidates& c = keys_[key];
    // A lower rank is stronger and replaces the books held so far, equal ranks gather under the
    // key, and a weaker one is ignored. A guessed beginning thus cannot make a version's own
    // abbreviation ambiguous.
    if (rank < c.Rank) {
        c.Rank = rank;
        c.Books.assign(1, static_cast<std::uint8_t>(book));
    } else if (rank == c.Rank && std::find(c.Books.begin(), c.Books.end(), book) == c.Books.end()) {
        c.Books.push_back(static_cast<std::uint8_t>(book));
    }
}

// The pointer leads into the table, so it holds only while the reader lives and its keys are
// unchanged.
const CitationReader::Candidates* CitationReader::Find(std::string_view key) const {
    const auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

std::vector<CitedPassage> CitationReader::Read(std::string_view text, const CitationLimits& limits) const {
    return CitationScan(*this, text, limits).Run();
}

// Gives several books if they share the name at the same rank, and none for an unknown name.
std::vector<int> CitationReader::BooksNamed(std::string_view name) const {
    const Candidates* c = Find(BookNameKey(name));
    if (c == nullptr) return {};
    return {c->Books.begin(), c->Books.end()};
}

namespace {

// Writes "3:16", "3:16-18" or "3:16-4:2". Whole chapters have no short form: a chapter of 48
// verses comes out as "5:1-48".
void AppendVerses(std::string& out, const CitedPassage& p) {
    out += std::to_string(p.Chapter);
    out += ':';
    out += std::to_string(p.Verse1);
    if (p.CrossesChapters()) {
        out += '-';
        out += std::to_string(p.LastChapter);
        out += ':';
        out += std::to_string(p.Verse2);
    } else if (p.Verse2 != p.Verse1) {
        out += '-';
        out += std::to_string(p.Verse2);
    }
}

}  // namespace

std::string PassageReference(const BookTable& books, const CitedPassage& passage) {
    std::string out = BookAbbrev(books, passage.Book);
    out += ' ';
    AppendVerses(out, passage);
    return out;
}

std::string PassageListReference(const BookTable& books, std::span<const CitedPassage> passages) {
    std::string out;
    const CitedPassage* previous = nullptr;
    for (const CitedPassage& p : passages) {
        if (previous != nullptr && previous->Book == p.Book) {
            // A comma joins two passages only if both lie within the same chapter, as in
            // "3:16,18-20". After a passage like 3:16-4:2 a bare number would be unclear, so the
            // chapter is written again.
            if (!previous->CrossesChapters() && !p.CrossesChapters() && previous->Chapter == p.Chapter) {
                out += ',';
                out += std::to_string(p.Verse1);
                if (p.Verse2 != p.Verse1) {
                    out += '-';
                    out += std::to_string(p.Verse2);
                }
            } else {
                out += "; ";
                AppendVerses(out, p);
            }
        } else {
            if (previous != nullptr) out += "; ";
            out += PassageReference(books, p);
        }
        previous = &p;
    }
    return out;
}

}  // namespace oramiq
