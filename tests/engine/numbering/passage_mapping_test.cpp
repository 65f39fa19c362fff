// The same passage in a version of another numbering: small versions of
// Psalms, Romans, 3 John and Jude written from the Synodal and the KJV
// numberings.
#include "engine/numbering/passage_mapping.h"

#include <gtest/gtest.h>

#include "engine/numbering/version_numbering.h"
#include "support/numbered_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

class PassageMappingTest : public ::testing::Test {
protected:
    // The mapping of a list reference of one version, as the other's list reference.
    std::string Map(const MappedVersion& from, const std::string& utf8, const MappedVersion& to,
                    PassageMapping* out = nullptr) {
        const CitationReader reader(from.Books, from.Contents);
        const std::vector<CitedPassage> passages = reader.Read(W1251(utf8));
        EXPECT_FALSE(passages.empty()) << utf8;
        const PassageMapping mapping = MapPassages(passages, from, to);
        if (out != nullptr) *out = mapping;
        return Windows1251ToUtf8(PassageListReference(to.Books, mapping.Passages));
    }

    static BookTable Books(const std::filesystem::path& file) {
        BookTable books;
        LoadBookTable(books, file);
        return books;
    }

    TempDir dir;
    const std::filesystem::path ruFile =
        dir.WriteVersion("ru.txn", testing::NumberedVersionText("Русский", "Synodal", testing::kRussianBooks));
    const std::filesystem::path enFile =
        dir.WriteVersion("en.txn", testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks));
    const BookTable ruBooks = Books(ruFile), enBooks = Books(enFile);
    const VersionContents ruContents = ReadVersionContents(ruFile), enContents = ReadVersionContents(enFile);
    const MappedVersion ru{ruBooks, ruContents, FindNumberingSystem("Synodal")};
    const MappedVersion en{enBooks, enContents, FindNumberingSystem("KJV")};
};

TEST_F(PassageMappingTest, PassagesLandOnTheSameTextInTheOtherNumbering) {
    // clang-format off
    const struct { const char* from; const char* to; } toEnglish[] = {
        {"Пс 22:1-6", "Ps 23:1-6"},           // the shepherd psalm, its heading within its first verse
        {"Пс 50:3", "Ps 51:1"},               // the penitential psalm
        {"Пс 9:22-39", "Ps 10:1-18"},         // one Greek psalm, two Hebrew ones
        {"Рим 14:23-26", "Rom 14:23; 16:25-27"},
        {"3Ин 1:14-15", "3John 1:14"},
        {"Иуд 1:3", "Jude 1:3"},              // the same numbers
        {"Рим 8:28; Пс 22:1", "Rom 8:28; Ps 23:1"},
    };
    const struct { const char* from; const char* to; } toRussian[] = {
        {"Ps 23:1", "Пс 22:1"},
        {"Rom 16:25-27", "Рим 14:24-26"},
        {"Ps 9:1-10:18", "Пс 9:2-39"},         // across chapters, into one
        {"Ps 113:1-115:18", "Пс 112:1-113:26"},
    };
    // clang-format on
    for (const auto& c : toEnglish) EXPECT_EQ(Map(ru, c.from, en), c.to) << c.from;
    for (const auto& c : toRussian) EXPECT_EQ(Map(en, c.from, ru), c.to) << c.from;
}

TEST_F(PassageMappingTest, PartOfAVerseAndVersesWithoutCounterpartAreTold) {
    PassageMapping m;
    EXPECT_EQ(Map(ru, "3Ин 1:15", en, &m), "3John 1:14");
    EXPECT_TRUE(m.Partial);
    EXPECT_EQ(m.Missing, 0);
    EXPECT_NE(MappingNote(m, "English"), "");

    EXPECT_EQ(Map(ru, "3Ин 1:14-15", en, &m), "3John 1:14");
    EXPECT_FALSE(m.Partial);
    EXPECT_EQ(MappingNote(m, "English"), "");

    // Psalm 151 is not in the English numbering.
    EXPECT_EQ(Map(ru, "Пс 151:1-2", en, &m), "");
    EXPECT_EQ(m.Missing, 2);
    EXPECT_EQ(MappingNote(m, W1251("English")), W1251("В переводе «English» этого места нет."));
    EXPECT_EQ(Map(ru, "Пс 150:6-151:1", en, &m), "Ps 150:6");
    EXPECT_EQ(m.Missing, 1);
}

TEST_F(PassageMappingTest, WithoutAKnownNumberingTheNumbersAreKept) {
    const MappedVersion unknown{enBooks, enContents, nullptr};
    EXPECT_EQ(Map(ru, "Пс 22:1", unknown), "Ps 22:1");
    EXPECT_EQ(Map(unknown, "Ps 23:1", ru), "Пс 23:1");
    const MappedVersion same{ruBooks, ruContents, FindNumberingSystem("Synodal")};
    EXPECT_EQ(Map(ru, "Пс 22:1-3", same), "Пс 22:1-3");
}

}  // namespace
}  // namespace oramiq
