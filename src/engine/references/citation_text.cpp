#include "engine/references/citation_text.h"

#include <cstdint>
#include <cstring>

namespace oramiq::citations {
namespace {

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

}  // namespace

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

// The start of the next word that may name a chapter or a psalm in prose
// ("главе", "Псалом", "chapter", "psalm"), found by its 'л' or 'p'.
std::size_t Text::FindAnchor(std::size_t from) {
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

// Where the chapter or psalm word that holds the byte at q begins: "гл",
// "пс" before 'л'; "chap", "ps" around 'p'.  n_ when none.
std::size_t Text::AnchorStart(std::size_t q, char byte) const {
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

std::size_t Text::FindDigit(std::size_t from) const {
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

// A word of the list at p (any case), with a period and blanks after it.
bool Text::SkipWord(std::size_t& p, const WordList& list) const {
    if (p >= n_ || !IsLetter(text_[p]) || (p > 0 && IsLetter(text_[p - 1]))) return false;
    std::size_t e = p;
    const std::string word = ShortWord(p, 12, e);
    if (word.empty() || !list.Has(word)) return false;
    p = e;
    if (At(p) == '.') ++p;
    SkipBlanks(p);
    return true;
}

// A chapter as a Roman numeral: "Мф. V, 17", in small letters ("Rom.
// viii. 28", `smallLetters` then set) or spaced ("Мк. X IV, 22").  Cyrillic Х
// and І stand for X and I, as Russian typists write them.
bool Text::Roman(std::size_t& p, int& value, bool& smallLetters) const {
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

}  // namespace oramiq::citations
