// The book names of a language as the SWORD library keeps them: its locale
// files (locales.d/*.conf, Debian's libsword-common), which translate the
// English long names of the versifications ("Genesis", "I Samuel",
// "Revelation of John") and give a preferred abbreviation for each OSIS book
// id:
//
//   [Meta]             Name=es, Description=Spanish (Unicode), Encoding=UTF-8
//   [Text]             John=Juan
//   [Pref Abbrevs]     John=Jn
//
// Files in ISO8859-1 and in Windows-1251 are read as well; every text comes
// out in UTF-8.  A file is found by the language's code as SWORD names its
// locales: "es" in es-utf8.conf (preferred) or es.conf, "pt_BR" in
// pt_BR-utf8.conf, and a language with a region falls back to the language
// alone ("de_CH" to de).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oramiq {

struct SwordLocale {
    std::filesystem::path File;
    std::string Name;         // [Meta] Name, "es"
    std::string Description;  // [Meta] Description, "Spanish (Unicode)"
    // By the English long name of the versification's book: its name in the language.
    std::map<std::string, std::string, std::less<>> Names;
    // By OSIS book id: its preferred abbreviation.
    std::map<std::string, std::string, std::less<>> Abbreviations;

    const std::string* NameOf(std::string_view englishName) const;
    const std::string* AbbreviationOf(std::string_view osis) const;
};

// Reads a locale file.  Throws std::runtime_error (UTF-8 message naming the
// file) when it cannot be read or is no locale file.
SwordLocale ReadSwordLocale(const std::filesystem::path& file);

// The directories SWORD takes locales from: locales.d under each directory of
// SWORD_PATH, under /usr/share/sword and under ~/.sword.
std::vector<std::filesystem::path> SwordLocaleDirs();

// The file of the language's locale in the first directory that has one;
// nothing when none has.
std::optional<std::filesystem::path> FindSwordLocale(std::string_view language,
                                                     std::span<const std::filesystem::path> dirs);

}  // namespace oramiq
