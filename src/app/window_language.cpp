/*
 * Chooses a language code by trimming and lowercasing each input and comparing it with the codes
 * of kWindowLanguages, the explicit choice before the user's.
 */
#include "app/window_language.h"

#include <algorithm>
#include <cctype>

namespace oramiq {
namespace {

std::string Lowercase(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool Offered(std::string_view language) {
    return std::any_of(std::begin(kWindowLanguages), std::end(kWindowLanguages),
                       [&](const OfferedLanguage& offered) { return offered.Code == language; });
}

}  // namespace

std::string WindowLanguage(std::string_view chosen, std::string_view userLanguage) {
    // An empty or unknown choice falls through to the user's language; " RU " counts as "ru".
    if (const std::string named = Lowercase(chosen); Offered(named)) return named;
    const std::string user = Lowercase(userLanguage);
    if (user.empty()) return std::string(kWindowLanguages[0].Code);
    // Whole codes are compared, so "de" or any other code not in the table gives "en".
    return Offered(user) ? user : "en";
}

}  // namespace oramiq
