// Empty verses: versions written from the KJV and the Synodal numberings
// with a few verses left without text, as an import leaves them, and a
// version whose numbering nothing tells.
#include "engine/passages/empty_verse.h"

#include <gtest/gtest.h>

#include "engine/passages/lookup.h"
#include "engine/passages/parallel_passages.h"
#include "engine/passages/quotation.h"
#include "engine/versions/open_version.h"
#include "support/numbered_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

// The text with the given verse lines ("25\tKJV Rom 16:25") left with their
// number alone.
std::string Emptied(std::string text, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        const std::string whole = std::string(line) + "\n";
        const std::size_t at = text.find(whole);
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos) text.replace(at, whole.size(), whole.substr(0, whole.find('\t') + 1) + "\n");
    }
    return text;
}

class EmptyVerseTest : public ::testing::Test {
protected:
    TempDir dir;
    // Romans 16:25-27 empty and their text at the end of Romans 14, as the
    // imported WEB has them; Jude 1:3 empty, a verse no numbering moves.
    std::shared_ptr<const OpenVersion> en = OpenVersion::Open(dir.WriteVersion(
        "en.txn", Emptied(testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks),
                          {"25\tKJV Rom 16:25", "26\tKJV Rom 16:26", "27\tKJV Rom 16:27", "3\tKJV Jude 1:3"})));
    std::shared_ptr<const OpenVersion> ru = OpenVersion::Open(
        dir.WriteVersion("ru.txn", Emptied(testing::NumberedVersionText("Русский", "Synodal", testing::kRussianBooks),
                                           {"24\tSynodal Rom 14:24"})));
    // No numbering is close to a version of one book of one chapter.
    std::shared_ptr<const OpenVersion> own = OpenVersion::Open(
        dir.WriteVersion("own.txn", "#TITLE=Своя,\n#1=Книга,Кн\n<1>1\n1\tПервый.\n2\t\n3\tТретий.\n"));

    // `numbering`: the numbering the settings name for the version; none: the
    // one its chapters tell.
    static std::string Shown(const OpenVersion& version, const char* reference, const char* numbering = nullptr) {
        const std::string text = W1251(reference);
        LookupRequest request{text, std::nullopt, std::nullopt};
        if (numbering != nullptr) request.Numbering = [numbering] { return FindNumberingSystem(numbering); };
        const LookupAnswer answer = LookUp(version, request);
        std::string out;
        for (const PaneLine& line : answer.Lines()) out += Windows1251ToUtf8(line.Text) + "|";
        return out;
    }
};

TEST_F(EmptyVerseTest, ADashAndWhereTheNumberingsPutTheText) {
    ASSERT_NE(en->Numbering(), nullptr);
    ASSERT_NE(ru->Numbering(), nullptr);
    // clang-format off
    const struct { const OpenVersion* version; const char* reference; const char* lines; } cases[] = {
        {en.get(),  "Rom 16:24-27", "24\tKJV Rom 16:24|25\t—|26\t—|27\t—|\tsee Rom 14:23|"},
        {en.get(),  "Rom 16:26",    "26\t—|\tsee Rom 14:23|"},
        {en.get(),  "Jude 1:2-4",   "2\tKJV Jude 1:2|3\t—|4\tKJV Jude 1:4|"},  // kept in its place: no pointer
        // The Synodal verse that KJV numbers Romans 16:25, where this version's Romans 16 ends.
        {ru.get(),  "Рим 14:23-24", "23\tSynodal Rom 14:23|24\t—|\tсм. Рим 16:24|"},
        {own.get(), "Кн 1:1-3",     "1\tПервый.|2\t—|3\tТретий.|"},             // no numbering known
        // A list: each passage under its heading, the pointer after the run.
        {en.get(),  "Rom 16:27; Jude 3", "Rom 16:27|27\t—|\tsee Rom 14:23|Jude 1:3|3\t—|"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(Shown(*c.version, c.reference), c.lines) << c.reference;
}

// The pointer is found by the numbering in force: a version the settings say
// is numbered as the other text has its empty verses where that numbering
// puts them, not where the closest one would.
TEST_F(EmptyVerseTest, ThePointerFollowsTheNumberingTheSettingsName) {
    // clang-format off
    const struct { const OpenVersion* version; const char* reference; const char* numbering; const char* lines; } cases[] = {
        {en.get(), "Rom 16:26",    "KJV",     "26\t—|\tsee Rom 14:23|"},
        {en.get(), "Rom 16:26",    "Synodal", "26\t—|"},
        {ru.get(), "Рим 14:23-24", "Synodal", "23\tSynodal Rom 14:23|24\t—|\tсм. Рим 16:24|"},
        {ru.get(), "Рим 14:23-24", "KJV",     "23\tSynodal Rom 14:23|24\t—|"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Shown(*c.version, c.reference, c.numbering), c.lines) << c.reference << " " << c.numbering;
}

TEST_F(EmptyVerseTest, TheQuotationLeavesTheDashAndThePointerOut) {
    const QuotationOptions all;
    const std::string verse = "24\tKJV Rom";
    for (const char* pointer : {"\tsee Rom 14:23", "\tсм. Рим 14:23"}) {
        const std::string shown = verse + "\r\n25\t\x97\r\n26\t\x97\r\n" + W1251(pointer);
        EXPECT_EQ(ShapeQuotation(shown, all, "Rom 16:24-26"), ShapeQuotation(verse, all, "Rom 16:24-26")) << pointer;
        EXPECT_EQ(ShapeQuotation(shown, {false, false, false}, ""), verse + "\r\n") << pointer;
    }
    // A verse whose text is a dash among words stays.
    EXPECT_EQ(ShapeQuotation("5\ta \x97 b", {false, false, false}, ""), "5\ta \x97 b");
    EXPECT_TRUE(IsEmptyVerseLine("25\t"));
    EXPECT_TRUE(IsEmptyVerseLine("25\t  "));
    EXPECT_FALSE(IsEmptyVerseLine("25\tAmen."));
    EXPECT_FALSE(IsEmptyVerseLine("\t"));
}

// Side by side, each column shows its empty verses as the single pane does:
// the dash in the verse's row, the pointer, in the column's language, after
// the last of a run, though the run's verses stand in rows of their own.
TEST_F(EmptyVerseTest, SideBySideEachColumnShowsTheDashAndThePointer) {
    const auto rows = [](const OpenVersion& current, const char* reference, const OpenVersion& other) {
        const std::vector<CitedPassage> passages = current.Citations(current.Numbering()).Read(W1251(reference));
        EXPECT_EQ(passages.size(), 1u) << reference;
        const std::vector<ParallelVersion> others{{other, other.Numbering()}};
        std::vector<std::string> out;
        for (const ParallelRow& row : AlignPassages({current, current.Numbering()}, passages, others).Rows) {
            std::string text;
            for (std::size_t c = 0; c < row.Cells.size(); ++c) {
                text += c == 0 ? "" : " || ";
                for (const PaneLine& line : row.Cells[c]) text += Windows1251ToUtf8(line.Text) + "|";
            }
            out.push_back(text);
        }
        return out;
    };
    // Synodal Romans 14:24-26 are the KJV's Romans 16:25-27.
    EXPECT_EQ(rows(*ru, "Рим 14:23-26", *en), (std::vector<std::string>{
                                                  "23\tSynodal Rom 14:23| || 23\tKJV Rom 14:23|",
                                                  "24\t—|\tсм. Рим 16:24| || Rom 16|25\t—|",
                                                  "25\tSynodal Rom 14:25| || 26\t—|",
                                                  "26\tSynodal Rom 14:26| || 27\t—|\tsee Rom 14:23|",
                                              }));
    EXPECT_EQ(rows(*en, "Rom 16:24-27", *ru), (std::vector<std::string>{
                                                  "24\tKJV Rom 16:24| || 24\tSynodal Rom 16:24|",
                                                  "25\t—| || Рим 14|24\t—|\tсм. Рим 16:24|",
                                                  "26\t—| || 25\tSynodal Rom 14:25|",
                                                  "27\t—|\tsee Rom 14:23| || 26\tSynodal Rom 14:26|",
                                              }));
    // A run the passage ends inside points from where it ends.
    EXPECT_EQ(rows(*en, "Rom 16:25", *ru),
              (std::vector<std::string>{"25\t—|\tsee Rom 14:23| || 24\t—|\tсм. Рим 16:24|"}));
}

}  // namespace
}  // namespace oramiq
