#include "engine/references/citation_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "engine/numbering/numbering.h"
#include "engine/references/book_names.h"
#include "engine/references/chapter_of_two.h"
#include "engine/references/number_words.h"
#include "engine/references/reference.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// A book name is looked for only this close before a digit: every citation
// has one, and prose far from digits is passed over word by word.
constexpr std::size_t kNameWindow = 72;
constexpr int kMaxNameWords = 5;
// ... and its first number this close after it.
constexpr std::size_t kNumberWindow = 40;
constexpr std::size_t kMaxKeyLength = 64;
constexpr int kMaxNumber = 999;
constexpr int kMaxRomanChapter = 150;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return IsNameLetter(c); }

bool IsUpperLetter(char c) { return IsLetter(c) && AnsiUpperChar(c) == c; }

// Blanks of any kind: the no-break space and line breaks included.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; }

// Hyphen-minus, en dash, em dash.
bool IsDash(char c) { return c == '-' || c == '\x96' || c == '\x97'; }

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
    bool Has(std::string_view upper) const { return std::find(words.begin(), words.end(), upper) != words.end(); }
};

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

// A raw item of a citation, before its book is known.
struct Item {
    int C1 = 0, V1 = 0, C2 = 0, V2 = 0;
    bool Verses = false;        // C1:V1-C2:V2; otherwise the whole chapters C1 to C2
    bool ToEnd = false;         // "3:16ff", "3:16 и сл.": to the end of the chapter
    bool VerseOnly = false;     // "Philemon verses 4 and 5": a verse of a book of one chapter
    bool ChapterNamed = false;  // "в 1-й главе": a chapter, also of a book of one chapter
    int OtherC1 = 0;            // the chapter's number in another numbering: "Пс 22 (23):1", "Psalm 9/10"
};

struct Body {
    std::vector<Item> items;
    // The same passages in another numbering, in brackets after them:
    // "Псалмы 34,1.2 [33,1.2]", "Psalm 32 (Greek numbering: Psalm 31)".
    std::vector<Item> otherItems;
    std::size_t end = 0;
    char sep = 0;  // between the first chapter and verse
    bool roman = false;
    bool smallRoman = false;  // "Rom. viii. 28"
};

// A Roman numeral as a chapter is written, upper-cased (C, XC, XL, L, X,
// IX, V, IV, I in their order); 0 when the letters are no such numeral.
int StrictRoman(std::string_view r) {
    int value = 0;
    std::size_t i = 0;
    auto take = [&](std::string_view symbol, int worth, int most) {
        for (int k = 0; k < most && r.substr(i, symbol.size()) == symbol; ++k) {
            value += worth;
            i += symbol.size();
        }
    };
    take("C", 100, 1);
    if (r.substr(i, 2) == "XC" || r.substr(i, 2) == "XL") {
        value += r[i + 1] == 'C' ? 90 : 40;
        i += 2;
    } else {
        take("L", 50, 1);
        take("X", 10, 3);
    }
    if (r.substr(i, 2) == "IX" || r.substr(i, 2) == "IV") {
        value += r[i + 1] == 'X' ? 9 : 4;
        i += 2;
    } else {
        take("V", 5, 1);
        take("I", 1, 3);
    }
    return i == r.size() ? value : 0;
}

// A Cyrillic letter of the code page.
bool IsCyrillic(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0xC0 || u == 0xA8 || u == 0xB8 || u == 0xB2 || u == 0xB3;
}

// The Cyrillic letter a Latin one looks like (upper-cased), or 0.
char CyrillicLookAlike(char upperLatin) {
    switch (upperLatin) {
        case 'A': return '\xC0';
        case 'B': return '\xC2';
        case 'C': return '\xD1';
        case 'E': return '\xC5';
        case 'H': return '\xCD';
        case 'K': return '\xCA';
        case 'M': return '\xCC';
        case 'O': return '\xCE';
        case 'P': return '\xD0';
        case 'T': return '\xD2';
        case 'X': return '\xD5';
        case 'Y': return '\xD3';
        default: return 0;
    }
}

// The key letters of a word of a text: as BookNameKey makes them, and a
// Latin letter that looks like a Cyrillic one inside a Cyrillic word ("Mф"
// typed with a Latin M) is that letter; the old І in a name ("Іоан.",
// "Бытія") is И.  True when the word holds Cyrillic letters.
bool AppendWordKey(std::string& key, std::string_view word) {
    bool cyrillic = false;
    for (char c : word) cyrillic = cyrillic || (IsCyrillic(c) && c != '\xB2' && c != '\xB3');
    for (char c : word) {
        char k = NameKeyLetter(c);
        if (cyrillic) {
            if (const char look = CyrillicLookAlike(k)) k = look;
            if (k == '\xB2' && word.size() > 1) k = '\xC8';
        }
        key += k;
    }
    return cyrillic;
}

// The key of a version's own name; none for a name with a number inside
// ("Псалом 151"), which would be read as a book and a chapter.
std::string OwnKey(std::string_view name) {
    for (std::size_t i = 1; i < name.size(); ++i)
        if (IsDigit(name[i])) return {};
    return BookNameKey(name);
}

}  // namespace

// One pass over one text.
class CitationScan {
public:
    CitationScan(const CitationReader& reader, std::string_view text, const CitationLimits& limits)
        : r_(reader),
          text_(text.substr(0, std::min(text.size(), limits.MaxTextBytes))),
          n_(text_.size()),
          maxPassages_(limits.MaxPassages) {}

    std::vector<CitedPassage> Run() {
        std::size_t i = 0;
        std::size_t nextDigit = FindDigit(0);
        std::size_t nextAnchor = FindAnchor(0);
        while (i < n_ && out_.size() < maxPassages_) {
            // Prose far before the next digit or chapter word holds no
            // citation.
            if (nextDigit < i) nextDigit = FindDigit(i);
            if (nextAnchor < i) nextAnchor = FindAnchor(i);
            if (nextDigit - i > kNameWindow + 1) {
                const std::size_t window = nextDigit == n_ ? n_ : nextDigit - kNameWindow - 1;
                if (nextAnchor < window) {
                    // Straight to the chapter word: its number stands next to it.
                    i = std::max(i, nextAnchor);
                } else {
                    if (nextDigit == n_) break;
                    i = window;
                    while (IsLetter(text_[i])) ++i;
                    continue;
                }
            }
            if (!IsLetter(text_[i])) {
                ++i;
                continue;
            }
            std::size_t wordEnd = i;
            while (wordEnd < n_ && IsLetter(text_[wordEnd])) ++wordEnd;
            std::size_t end = 0;
            std::size_t start = i;
            if (i == nextAnchor && TryChapterPhrase(i, wordEnd, start, end)) {
                consumed_ = end;
                i = end;
                continue;
            }
            // A name in small letters is read only right before its numbers.
            const bool closeToDigit = IsUpperLetter(text_[i]) ? nextDigit - i <= kNameWindow : nextDigit - wordEnd <= 3;
            nextDigit_ = nextDigit;
            if (closeToDigit && TryCitation(i, end)) {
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
    // The start of the next word that may name a chapter or a psalm in prose
    // ("главе", "Псалом", "chapter", "psalm"), found by its 'л' or 'p'.
    std::size_t FindAnchor(std::size_t from) {
        std::size_t best = n_;
        for (std::size_t k = 0; k < kAnchorBytes.size(); ++k) {
            std::size_t& found = anchorStart_[k];
            if (found == kUnknown || found < from) {
                found = n_;
                std::size_t search = std::max(from, anchorCursor_[k]);
                while (search < n_) {
                    const void* hit = std::memchr(text_.data() + search, kAnchorBytes[k], n_ - search);
                    if (hit == nullptr) {
                        search = n_;
                        break;
                    }
                    const auto q = static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
                    search = q + 1;
                    const std::size_t a = AnchorStart(q, kAnchorBytes[k]);
                    if (a != n_ && a >= from) {
                        found = a;
                        break;
                    }
                }
                anchorCursor_[k] = search;
            }
            best = std::min(best, found);
        }
        return best;
    }

    static constexpr std::array<char, 4> kAnchorBytes{'\xEB', '\xCB', 'p', 'P'};  // л Л p P

    // Where the chapter or psalm word that holds the byte at q begins: "гл",
    // "пс" before 'л'; "chap", "ps" around 'p'.  n_ when none.
    std::size_t AnchorStart(std::size_t q, char byte) const {
        auto is = [&](std::size_t at, char upper) { return at < n_ && AnsiUpperChar(text_[at]) == upper; };
        auto starts = [&](std::size_t at) { return at == 0 || !IsLetter(text_[at - 1]); };
        if (byte == '\xEB' || byte == '\xCB') {
            if (q >= 1 && is(q - 1, '\xC3') && starts(q - 1)) return q - 1;                       // гл
            if (q >= 3 && is(q - 2, '\xD1') && is(q - 3, '\xCF') && starts(q - 3)) return q - 3;  // псал
            return n_;
        }
        if (q >= 3 && is(q - 3, 'C') && is(q - 2, 'H') && is(q - 1, 'A') && starts(q - 3)) return q - 3;  // chap
        if (is(q + 1, 'S') && starts(q)) return q;                                                        // ps
        return n_;
    }

    std::size_t FindDigit(std::size_t from) const {
        std::size_t i = from;
        // Eight bytes at a time: a byte of 0x30..0x39 is below 10 after the
        // exclusive or with 0x30, which the subtraction shows in its top bit.
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kTops = 0x8080808080808080ULL;
        for (; i + 8 <= n_; i += 8) {
            std::uint64_t x = 0;
            std::memcpy(&x, text_.data() + i, 8);
            x ^= kOnes * 0x30;
            if (((x - kOnes * 10) & ~x & kTops) != 0) break;
        }
        for (; i < n_; ++i)
            if (IsDigit(text_[i])) return i;
        return n_;
    }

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
        if (p >= n_ || !IsLetter(text_[p]) || (p > 0 && IsLetter(text_[p - 1]))) return false;
        std::size_t e = p;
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
            if (e - p > 3) return false;
        }
        if (e == p || v == 0 || v > kMaxNumber) return false;
        value = v;
        p = e;
        return true;
    }

    // A chapter as a Roman numeral: "Мф. V, 17", in small letters ("Rom.
    // viii. 28", `smallLetters` then set) or spaced ("Мк. X IV, 22").  Cyrillic Х
    // and І stand for X and I, as Russian typists write them.
    bool Roman(std::size_t& p, int& value, bool& smallLetters) const {
        std::size_t e = p;
        if (ShortWord(p, 8, e).empty()) return false;
        std::string numeral;
        bool lower = false, upper = false;
        auto append = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                const char c = text_[i];
                char r = 0;
                switch (static_cast<unsigned char>(AnsiUpperChar(c))) {
                    case 'I':
                    case 0xB2: r = 'I'; break;
                    case 'V': r = 'V'; break;
                    case 'X':
                    case 0xD5: r = 'X'; break;
                    case 'L': r = 'L'; break;
                    case 'C': r = 'C'; break;
                    default: return false;
                }
                (AnsiUpperChar(c) == c ? upper : lower) = true;
                numeral += r;
            }
            return true;
        };
        if (!append(p, e) || (lower && upper)) return false;
        int total = 0, previous = 0;
        for (std::size_t i = numeral.size(); i-- > 0;) {
            const int digit = numeral[i] == 'I'   ? 1
                              : numeral[i] == 'V' ? 5
                              : numeral[i] == 'X' ? 10
                              : numeral[i] == 'L' ? 50
                                                  : 100;
            if (digit < previous) {
                total -= digit;
            } else {
                total += digit;
                previous = digit;
            }
        }
        // A second group after one blank that makes one numeral with the
        // first: "X IV".
        if (upper && At(e) == ' ' && IsLetter(At(e + 1))) {
            std::size_t e2 = e + 1;
            const std::string before = numeral;
            if (!ShortWord(e + 1, 8, e2).empty() && append(e + 1, e2) && !lower) {
                if (const int joined = StrictRoman(numeral); joined > 0 && joined <= kMaxRomanChapter) {
                    value = joined;
                    smallLetters = false;
                    p = e2;
                    return true;
                }
            }
            numeral = before;
            lower = false;
        }
        if (total < 1 || total > kMaxRomanChapter) return false;
        // Small letters only as a numeral written right: "vi", not "ix" of a word.
        if (lower && StrictRoman(numeral) != total) return false;
        value = total;
        smallLetters = lower;
        p = e;
        return true;
    }

    // After a verse: a half-verse letter ("16а", "16b"), "f", "ff", "и сл.".
    // The upper-cased word at p, if it has at most `longest` letters.
    std::string ShortWord(std::size_t p, std::size_t longest, std::size_t& end) const {
        end = p;
        while (end < n_ && IsLetter(text_[end])) {
            if (++end - p > longest) return {};
        }
        return Upper(text_.substr(p, end - p));
    }

    void SkipVerseSuffix(std::size_t& p, Item& item) const {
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
    bool ChapterVerseSeparator(std::size_t& p, char sep) const {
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
    void Range(std::size_t& p, Item& item, char sep) const {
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
    bool SkipRepeatedBook(std::size_t& u) const {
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
    bool BlankVerse(std::size_t p, std::size_t& end, int& verse) const {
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
    Item AfterChapter(std::size_t& p, int chapter, char& sep, bool blankVerse = false) const {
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
    bool StartsBook(std::size_t numberStart, std::size_t numberEnd) const {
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

    bool ParseBody(std::size_t p, bool latin, Body& body) const {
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
        bool verseNeeded = false;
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
        {
            // "Евангелие от Иоанна, глава 3", "от Иоанна, 3 глава".
            std::size_t r = p;
            if (At(r) == ',') {
                ++r;
                SkipBlanks(r);
            }
            // The number of a liturgical reading: "Мк., 71 зач., XVI, 9–20".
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
            // "Philemon verses 4 and 5", "Иуд. ст. 3": a verse of a book of
            // one chapter.
            std::size_t v = r;
            int verse = 0;
            if (SkipWord(v, VerseWords()) && Number(v, verse) && !IsLetter(At(v))) {
                latin_ = latin;
                Item item{1, verse, 1, verse, true, false, true};
                Range(v, item, ':');
                body.items.push_back(item);
                body.sep = ':';
                return ParseList(v, body);
            }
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
        if (!Number(p, chapter)) {
            if (!Roman(p, chapter, body.smallRoman)) return false;
            body.roman = true;
            // A blank before the comma after a spaced numeral: "Лк. X IV , 12".
            std::size_t q = p;
            SkipBlanks(q);
            std::size_t d = q + 1;
            SkipBlanks(d);
            if (q != p && At(q) == ',' && IsDigit(At(d))) p = q;
        }
        if (IsLetter(At(p))) return false;
        // The chapter in a second numbering, in brackets or after a slash:
        // "Пс 22 (23):1", "Psalm 9/10".  A single number is kept to choose
        // between the two (chapter_of_two.h); a range is passed over.
        int otherChapter = 0;
        {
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
            } else if (!body.roman && At(p) == '/' && IsDigit(At(p + 1))) {
                q = p + 1;
                int other = 0;
                if (Number(q, other) && !IsLetter(At(q)) && At(q) != '/') {
                    p = q;
                    otherChapter = other;
                }
            }
        }
        latin_ = latin;
        Item item = AfterChapter(p, chapter, body.sep, !body.roman);
        if (verseNeeded && !item.Verses) return false;
        item.OtherC1 = otherChapter;
        body.items.push_back(item);
        if (!ParseList(p, body)) return false;
        OtherNumbering(body);
        return true;
    }

    // The words that name the other numbering inside a bracket, and the
    // book again: "(Greek numbering: Psalm 31)", "(по еврейской нумерации 51)".
    void SkipNumberingNote(std::size_t& q) const {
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
    void OtherNumbering(Body& body) const {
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
    bool ParseList(std::size_t p, Body& body) const {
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
    int OrdinalBefore(std::size_t wordStart) const {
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
    std::string WordAt(std::size_t p, std::size_t& end) const {
        if (p > 0 && IsLetter(At(p - 1))) return {};
        return ShortWord(p, 16, end);
    }

    // A numeral in words ending in an ordinal: "третьей", "сто третий",
    // "twenty-third"; 0 when there is none.
    int OrdinalWords(std::size_t& p) const {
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
    const CitationReader::Candidates* BookPhrase(std::size_t& p) const {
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
    bool NumberBefore(std::size_t wordStart, std::size_t& start, int& c1, int& c2) const {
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
    bool TryChapterPhrase(std::size_t word, std::size_t wordEnd, std::size_t& start, std::size_t& end) {
        if (wordEnd - word > 8) return false;
        const std::string upper = Upper(text_.substr(word, wordEnd - word));
        const bool chapter = ChapterCaseWords().Has(upper);
        if (!chapter && !PsalmWords().Has(upper)) return false;
        int c1 = 0, c2 = 0;
        std::size_t p = wordEnd;
        start = word;
        const CitationReader::Candidates* candidates = nullptr;
        CitationReader::Candidates psalter;
        if (NumberBefore(word, start, c1, c2)) {
            if (chapter) {
                candidates = BookPhrase(p);
            } else {
                psalter.Rank = 1;
                const int ps = KnownBookByOsis("Ps");
                for (int n : r_.Books().Books())
                    if (r_.identity_[static_cast<std::size_t>(n)] == ps)
                        psalter.Books.push_back(static_cast<std::uint8_t>(n));
                if (!psalter.Books.empty()) candidates = &psalter;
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
        Resolve(*candidates, body, !IsCyrillic(text_[word]), candidates->Rank == 0);
        end = p;
        return true;
    }

    bool TryCitation(std::size_t start, std::size_t& end) {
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
                Resolve(*candidates, body, latin, candidates->Rank == 0);
                end = body.end;
                return true;
            }
        }
        return false;
    }

    // The chapters and verses a citation is read against: the version's, or
    // those of the numbering its book names are written in.
    struct Chapters {
        const VersionContents& contents;
        const NumberingSystem* system = nullptr;  // instead of the contents
        int identity = -1;
        int VerseCount(int book, int chapter) const {
            return system != nullptr ? system->VerseCount(identity, chapter) : contents.VerseCount(book, chapter);
        }
        int LastChapter(int book) const {
            return system != nullptr ? system->ChapterCount(identity) : contents.LastChapter(book);
        }
    };

    // The numbering a citation of the book with this identity is written in
    // when it is not the version's: a name in Latin letters in a version
    // named in Cyrillic ones is English, numbered as the KJV, and a Russian
    // name in a version named in Latin letters is numbered as the Synodal
    // text.  Nothing for the version's own names and those in its letters,
    // when the version's numbering or the book is not known, or when both
    // numberings are one.
    const NumberingSystem* NamesNumbering(int identity, bool latin, bool ownName) const {
        const NumberingSystem* version = r_.Numbering();
        if (ownName || latin == r_.latinNames_ || version == nullptr || identity < 0) return nullptr;
        const NumberingSystem* cited =
            NumberingOfLanguage(latin ? CitationLanguage::English : CitationLanguage::Russian, identity);
        if (cited == nullptr || cited->ChapterCount(identity) == 0) return nullptr;
        return cited == version ? nullptr : cited;
    }

    // A passage read in the numbering `from` carried into the version's:
    // its first and last verses as the mapping puts them, a whole chapter
    // with the headings before its first verse.  Nothing when the mapping
    // does not carry it into one book of the version in order.
    std::optional<CitedPassage> CarryIntoVersion(const CitedPassage& p, int identity, const NumberingSystem& from,
                                                 bool wholeChapters) const {
        const NumberingSystem& to = *r_.Numbering();
        const VerseSpan first = MapVerse(from, identity, p.Chapter, p.Verse1, to);
        const VerseSpan last = MapVerse(from, identity, p.LastChapter, p.Verse2, to);
        if (first.Book != identity || last.Book != identity) return std::nullopt;
        CitedPassage out{p.Book, first.Chapter, std::max(first.First, 1), last.Chapter, last.Last};
        if (wholeChapters && p.Verse1 == 1) {
            while (out.Verse1 > 1) {
                const VerseSpan back = MapVerse(to, identity, out.Chapter, out.Verse1 - 1, from);
                if (back.Book != identity || back.Chapter != p.Chapter || back.First > 1) break;
                --out.Verse1;
            }
        }
        const VersionContents& contents = r_.Contents();
        if (out.LastChapter < out.Chapter || (out.LastChapter == out.Chapter && out.Verse2 < out.Verse1) ||
            contents.VerseCount(p.Book, out.Chapter) < out.Verse1)
            return std::nullopt;
        out.Verse2 = std::min(out.Verse2, contents.VerseCount(p.Book, out.LastChapter));
        if (out.Verse2 < 1) return std::nullopt;
        return out;
    }

    std::optional<CitedPassage> ResolveItem(int book, const Item& source, bool oneChapter,
                                            const NumberingSystem* names = nullptr) const {
        const int identity = r_.identity_[static_cast<std::size_t>(book)];
        // Two numbers of a chapter tell the version's: the numbering of the
        // names is not asked.
        if (source.OtherC1 != 0) names = nullptr;
        if (names != nullptr) {
            if (auto cited = ResolveItem(book, source, oneChapter, Chapters{r_.Contents(), names, identity}))
                if (auto carried = CarryIntoVersion(*cited, identity, *names, !source.Verses)) return carried;
        }
        return ResolveItem(book, source, oneChapter, Chapters{r_.Contents()});
    }

    std::optional<CitedPassage> ResolveItem(int book, const Item& source, bool oneChapter,
                                            const Chapters& contents) const {
        Item item = source;
        if (item.OtherC1 != 0 && item.C2 == item.C1) {
            if (const auto chosen =
                    ChapterOfTwo(r_.identity_[static_cast<std::size_t>(book)], item.C1, item.OtherC1, r_.Numbering())) {
                item.C1 = item.C2 = *chosen;
            }
        }
        if (item.VerseOnly && !oneChapter) return std::nullopt;
        if (!item.Verses && oneChapter && !item.ChapterNamed)
            item = Item{1, source.C1, 1, std::max(source.C1, source.C2), true, false};
        const int count = contents.VerseCount(book, item.C1);
        if (!item.Verses) {
            if (count == 0) return std::nullopt;
            int last = std::min(std::max(item.C2, item.C1), contents.LastChapter(book));
            while (last > item.C1 && contents.VerseCount(book, last) == 0) --last;
            return CitedPassage{book, item.C1, 1, last, contents.VerseCount(book, last)};
        }
        if (count < item.V1) return std::nullopt;
        if (item.ToEnd) return CitedPassage{book, item.C1, item.V1, item.C1, count};
        if (item.C2 <= item.C1) {
            const int v2 = item.C2 < item.C1 ? item.V1 : std::clamp(item.V2, item.V1, count);
            return CitedPassage{book, item.C1, item.V1, item.C1, v2};
        }
        int last = std::min(item.C2, contents.LastChapter(book));
        while (last > item.C1 && contents.VerseCount(book, last) == 0) --last;
        if (last == item.C1) return CitedPassage{book, item.C1, item.V1, item.C1, count};
        const int lastCount = contents.VerseCount(book, last);
        const int v2 = last < item.C2 ? lastCount : std::clamp(item.V2, 1, lastCount);
        return CitedPassage{book, item.C1, item.V1, last, v2};
    }

    // `latin`: the book is named in Latin letters; `ownName`: by the
    // version's own name or abbreviation.
    void Resolve(const CitationReader::Candidates& candidates, const Body& body, bool latin, bool ownName = false) {
        const bool singleNumber = !body.items.front().Verses;
        std::vector<CitedPassage> best;
        std::array<int, 4> bestScore{-1, -1, -1, -1};
        for (std::uint8_t book : candidates.Books) {
            const bool oneChapter = r_.Contents().HasOneChapter(book);
            const int identity = r_.identity_[book];
            // Of the passages given in two numberings, those of the version's;
            // a bracket whose chapter is no such pair holds further passages.
            const std::vector<Item>* items = &body.items;
            const NumberingSystem* names = NamesNumbering(identity, latin, ownName);
            std::vector<Item> both;
            if (!body.otherItems.empty()) {
                const NumberingSystem* greek = NumberingOfLanguage(CitationLanguage::Russian);
                const int first = body.items.front().C1, other = body.otherItems.front().C1;
                if (first != other && ChapterOfTwo(identity, first, other, greek)) {
                    names = nullptr;
                    if (ChapterOfTwo(identity, first, other, r_.Numbering()) == other) items = &body.otherItems;
                } else {
                    both = body.items;
                    both.insert(both.end(), body.otherItems.begin(), body.otherItems.end());
                    items = &both;
                }
            }
            std::vector<CitedPassage> passages;
            bool firstFound = false;
            for (std::size_t i = 0; i < items->size(); ++i) {
                if (auto p = ResolveItem(book, (*items)[i], oneChapter, names)) {
                    passages.push_back(*p);
                    if (i == 0) firstFound = true;
                }
            }
            if (passages.empty()) continue;
            const bool deutero = identity >= 0 && KnownBooks()[static_cast<std::size_t>(identity)].Deuterocanonical;
            const std::array<int, 4> score{firstFound ? 1 : 0, static_cast<int>(passages.size()),
                                           singleNumber && oneChapter ? 1 : 0, deutero ? 0 : 1};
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
    mutable bool latin_ = false;                           // the citation's book is written in Latin letters
    const CitationReader::Candidates* current_ = nullptr;  // the books of the citation being read
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t nextDigit_ = 0;  // the first digit after the word being read
    std::array<std::size_t, 4> anchorStart_{kUnknown, kUnknown, kUnknown, kUnknown};  // next anchor by its byte
    std::array<std::size_t, 4> anchorCursor_{};  // where the search for each byte goes on
    mutable bool upperName_ = false;             // its name begins with a capital
    std::vector<CitedPassage> out_;
};

CitationReader::CitationReader(const BookTable& books, const VersionContents& contents,
                               const NumberingSystem* numbering)
    : books_(books), contents_(contents), numbering_(numbering), identity_(IdentifyVersionBooks(books)) {
    // The letters the version names its books in: Latin unless most names
    // hold Cyrillic ones.
    int cyrillic = 0, latin = 0;
    for (int n : books.Books()) {
        bool any = false;
        for (char c : books.Entry(n).Name) any = any || IsCyrillic(c);
        ++(any ? cyrillic : latin);
    }
    latinNames_ = latin >= cyrillic;
    // The version's own abbreviations and names first, then every name the
    // program knows for the version's books, then the beginnings (three
    // letters or more) of their full names.
    for (int n : books.Books()) {
        AddKey(OwnKey(books.Entry(n).Abbrev), n, 0);
        AddKey(OwnKey(books.Entry(n).Name), n, 0);
    }
    std::vector<std::vector<int>> byIdentity(KnownBooks().size());
    for (int n : books.Books())
        if (identity_[static_cast<std::size_t>(n)] >= 0)
            byIdentity[static_cast<std::size_t>(identity_[static_cast<std::size_t>(n)])].push_back(n);
    for (const KnownBookKey& k : KnownBookKeys())
        for (int n : byIdentity[static_cast<std::size_t>(k.Identity)]) AddKey(k.Key, n, 1);
    auto addPrefixes = [&](const std::string& key, int n) {
        const std::size_t digits = !key.empty() && IsDigit(key[0]) ? 1 : 0;
        for (std::size_t length = digits + 3; length < key.size(); ++length) AddKey(key.substr(0, length), n, 2);
    };
    for (int n : books.Books()) addPrefixes(OwnKey(books.Entry(n).Name), n);
    for (const KnownBookKey& k : KnownBookKeys())
        if (k.FullName)
            for (int n : byIdentity[static_cast<std::size_t>(k.Identity)]) addPrefixes(k.Key, n);
    for (const auto& [key, candidates] : keys_)
        if (key.size() > 1 && IsDigit(key[0])) numberedNames_.insert(key.substr(1));
    for (const KnownBookKey& k : KnownBookKeys())
        if (k.Key.size() > 1 && IsDigit(k.Key[0])) numberedNames_.insert(k.Key.substr(1));
}

void CitationReader::AddKey(const std::string& key, int book, std::uint8_t rank) {
    if (key.empty() || book < 1 || book > BookTable::kSlots) return;
    if (key.size() == 1 || (key.size() == 2 && IsDigit(key[0]))) return;  // one letter names nothing
    Candidates& c = keys_[key];
    if (rank < c.Rank) {
        c.Rank = rank;
        c.Books.assign(1, static_cast<std::uint8_t>(book));
    } else if (rank == c.Rank && std::find(c.Books.begin(), c.Books.end(), book) == c.Books.end()) {
        c.Books.push_back(static_cast<std::uint8_t>(book));
    }
}

const CitationReader::Candidates* CitationReader::Find(std::string_view key) const {
    const auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

std::vector<CitedPassage> CitationReader::Read(std::string_view text, const CitationLimits& limits) const {
    return CitationScan(*this, text, limits).Run();
}

std::vector<int> CitationReader::BooksNamed(std::string_view name) const {
    const Candidates* c = Find(BookNameKey(name));
    if (c == nullptr) return {};
    return {c->Books.begin(), c->Books.end()};
}

}  // namespace oramiq
