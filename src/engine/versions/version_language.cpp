#include "engine/versions/version_language.h"

#include <string>

#include "words/text_language.h"

namespace oramiq {

VersionLanguage LanguageOfBooks(const BookTable& books) {
    // The names tell it by their script, as a text's words tell the search.
    std::string names;
    for (const int n : books.Books()) {
        const BookEntry& entry = books.Entry(n);
        names.append(entry.Name).append(" ").append(entry.Abbrev).append(" ");
    }
    return LanguageOfText(names) == WordLanguage::English ? VersionLanguage::English : VersionLanguage::Russian;
}

}  // namespace oramiq
