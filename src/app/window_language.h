// The language the window speaks and the program's documents are read in:
// Russian, the program's own, or English.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace oramiq {

// The languages the window has its texts in, as ISO 639 codes: the first is
// the one its texts are written in.
inline constexpr std::string_view kWindowLanguages[] = {"ru", "en"};

// The window's language: the one `chosen` names ([Program] Language of the
// settings file, letter case and blanks around it aside) when the window has
// it, else the user's (platform/user_language.h): Russian for a Russian user
// and for a user whose system names no language (the "C" locale), English
// for every other language.
std::string WindowLanguage(std::string_view chosen, std::string_view userLanguage);

// The document `file` (About.pvr, Help.pvr, Logo.pvr) in `language`: the file
// beside it named with the language before the extension (Help.en.pvr), when
// that language is not the program's own and the file is there; else `file`.
std::filesystem::path DocumentInLanguage(const std::filesystem::path& file, std::string_view language);

// The same among documents that `exists` tells of by name (those built into
// the program).
std::filesystem::path DocumentInLanguage(const std::filesystem::path& file, std::string_view language,
                                         const std::function<bool(const std::string&)>& exists);

}  // namespace oramiq
