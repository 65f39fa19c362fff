#include "app/version_numbering_settings.h"

#include <gtest/gtest.h>

#include "engine/passages/lookup.h"
#include "engine/versions/open_version.h"
#include "support/numbered_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

// A version whose chapters and verses are the KJV's, with the settings file
// beside it naming (or not) another numbering for it.
class NumberingInForce : public ::testing::Test {
protected:
    NumberingInForce()
        : version(OpenVersion::Open(
              dir.WriteVersion("en.txn", testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks)))) {}

    const NumberingSystem* InForce(const char* ini) {
        if (ini == nullptr)
            return VersionInUse(NumberingNamesIn(dir.path() / "missing.ini")).NumberingInForce(*version);
        dir.Write("pelvar.ini", ini);
        return VersionInUse(NumberingNamesIn(dir.path() / "pelvar.ini")).NumberingInForce(*version);
    }

    TempDir dir;
    std::shared_ptr<const OpenVersion> version;
};

TEST_F(NumberingInForce, CitationsReadTwoNumbersOfAChapterByTheNumberingTheSettingsName) {
    // clang-format off
    const struct { const char* ini; const char* system; const char* psalm; } cases[] = {
        {"[Text]\r\nNumbering=EN.TXN=Synodal\r\n",   "Synodal", "Ps 22:1"},  // named
        {nullptr,                                    "KJV",     "Ps 23:1"},  // no settings: the one found
        {"[Text]\r\nNumbering=ru.txn=Synodal\r\n",   "KJV",     "Ps 23:1"},  // named for another version
        {"[Text]\r\nNumbering=en.txn=Nonesuch\r\n",  "KJV",     "Ps 23:1"},  // a name not known
    };
    // clang-format on
    for (const auto& c : cases) {
        const NumberingSystem* numbering = InForce(c.ini);
        ASSERT_NE(numbering, nullptr) << c.system;
        EXPECT_EQ(numbering->Name(), c.system);
        for (const char* cited : {"Пс 22 (23):1", "Psalm 23 (22):1"}) {
            const LookupAnswer answer =
                LookUp(*version, {W1251(cited), std::nullopt, std::nullopt, [numbering] { return numbering; }});
            EXPECT_EQ(answer.Reference, c.psalm) << c.system << ' ' << cited;
            EXPECT_EQ(PastedReference(*version, W1251(std::string("см. ") + cited), numbering), c.psalm)
                << c.system << ' ' << cited;
        }
    }
    // The version's own reader stays the one of its chapters.
    EXPECT_EQ(PastedReference(*version, W1251("Пс 22 (23):1")), "Ps 23:1");
}

}  // namespace
}  // namespace oramiq
