// The language of the messages' locale, as the C library picks it: LC_ALL,
// else LC_MESSAGES, else LANG, the first that is set and not empty.
#include <cstdlib>

#include "platform/user_language.h"

namespace oramiq {

std::string UserLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return {};
}

}  // namespace oramiq
