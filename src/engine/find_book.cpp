/*
 * Finds a book by text: going through the table in order, the first whose space-stripped
 * abbreviation equals it exactly, or whose name part begins with it ignoring case.
 */
#include "engine/find_book.h"

#include "engine/reference.h"
#include "texts/windows1251.h"

namespace oramiq {

int FindBook(const BookTable& table, std::string_view bookText) {
    const std::string upperText = AnsiUppercase(bookText);
    for (int n : table.Books()) {
        const BookEntry& entry = table.Entry(n);
        if (StripSpaces(entry.Abbrev) == bookText) return n;
        if (!bookText.empty() && AnsiUppercase(ExtractBookPart(entry.Name)).starts_with(upperText)) return n;
    }
    return -1;
}

}  // namespace oramiq
