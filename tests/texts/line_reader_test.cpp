#include "texts/line_reader.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <future>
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
        {"a\rb", {"a", "b"}},          // CR alone ends a line
        {"a\nb\r\nc", {"a\nb", "c"}},  // LF alone is an ordinary character
        {"a\r\n\nb", {"a", "\nb"}},    // only one LF is skipped
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\nb\x1A\r\nc", {"a", "b"}},  // Ctrl-Z ends the text
        {"\x1A"
         "abc",
         {}},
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

#ifndef _WIN32  // pipes, devices, processes killed mid-way
TEST(LineReader, OnlyRegularFilesAreReadAndAPipeIsNeverWaitedFor) {
    TempDir dir;
    const auto pipe = dir.path() / "pipe.txn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto opening = std::async(std::launch::async, [&] {
        try {
            LineReader reader(pipe);
            return std::string("opened");
        } catch (const IoError& e) {
            return std::string(e.what());
        }
    });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "opening a pipe waits for a writer";
        const int fd = ::open(pipe.c_str(), O_WRONLY);  // lets the reader go
        if (fd >= 0) ::close(fd);
    }
    const std::string message = opening.get();
    EXPECT_NE(message.find("pipe.txn"), std::string::npos) << message;
    EXPECT_NE(message.find("не обычный файл"), std::string::npos) << message;

    // A link to an endless device is no text either.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.txn");
    try {
        LineReader reader(dir.path() / "zero.txn");
        std::string_view line;
        reader.Next(line);
        FAIL() << "a device was read";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("zero.txn"), std::string::npos) << e.what();
    }
}

#endif

TEST(LineReader, ALineLongerThanTheBoundIsRefusedNamingTheFile) {
    TempDir dir;
    struct Case {
        std::string bytes;
        size_t limit;
        bool fits;
    };
    const Case cases[] = {
        {std::string(1000, 'x'), 1000, true},  // the last line, just at the bound
        {std::string(1000, 'x') + "\r\n", 1000, true},
        {std::string(1001, 'x'), 1000, false},                                        // the last line, one byte more
        {"a\r\n" + std::string(5000, 'x') + "\r\nb", 1000, false},                    // a line in the middle
        {std::string(200, 'x') + "\r" + std::string(900, 'y') + "\n\r", 1000, true},  // a lone LF is no end
        {std::string(200, 'x') + "\n" + std::string(900, 'y') + "\r", 1000, false},
    };
    for (size_t block : {16u, 100u, 4096u}) {
        for (const Case& c : cases) {
            const auto file = dir.Write("long lines.txn", c.bytes);
            auto readAll = [&] {
                LineReader reader(file, block, c.limit);
                std::string_view line;
                size_t longest = 0;
                while (reader.Next(line)) longest = std::max(longest, line.size());
                return longest;
            };
            if (c.fits) {
                EXPECT_LE(readAll(), c.limit) << "block " << block;
                continue;
            }
            try {
                readAll();
                ADD_FAILURE() << "a line of more than " << c.limit << " bytes was read, block " << block;
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find("long lines.txn"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("строка длиннее 1000 байт"), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace oramiq
