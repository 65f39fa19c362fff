#include "texts/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "texts/text_errors.h"

namespace oramiq {
namespace {

using testing::TempDir;

std::vector<std::string> ReadLines(const std::filesystem::path& file, size_t blockSize = 1 << 20) {
    LineReader reader(file, blockSize);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) lines.emplace_back(line);
    return lines;
}

// The same lines taken from the runs of NextLines(), checking that every run
// but the last ends with a line end; with `mixed`, every other line comes
// from Next() instead, the rest of its run from NextLines().
std::vector<std::string> ReadLinesInRuns(const std::filesystem::path& file, size_t blockSize, bool mixed = false) {
    LineReader reader(file, blockSize);
    std::vector<std::string> lines;
    std::string_view run, line;
    bool lastRun = false;
    for (size_t n = 0;; ++n) {
        if (mixed && n % 2 == 1) {
            if (!reader.Next(line)) break;
            lines.emplace_back(line);
            continue;
        }
        if (!reader.NextLines(run)) break;
        EXPECT_FALSE(lastRun) << "a run after one without a line end";
        EXPECT_FALSE(run.empty());
        lastRun = run.back() != '\r' && !run.ends_with("\r\n");
        while (!run.empty()) lines.emplace_back(LineReader::TakeLine(run));
    }
    return lines;
}

// The line rules written out plainly, as the reference for the reader.
std::vector<std::string> SplitPlainly(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string current;
    bool any = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == 0x1A) break;
        if (c == '\r') {
            lines.push_back(current);
            current.clear();
            any = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            continue;
        }
        current += c;
        any = true;
    }
    if (any) lines.push_back(current);
    return lines;
}

TEST(LineReader, LineEndsAndTheEndOfText) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb", {"a", "b"}},                // CR alone ends a line
        {"a\nb\r\nc", {"a\nb", "c"}},        // LF alone is an ordinary character
        {"a\r\n\nb", {"a", "\nb"}},          // only one LF is skipped
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\nb\x1A\r\nc", {"a", "b"}},     // Ctrl-Z ends the text
        {"\x1A" "abc", {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto file = dir.Write("case.txt", c.bytes);
        EXPECT_EQ(ReadLines(file), c.lines);
        EXPECT_EQ(ReadLines(file, 16), c.lines);
        EXPECT_EQ(ReadLinesInRuns(file, 16), c.lines);
    }
}

TEST(LineReader, AgreesWithThePlainRulesAcrossBlockBoundaries) {
    // Random text rich in CR, LF and long lines, read with block sizes that
    // split line ends and lines everywhere.
    TempDir dir;
    std::mt19937 rng(1251);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\r', ' ', '\t', '\xE0'};
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        const size_t size = rng() % 3000;
        for (size_t i = 0; i < size; ++i) {
            // Now and then a long run without line ends.
            if (rng() % 500 == 0) bytes.append(rng() % 2000, 'x');
            bytes += alphabet[rng() % sizeof alphabet];
        }
        const auto file = dir.Write("random.txt", bytes);
        const auto expected = SplitPlainly(bytes);
        for (size_t block : {16u, 17u, 64u, 1000u, 1u << 20}) {
            ASSERT_EQ(ReadLines(file, block), expected) << "round " << round << " block " << block;
            ASSERT_EQ(ReadLinesInRuns(file, block), expected) << "round " << round << " block " << block;
            ASSERT_EQ(ReadLinesInRuns(file, block, true), expected) << "round " << round << " block " << block;
        }
    }
}

// Scanning a run as a whole finds the same line starts as the plain rules:
// at the start, after a CR, and after a CR LF pair, an LF elsewhere being an
// ordinary character.
TEST(LineReader, LinesStartingWithACharacterAgreeWithThePlainRules) {
    std::mt19937 rng(11);
    const char alphabet[] = {'<', '<', '\r', '\n', 'a'};
    for (int round = 0; round < 3000; ++round) {
        std::string run;
        for (size_t n = rng() % 24; n > 0; --n) run += alphabet[rng() % sizeof alphabet];
        std::vector<size_t> starts{0};
        for (size_t i = 0; i < run.size(); ++i) {
            if (run[i] != '\r') continue;
            if (i + 1 < run.size() && run[i + 1] == '\n') ++i;
            starts.push_back(i + 1);
        }
        const char* const begin = run.data();
        const char* const end = begin + run.size();
        // From every line start on, as the search does from the line it is in.
        for (const size_t lineStart : starts) {
            std::vector<size_t> expected, found;
            for (const size_t s : starts)
                if (s >= lineStart && s < run.size() && run[s] == '<') expected.push_back(s);
            for (const char* q = LineReader::FindLineStartingWith('<', begin + lineStart, begin + lineStart, end);
                 q != end; q = LineReader::FindLineStartingWith('<', begin + lineStart, q + 1, end))
                found.push_back(static_cast<size_t>(q - begin));
            ASSERT_EQ(found, expected) << "round " << round << " from " << lineStart;
        }
        // Line by line, as the search steps through a run.
        std::vector<size_t> stepped;
        for (const char* p = begin; p != end;) {
            stepped.push_back(static_cast<size_t>(p - begin));
            p = LineReader::NextLineStart(LineReader::LineEnd(p, end), end);
        }
        std::vector<size_t> inside = starts;
        if (inside.back() == run.size()) inside.pop_back();
        ASSERT_EQ(stepped, inside) << "round " << round;
    }
}

TEST(LineReader, AMegabyteLineIsReadWhole) {
    TempDir dir;
    const std::string longLine(3 << 20, 'z');
    const auto file = dir.Write("long.txt", "#TITLE=x,\r\n" + longLine + "\r\nend");
    const auto lines = ReadLines(file, 4096);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "end");
}

TEST(LineReader, FilesThatCannotBeOpenedAreReportedWithTheirPath) {
    TempDir dir;
    try {
        LineReader reader(dir.path() / "missing.txn");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.txn"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("не найден"), std::string::npos);
    }
    std::filesystem::create_directory(dir.path() / "folder.txn");
    EXPECT_THROW(LineReader(dir.path() / "folder.txn"), IoError);
}

}  // namespace
}  // namespace oramiq
