// Parallel reading: each verse of the version in use beside the verses that
// stand for it in other versions.  Two small versions, one numbered as the
// Synodal text and one as the KJV: psalms numbered differently, psalm
// headings the English numbering leaves without a number, a psalm split in
// two, and the end of 3 John, two verses in one and one verse in two.
#include "engine/passages/parallel_passages.h"

#include <gtest/gtest.h>

#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

struct Chapter {
    int book, chapter, verses;
};

// A version whose every verse says which it is: "ru Ps 50:3".
template <std::size_t N>
std::string VersionText(const char* tag, const char* header, const Chapter (&chapters)[N]) {
    std::string text = header;
    const char* names[] = {"", "Ps", "3John"};
    for (const Chapter& c : chapters) {
        text += "<" + std::to_string(c.book) + ">" + std::to_string(c.chapter) + "\n";
        for (int v = 1; v <= c.verses; ++v)
            text += std::to_string(v) + "\t" + tag + " " + names[c.book] + " " + std::to_string(c.chapter) + ":" +
                    std::to_string(v) + "\n";
    }
    return text;
}

constexpr Chapter kRussianChapters[] = {{1, 9, 23}, {1, 22, 2}, {1, 50, 4}, {2, 1, 15}};
constexpr Chapter kEnglishChapters[] = {{1, 9, 20}, {1, 10, 2}, {1, 23, 2}, {1, 51, 2}, {2, 1, 14}};
// A version without a numbering of its own: its numbers are kept.
constexpr Chapter kPlainChapters[] = {{1, 50, 4}};

// A row as "ru Ps 50:3 | en Ps 51:1": each cell's lines joined by "+"
// without their verse numbers, headings in brackets.
std::string RowText(const ParallelRow& row) {
    std::string text;
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
        if (c > 0) text += " | ";
        for (std::size_t i = 0; i < row.Cells[c].size(); ++i) {
            const PaneLine& line = row.Cells[c][i];
            if (i > 0) text += "+";
            const std::string utf8 = Windows1251ToUtf8(line.Text);
            text += line.Heading ? "[" + utf8 + "]" : utf8.substr(utf8.find('\t') + 1);
        }
    }
    return text;
}

class ParallelPassagesTest : public ::testing::Test {
protected:
    std::vector<std::string> Rows(const ParallelVersion& current, const std::string& reference,
                                  const std::vector<ParallelVersion>& others, ParallelPassages* out = nullptr) {
        const std::vector<CitedPassage> passages = current.Version.Citations(current.Numbering).Read(W1251(reference));
        EXPECT_FALSE(passages.empty()) << reference;
        const ParallelPassages aligned = AlignPassages(current, passages, others);
        std::vector<std::string> rows;
        for (const ParallelRow& row : aligned.Rows) {
            EXPECT_EQ(row.Cells.size(), others.size() + 1);
            rows.push_back(RowText(row));
        }
        if (out != nullptr) *out = aligned;
        return rows;
    }

    TempDir dir;
    std::shared_ptr<const OpenVersion> ruVersion = OpenVersion::Open(dir.WriteVersion(
        "ru.txn", VersionText("ru", "#TITLE=Русский,\n#1=Псалтирь,Пс\n#2=3 Иоанна,3Ин\n", kRussianChapters)));
    std::shared_ptr<const OpenVersion> enVersion = OpenVersion::Open(dir.WriteVersion(
        "en.txn", VersionText("en", "#TITLE=English,\n#1=Psalms,Ps\n#2=3 John,3John\n", kEnglishChapters)));
    std::shared_ptr<const OpenVersion> plainVersion = OpenVersion::Open(
        dir.WriteVersion("plain.txn", VersionText("pl", "#TITLE=Без нумерации,\n#1=Псалмы,Пс\n", kPlainChapters)));
    const ParallelVersion ru{*ruVersion, FindNumberingSystem("Synodal")};
    const ParallelVersion en{*enVersion, FindNumberingSystem("KJV")};
    const ParallelVersion plain{*plainVersion, nullptr};
};

TEST_F(ParallelPassagesTest, EachVerseStandsBesideTheVersesItMapsTo) {
    using Texts = std::vector<std::string>;
    // clang-format off
    const struct { const ParallelVersion* from; const char* reference; const ParallelVersion* to; Texts rows; } cases[] = {
        // The shepherd psalm: Psalm 22 here, 23 there, verse for verse.
        {&ru, "Пс 22:1-2", &en, {"ru Ps 22:1 | en Ps 23:1", "ru Ps 22:2 | en Ps 23:2"}},
        // The headings have no verse in the English numbering.
        {&ru, "Пс 50:1-4", &en, {"ru Ps 50:1 | ", "ru Ps 50:2 | ", "ru Ps 50:3 | en Ps 51:1", "ru Ps 50:4 | en Ps 51:2"}},
        {&en, "Ps 51:1-2", &ru, {"en Ps 51:1 | ru Ps 50:3", "en Ps 51:2 | ru Ps 50:4"}},
        // Two verses in one: they share a row beside it; one verse in two: both beside it.
        {&ru, "3Ин 1:13-15", &en, {"ru 3John 1:13 | en 3John 1:13", "ru 3John 1:14+ru 3John 1:15 | en 3John 1:14"}},
        {&en, "3John 1:13-14", &ru, {"en 3John 1:13 | ru 3John 1:13", "en 3John 1:14 | ru 3John 1:14+ru 3John 1:15"}},
        // One psalm here, two there: the other column marks where its next psalm begins.
        {&ru, "Пс 9:20-23", &en, {"ru Ps 9:20 | en Ps 9:19", "ru Ps 9:21 | en Ps 9:20",
                                  "ru Ps 9:22 | [Ps 10]+en Ps 10:1", "ru Ps 9:23 | en Ps 10:2"}},
        // Without a numbering the numbers are kept, as far as the version has them.
        {&ru, "Пс 50:3-4", &plain, {"ru Ps 50:3 | pl Ps 50:3", "ru Ps 50:4 | pl Ps 50:4"}},
        {&ru, "Пс 22:1", &plain, {"ru Ps 22:1 | "}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(Rows(*c.from, c.reference, {*c.to}), c.rows) << c.reference;
}

TEST_F(ParallelPassagesTest, ColumnsAreTitledAndAListIsHeadedPassageByPassage) {
    ParallelPassages aligned;
    const std::vector<std::string> rows = Rows(ru, "Пс 50:3; 3Ин 1:15", {en, plain}, &aligned);
    EXPECT_EQ(rows,
              (std::vector<std::string>{"[Пс 50:3] | [Ps 51:1] | [Пс 50:3]", "ru Ps 50:3 | en Ps 51:1 | pl Ps 50:3",
                                        "[3Ин 1:15] | [3John 1:14] | ", "ru 3John 1:15 | en 3John 1:14 | "}));
    ASSERT_EQ(aligned.Columns.size(), 3u);
    const struct {
        const char* title;
        const char* reference;
    } columns[] = {{"Русский", "Пс 50:3; 3Ин 1:15"}, {"English", "Ps 51:1; 3John 1:14"}, {"Без нумерации", "Пс 50:3"}};
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(Windows1251ToUtf8(aligned.Columns[c].Title), columns[c].title);
        EXPECT_EQ(Windows1251ToUtf8(aligned.Columns[c].Reference), columns[c].reference);
    }
}

TEST_F(ParallelPassagesTest, WithoutOtherVersionsThePassageStandsAlone) {
    EXPECT_EQ(Rows(ru, "Пс 22:1-2", {}), (std::vector<std::string>{"ru Ps 22:1", "ru Ps 22:2"}));
}

}  // namespace
}  // namespace oramiq
