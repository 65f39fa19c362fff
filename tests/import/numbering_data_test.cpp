// The numbering data the program is built with against the SWORD library it
// was made from: the kept source file is what the generator writes today, and
// the program's systems give every chapter the verses SWORD gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <versificationmgr.h>

#include "engine/numbering/numbering.h"
#include "engine/numbering/passage_mapping.h"
#include "engine/references/book_names.h"
#include "import/numbering_export.h"
#include "support/temp_dir.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"

#ifndef ORAMIQ_NUMBERING_DATA
#error "ORAMIQ_NUMBERING_DATA names the kept engine/numbering/numbering_data.cpp"
#endif

namespace oramiq {
namespace {

TEST(NumberingData, KeptSourceIsWhatTheGeneratorWritesFromTheInstalledLibrary) {
    const std::string kept = testing::ReadAll(ORAMIQ_NUMBERING_DATA);
    const std::string made = NumberingDataSource();
    ASSERT_FALSE(made.empty());
    // On a difference: build oramiq-numbering-data and run it with the kept
    // file's path to bring it up to date with this libsword.
    EXPECT_TRUE(kept == made)
        << "src/engine/numbering/numbering_data.cpp differs from what oramiq-numbering-data writes";
}

TEST(NumberingData, EverySystemHasSwordsBooksChaptersAndVerses) {
    const auto* manager = sword::VersificationMgr::getSystemVersificationMgr();
    int systems = 0;
    for (const auto& name : manager->getVersificationSystems()) {
        const auto* sword = manager->getVersificationSystem(name.c_str());
        const NumberingSystem* ours = FindNumberingSystem(name.c_str());
        ASSERT_NE(ours, nullptr) << name.c_str();
        ++systems;
        for (int b = 0; b < sword->getBookCount(); ++b) {
            const auto* book = sword->getBook(b);
            const int identity = KnownBookByOsis(book->getOSISName());
            if (identity < 0) continue;  // a book the program cannot name
            ASSERT_EQ(ours->ChapterCount(identity), book->getChapterMax())
                << name.c_str() << " " << book->getOSISName();
            for (int c = 1; c <= book->getChapterMax(); ++c)
                ASSERT_EQ(ours->VerseCount(identity, c), book->getVerseMax(c))
                    << name.c_str() << " " << book->getOSISName() << " " << c;
        }
    }
    EXPECT_GE(systems, 2);
    ASSERT_NE(FindNumberingSystem("synodal"), nullptr);
    ASSERT_NE(FindNumberingSystem("KJVA"), nullptr);
}

// A version written from a system's own books, chapters and verses, under the
// books' English names.
struct SystemVersion {
    explicit SystemVersion(const testing::TempDir& dir, const char* name) : system(*FindNumberingSystem(name)) {
        std::string text = std::string("#TITLE=") + name + ",\n";
        for (std::size_t i = 0; i < system.Books().size(); ++i) {
            const KnownBook& known = KnownBooks()[static_cast<std::size_t>(system.Books()[i])];
            text += "#" + std::to_string(i + 1) + "=" + std::string(known.EnglishName) + "," +
                    std::string(known.EnglishAbbrev) + "\n";
        }
        for (std::size_t i = 0; i < system.Books().size(); ++i)
            for (int k = 1; k <= system.ChapterCount(system.Books()[i]); ++k) {
                text += "<" + std::to_string(i + 1) + ">" + std::to_string(k) + "\n";
                for (int v = 1; v <= system.VerseCount(system.Books()[i], k); ++v) text += std::to_string(v) + "\tx\n";
            }
        const auto file = dir.WriteVersion(std::string(name) + ".txn", text);
        LoadBookTable(books, file);
        contents = ReadVersionContents(file);
    }

    int BookNumber(std::string_view osis) const {
        const int identity = KnownBookByOsis(osis);
        for (std::size_t i = 0; i < system.Books().size(); ++i)
            if (system.Books()[i] == identity) return static_cast<int>(i) + 1;
        return 0;
    }

    const NumberingSystem& system;
    BookTable books;
    VersionContents contents;
};

// Every verse of one system, carried into the other by the mapping `map`
// uses, lands where SWORD puts it: a heading (verse 0) on the first verse,
// verses the other system does not have left out, nothing when nothing is left.
void ExpectEveryVerseMapsAsSwordDoes(const SystemVersion& from, const SystemVersion& to) {
    const auto* manager = sword::VersificationMgr::getSystemVersificationMgr();
    const auto* swordFrom = manager->getVersificationSystem(std::string(from.system.Name()).c_str());
    const auto* swordTo = manager->getVersificationSystem(std::string(to.system.Name()).c_str());
    const MappedVersion mappedFrom(from.books, from.contents, &from.system);
    const MappedVersion mappedTo(to.books, to.contents, &to.system);
    ASSERT_EQ(mappedFrom.Identities[1], from.system.Books()[0]);
    int verses = 0, failures = 0;
    for (int b = 0; b < swordFrom->getBookCount(); ++b) {
        const auto* book = swordFrom->getBook(b);
        const int number = from.BookNumber(book->getOSISName());
        if (number == 0) continue;  // a book the program cannot name
        ASSERT_EQ(mappedFrom.Identities[static_cast<std::size_t>(number)], KnownBookByOsis(book->getOSISName()))
            << book->getOSISName();
        for (int c = 1; c <= book->getChapterMax(); ++c)
            for (int v = 1; v <= book->getVerseMax(c); ++v) {
                ++verses;
                const char* osis = book->getOSISName();
                int chapter = c, verse = v, end = 0;
                swordFrom->translateVerse(swordTo, &osis, &chapter, &verse, &end);
                std::vector<CitedPassage> expected;
                const int target = osis != nullptr ? to.BookNumber(osis) : 0;
                const int count = to.contents.VerseCount(target, chapter);
                const int first = std::max(verse, 1), last = std::min(std::max(end, first), count);
                if (target != 0 && first <= count) expected.push_back({target, chapter, first, chapter, last});
                const PassageMapping mapping = MapPassage({number, c, v, c, v}, mappedFrom, mappedTo);
                if (mapping.Passages != expected && ++failures <= 10)
                    ADD_FAILURE() << from.system.Name() << " " << book->getOSISName() << " " << c << ":" << v << " -> "
                                  << Windows1251ToUtf8(PassageListReference(to.books, mapping.Passages))
                                  << ", SWORD: " << Windows1251ToUtf8(PassageListReference(to.books, expected));
                if (expected.empty() != (mapping.Missing == 1) && ++failures <= 10)
                    ADD_FAILURE() << from.system.Name() << " " << book->getOSISName() << " " << c << ":" << v
                                  << " is not told missing";
            }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(verses, 30000);
    ::testing::Test::RecordProperty("verses", verses);
}

TEST(NumberingData, EveryVerseOfTheSynodalAndKjvNumberingsMapsAsSwordMapsIt) {
    testing::TempDir dir;
    const SystemVersion synodal(dir, "Synodal"), kjv(dir, "KJV");
    ExpectEveryVerseMapsAsSwordDoes(synodal, kjv);
    ExpectEveryVerseMapsAsSwordDoes(kjv, synodal);
}

}  // namespace
}  // namespace oramiq
