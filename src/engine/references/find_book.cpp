#include "engine/references/find_book.h"

#include "engine/references/reference.h"
#include "texts/windows1251.h"

namespace oramiq {

namespace {

// The name test: the book part of the name (ExtractBookPart), upper-cased,
// begins with the upper-cased text.  Compared in place, as a look-up runs it
// for every book.
bool BookPartBeginsWith(std::string_view name, std::string_view upperText) {
    if (upperText.size() > name.size()) return false;
    for (std::size_t i = 0; i < upperText.size(); ++i) {
        const char c = name[i];
        const bool leadingNumber = i == 0 && c >= '1' && c <= '9';
        if (IsReferenceDigit(c) && !leadingNumber) return false;  // the book part ended
        if (AnsiUpperChar(c) != upperText[i]) return false;
    }
    return true;
}

}  // namespace

bool AbbrevIs(std::string_view abbrev, std::string_view bookText) {
    std::size_t j = 0;
    for (char c : abbrev) {
        if (c == ' ') continue;
        if (j == bookText.size() || bookText[j] != c) return false;
        ++j;
    }
    return j == bookText.size();
}

int FindBook(const BookTable& table, std::string_view bookText) {
    const std::string upperText = AnsiUppercase(bookText);
    for (int n : table.Books()) {
        const BookEntry& entry = table.Entry(n);
        if (AbbrevIs(entry.Abbrev, bookText)) return n;
        if (!bookText.empty() && BookPartBeginsWith(entry.Name, upperText)) return n;
    }
    return -1;
}

}  // namespace oramiq
