/*
 * Checks how a VersionInUse serves a chosen version file, reads others beside it and switches
 * between them, how it settles a version's numbering, and what becomes of a passage on show after
 * a switch. The fixture writes a Russian version numbered by Synodal and an English one numbered
 * by KJV into a fresh folder for each test. Reads are counted from the state at set-up, so a
 * needless second read shows as a wrong number.
 */
#include "engine/versions/version_in_use.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/numbering/numbering.h"
#include "support/numbered_version.h"
#include "support/temp_dir.h"
#include "texts/version_text_reads.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::kEnglishBooks;
using testing::kRussianBooks;
using testing::NumberedVersionText;
using testing::TempDir;

class VersionInUseTest : public ::testing::Test {
protected:
    VersionInUseTest()
        : ru(dir.WriteVersion("ru.txn", NumberedVersionText("Русский", "Synodal", kRussianBooks))),
          en(dir.WriteVersion("en.txn", NumberedVersionText("English", "KJV", kEnglishBooks))),
          ruBefore(VersionTextReads(ru)),
          enBefore(VersionTextReads(en)) {}

    std::pair<int, int> Reads() const { return {VersionTextReads(ru) - ruBefore, VersionTextReads(en) - enBefore}; }

    // The added line end changes the size from that of the Russian file first written, and the
    // time moves on five seconds, so the change shows even where file times are coarse. The
    // content is Russian whichever file is given.
    void Edit(const std::filesystem::path& file) {
        dir.WriteVersion(file.filename().string(), NumberedVersionText("Русский", "Synodal", kRussianBooks) + "\n");
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    }

    // Declared first because members are built in this order: ru and en are written into dir, and
    // the counts need both paths.
    TempDir dir;
    std::filesystem::path ru, en;
    int ruBefore, enBefore;
};

TEST_F(VersionInUseTest, EachFileIsReadOnceWhileItIsUnchanged) {
    VersionInUse in;
    in.Choose(ru);
    EXPECT_EQ(in.Open(), in.Open());
    EXPECT_EQ(Windows1251ToUtf8(in.Books().Entry(1).Name), "Псалтирь");
    // Read beside it, then switched to and back, then beside again.
    EXPECT_EQ(in.Beside(std::vector{en}).size(), 1u);
    in.Use(in.Other(en));
    EXPECT_EQ(in.File(), en);
    EXPECT_EQ(Windows1251ToUtf8(in.Books().Entry(1).Name), "Psalms");
    in.Use(in.Other(ru));
    EXPECT_EQ(in.Beside(std::vector{en}).size(), 1u);
    EXPECT_EQ(Reads(), (std::pair{1, 1}));

    // A changed file is read again once, whoever asks for it.
    Edit(ru);
    // This call takes the one new read. The look-up and switches after it must be served from that
    // read, so ru goes to 2 while en stays at 1.
    in.Open();
    in.Other(ru);
    in.Use(in.Other(en));
    in.Use(in.Other(ru));
    EXPECT_EQ(Reads(), (std::pair{2, 1}));

    // A rescan lets every version go; a file gone is left out beside it.
    in.Drop();
    in.Open();
    EXPECT_EQ(Reads(), (std::pair{3, 1}));
    std::filesystem::remove(en);
    EXPECT_TRUE(in.Beside(std::vector{en}).empty());
    EXPECT_THROW(in.Other(en), IoError);
}

TEST_F(VersionInUseTest, TheNumberingInForceIsTheSettingsNameElseTheClosest) {
    const VersionInUse plain;
    // ru gets a known name that differs from its own numbering, so KJV can only come from the
    // settings. en gets an unknown name, so its answer must fall back to the closest system and
    // report the name.
    const VersionInUse named([&](const std::filesystem::path& file) -> std::string {
        return file == ru ? "KJV" : file == en ? "Nonesuch" : "";
    });
    const auto ruVersion = OpenVersion::Open(ru), enVersion = OpenVersion::Open(en);
    EXPECT_EQ(plain.NumberingInForce(*ruVersion), FindNumberingSystem("Synodal"));
    EXPECT_EQ(plain.NumberingInForce(*enVersion), FindNumberingSystem("KJV"));
    const VersionNumbering kjv = named.NumberingOf(*ruVersion);
    EXPECT_EQ(kjv.System, FindNumberingSystem("KJV"));
    EXPECT_TRUE(kjv.Named);
    const VersionNumbering unknown = named.NumberingOf(*enVersion);
    EXPECT_EQ(unknown.System, FindNumberingSystem("KJV"));
    EXPECT_FALSE(unknown.Named);
    EXPECT_EQ(unknown.UnknownName, "Nonesuch");
    // By the file: read only when the settings name no known system.
    const int reads = VersionTextReads(ru);
    EXPECT_EQ(named.NumberingOf(ru).System, FindNumberingSystem("KJV"));
    EXPECT_EQ(VersionTextReads(ru), reads);
    EXPECT_EQ(plain.NumberingOf(ru).System, FindNumberingSystem("Synodal"));
    EXPECT_EQ(VersionTextReads(ru), reads + 1);
}

TEST_F(VersionInUseTest, ThePassageOnShowIsMappedCarriedOverOrLeft) {
    VersionInUse in;
    in.Choose(ru);
    // A copy, needed after the switch: the passages below were shown under these books, while
    // in.Books() then gives the English ones.
    const BookTable russian = in.Open()->Books();
    const int psalms = 1, jude = 4;
    in.Use(in.Other(en));

    // The reference text counts as well as the numbers: "help" gives Nothing although its book is
    // valid, and the list comes back with both items although the numbers hold only Jude 1:3.
    const struct {
        const char* what;
        PassageOnShow shown;
        SwitchAnswer::Kind kind;
        const char* reference;  // the reference shown in the new version
    } cases[] = {
        {"nothing on show", {0, 1, 1, 1, ""}, SwitchAnswer::Kind::Nothing, ""},
        {"a reserved word", {psalms, 1, 1, 1, "help"}, SwitchAnswer::Kind::Nothing, ""},
        {"a psalm numbered apart", {psalms, 22, 1, 1, "Пс 22:1"}, SwitchAnswer::Kind::Mapped, "Ps 23:1"},
        {"a list", {jude, 1, 3, 3, "Иуд 1:3; Пс 1:1"}, SwitchAnswer::Kind::Mapped, "Jude 1:3; Ps 1:1"},
        {"numbered alike", {jude, 1, 3, 4, "Иуд 1:3-4"}, SwitchAnswer::Kind::Mapped, "Jude 1:3-4"},
    };
    for (const auto& c : cases) {
        const SwitchAnswer answer = in.PassageAfterSwitch(
            {c.shown.Book, c.shown.Chapter, c.shown.Verse1, c.shown.Verse2, W1251(c.shown.Reference)}, russian, ru);
        EXPECT_EQ(answer.What, c.kind) << c.what;
        const std::string shown = answer.What == SwitchAnswer::Kind::Mapped    ? answer.Mapped.Reference
                                  : answer.What == SwitchAnswer::Kind::Carried ? answer.Carried.Reference
                                                                               : "";
        EXPECT_EQ(shown, W1251(c.reference)) << c.what;
    }

    // The version left gone: carried over by book, chapter and verses.
    std::filesystem::remove(ru);
    // The same passage gave Ps 23:1 above. With ru gone the numbers pass unchanged, so 22:1 stays
    // 22:1 under the English book name.
    const SwitchAnswer carried = in.PassageAfterSwitch({psalms, 22, 1, 1, W1251("Пс 22:1")}, russian, ru);
    EXPECT_EQ(carried.What, SwitchAnswer::Kind::Carried);
    EXPECT_EQ(carried.Carried.Reference, "Ps 22:1");
}

}  // namespace
}  // namespace oramiq
