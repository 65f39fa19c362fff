// The user's language as programs that speak several pick it: the first
// language of LANGUAGE (the user's list of them in order of preference),
// else the language of the messages' locale as the C library picks it:
// LC_ALL, else LC_MESSAGES, else LANG, the first that is set and not empty.
#include <cstdlib>

#include "platform/user_language.h"

namespace oramiq {

std::string UserLanguage() {
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string language = FirstLanguageOfList(list);
        if (!language.empty()) return language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return {};
}

}  // namespace oramiq
