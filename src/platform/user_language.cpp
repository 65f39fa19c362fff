/*
 * Reduces locale names, single or in a colon-separated list, to a bare lower-case language code,
 * or to nothing.
 */
#include "platform/user_language.h"

#include <cctype>

namespace oramiq {

std::string LanguageOfLocale(std::string_view locale) {
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // tolower is undefined for negative values, hence the unsigned char.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "c" || language == "posix") return {};
    for (char c : language)
        if (c < 'a' || c > 'z') return {};
    return language;
}

std::string FirstLanguageOfList(std::string_view list) {
    while (true) {
        const std::size_t colon = list.find(':');
        // Without a colon, substr takes the whole rest.
        std::string language = LanguageOfLocale(list.substr(0, colon));
        if (!language.empty() || colon == std::string_view::npos) return language;
        list.remove_prefix(colon + 1);
    }
}

}  // namespace oramiq
