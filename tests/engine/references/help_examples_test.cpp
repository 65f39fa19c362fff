// The help's examples of references: each reads as the help says, that is,
// Enter writes back into the reference field the reference the help gives.
// Read on a small version of the books the examples name and, where it is at
// hand, on the whole Synodal text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lookup_row.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/references/citation_reader.h"
#include "engine/references/reference_reading.h"
#include "engine/search/near_search.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_contents.h"
#include "support/citation_version.h"
#include "support/temp_dir.h"
#include "texts/book_table.h"
#include "texts/readable_text.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

struct Example {
    std::string typed;    // UTF-8, as the help shows it
    std::string written;  // UTF-8: what Enter writes back
};

// The examples of the section on references of a help's source: lines
// "> typed :: meaning → `written`".
std::vector<Example> HelpExamples(const char* source = "Help.txt",
                                  const std::string& section = "## Как открыть место по ссылке") {
    std::ifstream in(std::filesystem::path(ORAMIQ_TEST_FIXTURES) / ".." / ".." / "docs" / "source" / source);
    std::vector<Example> examples;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == section;
        if (!inSection || line.rfind("> ", 0) != 0) continue;
        const std::size_t meaning = line.find(" :: ");
        const std::size_t arrow = line.find("→ `");
        EXPECT_NE(meaning, std::string::npos) << line;
        EXPECT_NE(arrow, std::string::npos) << line << ": no reference after the arrow";
        if (meaning == std::string::npos || arrow == std::string::npos) continue;
        const std::size_t from = arrow + std::string("→ `").size();
        examples.push_back({line.substr(2, meaning - 2), line.substr(from, line.find('`', from) - from)});
    }
    return examples;
}

// What a look-up writes into the reference field for the typed text, as the
// window does on Enter with the look-up row at its start (chapter and verses
// 1): the notation's canonical reference or the citation reader's list.
std::string WrittenBack(const std::filesystem::path& file, const std::string& utf8) {
    BookTable books;
    LoadBookTable(books, file);
    const VersionContents contents = ReadVersionContents(file);
    const CitationReader reader(books, contents);
    const std::string typed = ReadableWindows1251FromUtf8(utf8);
    const ReferenceReading reading = ChooseReading(typed, reader);
    if (!reading.Notation) return Windows1251ToUtf8(PassageListReference(books, reading.Passages));
    LookupRow row;
    row.Take(reading.Typed, books);
    const CitedPassage asked = row.Passage(books);
    const PassageLookup passage =
        LookupPassage(*OpenVersion::Open(file), asked.Book, asked.Chapter, asked.Verse1, asked.Verse2);
    return Windows1251ToUtf8(passage.Found ? passage.CanonicalRef : passage.Message);
}

TEST(HelpExamples, EveryReferenceExampleReadsAsTheHelpSays) {
    const std::vector<Example> examples = HelpExamples();
    ASSERT_FALSE(examples.empty()) << "the help lists no references";
    testing::TempDir dir;
    std::vector<std::filesystem::path> versions = {dir.Write("cite.txn", testing::CitationVersionFile())};
    if (std::filesystem::exists(testing::SharedText())) versions.push_back(testing::SharedText());
    for (const auto& file : versions)
        for (const Example& e : examples)
            EXPECT_EQ(WrittenBack(file, e.typed), e.written) << file.filename() << ": " << e.typed;
}

// The English help's examples, read on the same books named in English, as
// an English translation imported from SWORD names them.
TEST(HelpExamples, EveryReferenceExampleOfTheEnglishHelpReadsAsItSays) {
    const std::vector<Example> examples = HelpExamples("Help.en.txt", "## Opening a passage by reference");
    ASSERT_FALSE(examples.empty()) << "the English help lists no references";
    testing::TempDir dir;
    const std::filesystem::path file = dir.Write("cite.txn", testing::CitationVersionFile(true));
    for (const Example& e : examples) EXPECT_EQ(WrittenBack(file, e.typed), e.written) << e.typed;
}

// The help's examples of searching: each phrase finds its verse first, among
// the exact hits and the near matches as the hit list shows them.
TEST(HelpExamples, EverySearchExampleFindsItsVerseFirst) {
    const std::vector<Example> examples = HelpExamples("Help.txt", "## Поиск по словам");
    ASSERT_FALSE(examples.empty()) << "the help shows no search";
    std::vector<std::filesystem::path> versions = {std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "versions" /
                                                   "synodal_excerpt.txn"};
    if (std::filesystem::exists(testing::SharedText())) versions.push_back(testing::SharedText());
    for (const auto& file : versions) {
        const auto version = OpenVersion::Open(file);
        for (const Example& e : examples) {
            const std::string phrase = W1251(e.typed);
            std::vector<std::string> hits = SearchPhrase(*version, phrase).Entries;
            for (std::string& similar : SearchNear(*version, phrase, 1).Entries) hits.push_back(std::move(similar));
            ASSERT_FALSE(hits.empty()) << file.filename() << ": " << e.typed;
            EXPECT_EQ(Windows1251ToUtf8(hits.front()), e.written) << file.filename() << ": " << e.typed;
        }
    }
}

}  // namespace
}  // namespace oramiq
