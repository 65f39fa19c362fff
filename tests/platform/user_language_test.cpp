/*
 * Checks how the user's language is found as a short lower-case code, with an empty string for
 * none. LanguageOfLocale cuts it out of a locale name, and FirstLanguageOfList applies the same
 * idea to a list split at colons. UserLanguage takes its input from the system: the interface
 * language on Windows, the environment variables elsewhere. Those tests change the environment of
 * the whole process, so LocaleVariables puts it back.
 */
#include "platform/user_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace oramiq {
namespace {

// The name is cut at the first "_", "-", "." or "@" and put in lower case: "RU_ru.CP1251" gives
// "ru". "C" and "POSIX" name no language, and neither does a path.
TEST(LanguageOfLocale, TheLanguagePartOfTheName) {
    struct Case {
        const char* locale;
        const char* language;
    };
    for (const Case& c : {Case{"ru_RU.UTF-8", "ru"}, Case{"ru_RU", "ru"}, Case{"ru", "ru"}, Case{"ru-RU", "ru"},
                          Case{"RU_ru.CP1251", "ru"}, Case{"uk_UA.KOI8-U", "uk"}, Case{"be_BY@latin", "be"},
                          Case{"en_US.UTF-8", "en"}, Case{"fil_PH", "fil"}, Case{"C", ""}, Case{"C.UTF-8", ""},
                          Case{"POSIX", ""}, Case{"", ""}, Case{"/usr/lib/locale/ru", ""}}) {
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

// Empty entries and entries such as "C" are passed over: "C:uk:ru" gives "uk".
TEST(FirstLanguageOfList, TheFirstEntryThatNamesALanguage) {
    struct Case {
        const char* list;
        const char* language;
    };
    for (const Case& c : {Case{"ru", "ru"}, Case{"ru_RU:en", "ru"}, Case{"C:uk:ru", "uk"}, Case{":en_GB", "en"},
                          Case{"POSIX::de", "de"}, Case{"C", ""}, Case{"", ""}, Case{"::", ""}}) {
        EXPECT_EQ(FirstLanguageOfList(c.list), c.language) << c.list;
    }
}

#ifdef _WIN32

TEST(UserLanguage, TheInterfaceLanguageOfTheUser) {
    const std::string language = UserLanguage();
    ASSERT_GE(language.size(), 2u);
    for (char c : language) EXPECT_TRUE(c >= 'a' && c <= 'z') << language;
    // Compares two yes-or-no answers, so it holds on a system in any language: Russian must be
    // reported exactly when Windows says so.
    EXPECT_EQ(language == "ru", PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN) << language;
}

#else

// Sets the locale variables for one test and puts them back after it.
class LocaleVariables {
public:
    LocaleVariables() {
        for (int i = 0; i < kCount; ++i) {
            const char* value = std::getenv(kNames[i]);
            // getenv's pointer may not outlast a later setenv, so the value is copied. An unset
            // variable leaves the optional empty, which keeps it apart from one set to "".
            if (value != nullptr) saved_[i] = value;
        }
    }
    ~LocaleVariables() {
        for (int i = 0; i < kCount; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value removes the variable, and the destructor relies on this for those that were
    // unset before.
    void Set(const char* name, const char* value) {
        if (value == nullptr)
            unsetenv(name);
        else
            setenv(name, value, 1);
    }
    static constexpr int kCount = 4;
    static constexpr const char* kNames[kCount] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved_[kCount];
};

// LC_ALL comes before LC_MESSAGES and that before LANG, with an empty value counting as unset. The
// first one set decides even if it names no language: "C.UTF-8" in LC_ALL gives "" although the
// other two say Russian.
TEST(UserLanguage, TheMessagesLocaleAsTheCLibraryPicksIt) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    for (const Case& c :
         {Case{nullptr, nullptr, "ru_RU.UTF-8", "ru"}, Case{"en_US.UTF-8", nullptr, "ru_RU.UTF-8", "en"},
          Case{nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", "ru"}, Case{"", "", "ru_RU.UTF-8", "ru"},
          Case{"C.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", ""}, Case{nullptr, nullptr, nullptr, ""}}) {
        // Made anew in each round, so the old values are back before the next case starts.
        LocaleVariables variables;
        // LANGUAGE would outrank the three variables under test, so one set on the developer's
        // machine has to go.
        variables.Set("LANGUAGE", nullptr);
        variables.Set("LC_ALL", c.all);
        variables.Set("LC_MESSAGES", c.messages);
        variables.Set("LANG", c.lang);
        EXPECT_EQ(UserLanguage(), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// LANGUAGE, the user's list of languages in order of preference, comes
// before the locale variables: its first entry that names a language.
TEST(UserLanguage, TheFirstLanguageOfTheListBeforeTheLocale) {
    struct Case {
        const char* language;
        const char* all;
        const char* lang;
        const char* expected;
    };
    // A list that names no language falls through to the locale: "POSIX:" with LC_ALL at "de_DE"
    // gives "de".
    for (const Case& c : {Case{"ru", nullptr, "C.UTF-8", "ru"}, Case{"ru", nullptr, "en_US.UTF-8", "ru"},
                          Case{"ru_RU:en", "en_US.UTF-8", "en_US.UTF-8", "ru"}, Case{"C:uk:ru", nullptr, "C", "uk"},
                          Case{":ru", nullptr, nullptr, "ru"}, Case{"", nullptr, "en_US.UTF-8", "en"},
                          Case{"C", nullptr, "ru_RU.UTF-8", "ru"}, Case{"POSIX:", "de_DE", nullptr, "de"}}) {
        LocaleVariables variables;
        variables.Set("LANGUAGE", c.language);
        variables.Set("LC_ALL", c.all);
        variables.Set("LC_MESSAGES", nullptr);
        variables.Set("LANG", c.lang);
        EXPECT_EQ(UserLanguage(), c.expected)
            << c.language << " " << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
}

#endif

}  // namespace
}  // namespace oramiq
