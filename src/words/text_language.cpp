/*
 * Tells Russian from English by the bytes of Windows-1251 text: a text by which script has more
 * letters, a word by having no letter of the other script.
 */
#include "words/text_language.h"

#include <algorithm>
#include <cstddef>

namespace oramiq {
namespace {

bool Latin(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Ё and ё stand at 0xA8 and 0xB8, apart from the other Russian letters.
bool Cyrillic(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

}  // namespace

WordLanguage LanguageOfText(std::string_view text) {
    // A megabyte tells the script of any Bible.
    text = text.substr(0, std::min<std::size_t>(text.size(), 1 << 20));
    std::size_t latin = 0, cyrillic = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        latin += Latin(c);
        cyrillic += Cyrillic(c);
    }
    return latin > cyrillic ? WordLanguage::English : WordLanguage::Russian;
}

bool InScriptOf(WordLanguage language, std::string_view word) {
    for (char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        // Digits and apostrophes belong to neither script, so they fit both languages, as does an
        // empty word.
        if (language == WordLanguage::English ? Cyrillic(c) : Latin(c)) return false;
    }
    return true;
}

}  // namespace oramiq
