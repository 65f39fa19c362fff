/*
 * Runs lists of cited passages through LookupPassages, which reads them from a small version
 * written to a temporary directory, then through PassageLines for the pane and ShownTitle for the
 * title. One parameterised body serves the whole table of cases, converting the Windows-1251
 * results to UTF-8 before it compares them. A separate test replaces the book's name in the file
 * and checks the looked-up passage directly.
 */
#include "engine/passages/passage_list.h"

#include <gtest/gtest.h>

#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

constexpr const char* kVersion =
    "#1=Бытие,Быт\n"
    "#2=Исход,Исх\n"
    "<1>1\n1\ta\n2\tb\n3\tc\n"
    "<1>2\n1\td\n2\te\n"
    "<1>3\n1\tf\n"
    "<2>1\n1\tg\n";

struct ListCase {
    const char* what;
    std::vector<CitedPassage> passages;
    // Needs one entry for each passage, because the test indexes it by the passage's position.
    std::vector<std::string> references;  // each passage's heading
    std::vector<std::string> lines;       // what the pane shows, "# " before a heading
    const char* title;                    // ShownTitle
};

class PassageList : public ::testing::TestWithParam<ListCase> {
protected:
    PassageList() : version(OpenVersion::Open(dir.WriteVersion("v.txn", kVersion))) {}
    // Declared before version, whose initialiser writes a file into it; members are built in
    // declaration order.
    TempDir dir;
    std::shared_ptr<const OpenVersion> version;
};

TEST_P(PassageList, ReadsAndShowsThePassages) {
    const ListCase& c = GetParam();
    const std::vector<ShownPassage> shown = LookupPassages(*version, c.passages);
    // Stops the test on a wrong count, so the loop below can't index past the expected references.
    ASSERT_EQ(shown.size(), c.passages.size()) << c.what;
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(Windows1251ToUtf8(shown[i].Reference), c.references[i]) << c.what;
    std::vector<std::string> lines;
    for (const PaneLine& line : PassageLines(shown))
        lines.push_back((line.Heading ? "# " : "") + Windows1251ToUtf8(line.Text));
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(Windows1251ToUtf8(ShownTitle(version->Books(), shown)), c.title) << c.what;
}

// A passage is book, first chapter and verse, last chapter and verse. {1, 1, 3, 3, 1} thus takes
// verse 3 of chapter 1, all of chapter 2 and verse 1 of chapter 3, with a heading at each chapter
// entered after the first. Cases are named by index, since a test name can't hold the blanks and
// punctuation of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassageList,
    ::testing::Values(ListCase{"one passage: its lines alone, titled by the book's name",
                               {{1, 1, 2, 1, 3}},
                               {"Быт 1:2-3"},
                               {"2\tb", "3\tc"},
                               "Бытие 1:2-3"},
                      ListCase{"across chapters: titled by the book's name as well",
                               {{1, 1, 3, 3, 1}},
                               {"Быт 1:3-3:1"},
                               {"3\tc", "# Быт 2", "1\td", "2\te", "# Быт 3", "1\tf"},
                               "Бытие 1:3-3:1"},
                      ListCase{"several: each under its reference, the book written once, by its name in the title",
                               {{1, 1, 1, 1, 1}, {1, 1, 3, 1, 3}, {1, 2, 2, 2, 2}, {2, 1, 1, 1, 1}},
                               {"Быт 1:1", "Быт 1:3", "Быт 2:2", "Исх 1:1"},
                               {"# Быт 1:1", "1\ta", "# Быт 1:3", "3\tc", "# Быт 2:2", "2\te", "# Исх 1:1", "1\tg"},
                               "Бытие 1:1,3; 2:2; Исход 1:1"},
                      ListCase{"a last verse beyond the chapter is cut to it",
                               {{1, 2, 1, 2, 9}},
                               {"Быт 2:1-9"},
                               {"1\td", "2\te"},
                               "Бытие 2:1-9"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(PassageListFromFile, UsesTheVersionsOwnNames) {
    TempDir dir;
    const std::string own = kVersion;
    // Cuts the first line, the one naming book 1, off the sample and puts an English name in its
    // place; the rest stays as it was.
    const auto file = dir.WriteVersion("v.txn", "#1=Genesis,Gen\n" + own.substr(own.find('\n') + 1));
    const std::vector<CitedPassage> passages{{1, 1, 1, 1, 1}};
    const auto shown = LookupPassages(*OpenVersion::Open(file), passages);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Reference, "Gen 1:1");
    EXPECT_EQ(shown[0].Lines, std::vector<std::string>{"1\ta"});
}

}  // namespace
}  // namespace oramiq
