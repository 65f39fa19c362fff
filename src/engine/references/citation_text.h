// The first step of reading citations: the text itself.  The classes of the
// code page's characters a citation is made of, lists of words, and a text
// read at a position: its next digit, its next chapter or psalm word, a
// number, a Roman numeral, a word of a list.  Windows-1251 throughout.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/references/book_names.h"
#include "texts/windows1251.h"

namespace oramiq::citations {

// A book name is looked for only this close before a digit: every citation
// has one, and prose far from digits is passed over word by word.
constexpr std::size_t kNameWindow = 72;
constexpr int kMaxNameWords = 5;
// ... and its first number this close after it.
constexpr std::size_t kNumberWindow = 40;
constexpr std::size_t kMaxKeyLength = 64;
constexpr int kMaxNumber = 999;
constexpr int kMaxRomanChapter = 150;

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsLetter(char c) { return IsNameLetter(c); }

inline bool IsUpperLetter(char c) { return IsLetter(c) && AnsiUpperChar(c) == c; }

// Blanks of any kind: the no-break space and line breaks included.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; }

// Hyphen-minus, en dash, em dash.
inline bool IsDash(char c) { return c == '-' || c == '\x96' || c == '\x97'; }

inline std::string Upper(std::string_view word) {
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

// A Cyrillic letter of the code page.
inline bool IsCyrillic(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0xC0 || u == 0xA8 || u == 0xB8 || u == 0xB2 || u == 0xB3;
}

// The key letters of a word of a text: as BookNameKey makes them, and a
// Latin letter that looks like a Cyrillic one inside a Cyrillic word ("Mф"
// typed with a Latin M) is that letter; the old І in a name ("Іоан.",
// "Бытія") is И.  True when the word holds Cyrillic letters.
bool AppendWordKey(std::string& key, std::string_view word);

// A text read at positions: p is an offset into it, and a step that reads
// something moves p past it.
class Text {
public:
    explicit Text(std::string_view text) : text_(text), n_(text.size()) {}

    // The start of the next word that may name a chapter or a psalm in prose.
    std::size_t FindAnchor(std::size_t from);
    std::size_t FindDigit(std::size_t from) const;

    char At(std::size_t p) const { return p < n_ ? text_[p] : '\0'; }

    void SkipBlanks(std::size_t& p) const {
        while (p < n_ && IsBlank(text_[p])) ++p;
    }

    std::size_t WordEnd(std::size_t p) const {
        while (p < n_ && IsLetter(text_[p])) ++p;
        return p;
    }

    // The upper-cased word at p, if it has at most `longest` letters.
    std::string ShortWord(std::size_t p, std::size_t longest, std::size_t& end) const {
        end = p;
        while (end < n_ && IsLetter(text_[end])) {
            if (++end - p > longest) return {};
        }
        return Upper(text_.substr(p, end - p));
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

    bool SkipWord(std::size_t& p, const WordList& list) const;
    bool Roman(std::size_t& p, int& value, bool& smallLetters) const;

protected:
    std::string_view text_;
    std::size_t n_;

private:
    std::size_t AnchorStart(std::size_t q, char byte) const;

    static constexpr std::array<char, 4> kAnchorBytes{'\xEB', '\xCB', 'p', 'P'};  // л Л p P
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::array<std::size_t, 4> anchorStart_{kUnknown, kUnknown, kUnknown, kUnknown};  // next anchor by its byte
    std::array<std::size_t, 4> anchorCursor_{};  // where the search for each byte goes on
};

}  // namespace oramiq::citations
