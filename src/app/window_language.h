// The language the window speaks and the program's documents are read in
// (the documents of a language: FindDocument in engine/passages/lookup.h):
// Russian, the program's own, or English.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

// A language the window has its texts in: its ISO 639 code, and its name as
// the settings dialog lists it, written in Russian as every window text is
// and translated by the window under the context "SettingsDialog".
struct OfferedLanguage {
    std::string_view Code;
    const char* Name;
};

// Marks a window text of the core for the window's translations: lupdate
// reads it as QT_TRANSLATE_NOOP (src/ui/CMakeLists.txt), the program takes
// the text as it stands.
constexpr const char* WindowText(const char* /*context*/, const char* text) { return text; }

// The languages the window has its texts in: the first is the one its texts
// are written in.  A language added here is offered by the settings dialog.
inline constexpr OfferedLanguage kWindowLanguages[] = {
    {"ru", WindowText("SettingsDialog", "Русский")},
    {"en", WindowText("SettingsDialog", "Английский")},
};

// The window's language: the one `chosen` names ([Program] Language of the
// settings file, letter case and blanks around it aside) when the window has
// it, else the user's (platform/user_language.h): Russian for a Russian user
// and for a user whose system names no language (the "C" locale), English
// for every other language.
std::string WindowLanguage(std::string_view chosen, std::string_view userLanguage);

}  // namespace oramiq
