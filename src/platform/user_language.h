// The language the user has chosen for the programs they run: on Windows the
// user's interface language, elsewhere the locale of the messages.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

// An ISO 639 code in lower case ("ru", "en"); empty when the system does not
// name one (the "C" and "POSIX" locales).  The one place that says which
// language the user reads.
std::string UserLanguage();

// The first language a list of them names, as LANGUAGE holds it ("ru:en",
// "C:uk_UA"): entries that name none ("C", empty ones) are passed over.
// Empty when there is none.
std::string FirstLanguageOfList(std::string_view list);

// The language part of a locale name: "ru" of "ru_RU.UTF-8", "ru-RU" or
// "ru@euro"; empty for "C", "C.UTF-8", "POSIX" and an empty name.
std::string LanguageOfLocale(std::string_view locale);

}  // namespace oramiq
