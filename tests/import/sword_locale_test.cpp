// SWORD's locale files read for the names of the books in a language.
#include "import/sword_locale.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/temp_dir.h"

namespace oramiq {
namespace {

// The build supplies ORAMIQ_TEST_FIXTURES as a string literal, so the test finds its locale files
// whatever folder it is started from.
const std::filesystem::path kLocales = std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "sword_locales";

TEST(SwordLocale, NamesAndPreferredAbbreviationsInUtf8AndLatin1) {
    const SwordLocale es = ReadSwordLocale(kLocales / "es-utf8.conf");
    EXPECT_EQ(es.Name, "es");
    EXPECT_EQ(es.Description, "Spanish (Unicode)");
    // The ASSERT ends the test if the name is missing; the next line would otherwise dereference a
    // null pointer and take the whole test program down.
    ASSERT_NE(es.NameOf("John"), nullptr);
    EXPECT_EQ(*es.NameOf("John"), "Juan");
    EXPECT_EQ(*es.NameOf("Genesis"), "Génesis");
    EXPECT_EQ(*es.AbbreviationOf("1Sam"), "1 Sam");
    // A book the file does not name gives null, not its English name back.
    EXPECT_EQ(es.NameOf("Isaiah"), nullptr);
    EXPECT_EQ(es.NameOf("JUAN"), nullptr);  // [Book Abbrevs] maps the other way
    const SwordLocale fr = ReadSwordLocale(kLocales / "fr.conf");
    EXPECT_EQ(*fr.NameOf("Genesis"), "Genèse");
    EXPECT_EQ(fr.Description, "Français");
}

TEST(SwordLocale, FoundByTheLanguageAsSwordNamesItsFiles) {
    testing::TempDir other;
    // The absent folder stands first, so the search has to pass over a folder that does not exist
    // and go on to the next.
    const std::vector<std::filesystem::path> dirs = {other.path() / "absent", kLocales};
    EXPECT_EQ(FindSwordLocale("es", dirs), kLocales / "es-utf8.conf");
    EXPECT_EQ(FindSwordLocale("es_MX", dirs), kLocales / "es-utf8.conf");  // the language without its region
    EXPECT_EQ(FindSwordLocale("es-MX", dirs), kLocales / "es-utf8.conf");
    EXPECT_EQ(FindSwordLocale("fr", dirs), kLocales / "fr.conf");
    EXPECT_EQ(FindSwordLocale("de", dirs), std::nullopt);
    EXPECT_EQ(FindSwordLocale("", dirs), std::nullopt);
    // Put before "-utf8.conf" in the fixture folder, this would lead to the Spanish file that
    // exists. The nullopt shows that a language with path parts is not followed as a path.
    EXPECT_EQ(FindSwordLocale("../sword_locales/es", dirs), std::nullopt);
}

TEST(SwordLocale, WhatIsNoLocaleIsRefusedWithItsName) {
    testing::TempDir dir;
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned.
    const auto write = [&](const char* name, std::string_view bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return dir.path() / name;
    };
    // In bad.conf the byte E1 opens a three-byte UTF-8 sequence and "n" cannot continue it. The
    // KOI8-R case expects the encoding in lower case, although the file spells it in capitals.
    for (const auto& [file, message] :
         {std::pair{dir.path() / "missing.conf", "cannot read"},
          std::pair{write("plain.conf", "John=Juan\n"), "no [Meta]"},
          std::pair{write("koi.conf", "[Meta]\nEncoding=KOI8-R\n"), "koi8-r"},
          std::pair{write("bad.conf", "[Meta]\nEncoding=UTF-8\n[Text]\nJohn=Ju\xE1n\n"), "not UTF-8"}}) {
        try {
            ReadSwordLocale(file);
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the
            // test at the first file.
            ADD_FAILURE() << file;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file.filename().string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace oramiq
