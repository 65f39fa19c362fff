// The user's interface language, the one Windows shows its own texts in (it
// may differ from the regional format).
#include <windows.h>

#include "platform/user_language.h"

namespace oramiq {

std::string UserLanguage() {
    const LANGID language = GetUserDefaultUILanguage();
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
    std::string ascii;
    for (const wchar_t* c = name; *c != L'\0'; ++c) {
        if (*c > 0x7F) return {};
        ascii += static_cast<char>(*c);
    }
    return LanguageOfLocale(ascii);
}

}  // namespace oramiq
