/*
 * Tells a version's language by counting the letters in its book names and abbreviations, bytes
 * below 0x80 as Latin and the others as Cyrillic; a tie, even 0 to 0, gives Russian.
 */
#include "engine/version_language.h"

#include <string>

#include "engine/book_names.h"

namespace oramiq {

VersionLanguage LanguageOfBooks(const BookTable& books) {
    long latin = 0;
    long cyrillic = 0;
    for (const int n : books.Books()) {
        const BookEntry& entry = books.Entry(n);
        for (const std::string* text : {&entry.Name, &entry.Abbrev}) {
            for (const char c : *text) {
                // A plain char may be negative, which would index before the table.
                const auto byte = static_cast<unsigned char>(c);
                if (!kNameLetters[byte]) continue;
                if (byte < 0x80)
                    ++latin;
                else
                    ++cyrillic;
            }
        }
    }
    return latin > cyrillic ? VersionLanguage::English : VersionLanguage::Russian;
}

}  // namespace oramiq
