// The numbering data the program is built with against the SWORD library it
// was made from: the kept source file is what the generator writes today, and
// the program's systems give every chapter the verses SWORD gives it.
#include <gtest/gtest.h>

#include <string>

#include <versificationmgr.h>

#include "engine/book_names.h"
#include "engine/numbering.h"
#include "import/numbering_export.h"
#include "support/temp_dir.h"

#ifndef ORAMIQ_NUMBERING_DATA
#error "ORAMIQ_NUMBERING_DATA names the kept engine/numbering_data.cpp"
#endif

namespace oramiq {
namespace {

TEST(NumberingData, KeptSourceIsWhatTheGeneratorWritesFromTheInstalledLibrary) {
    const std::string kept = testing::ReadAll(ORAMIQ_NUMBERING_DATA);
    const std::string made = NumberingDataSource();
    ASSERT_FALSE(made.empty());
    // On a difference: build oramiq-numbering-data and run it with the kept
    // file's path to bring it up to date with this libsword.
    EXPECT_TRUE(kept == made) << "src/engine/numbering_data.cpp differs from what oramiq-numbering-data writes";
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

}  // namespace
}  // namespace oramiq
