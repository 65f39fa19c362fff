// oramiq-cli against small fixtures, the real executable's exit codes, and
// the shared Russian Synodal text checked verse by verse against its list.
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "app/file_locations.h"
#include "engine/find_book.h"
#include "engine/phrase_matcher.h"
#include "engine/reference.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

struct CliRun {
    int code;
    std::string out, err;
};

CliRun Cli(const std::filesystem::path& dir, std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = RunCli(args, out, err, {dir});
    return {code, out.str(), err.str()};
}

constexpr const char* kSample =
    "#TITLE=Учебный перевод,\n"
    "#1=Бытие,Быт\n"
    "#2=Исход,Исх\n"
    "<1>1\n"
    "1\tПервый стих первой главы.\n"
    "2\tВторой стих первой главы.\n"
    "<1>2\n"
    "1\tПервый стих второй главы.\n"
    "<2>1\n"
    "1\tПервый стих книги Исход.\n";

class CliOnSample : public ::testing::Test {
protected:
    CliOnSample() { dir.WriteVersion("sample.txn", kSample); }
    CliRun Do(std::vector<std::string> args) { return Cli(dir.path(), std::move(args)); }
    TempDir dir;
};

TEST_F(CliOnSample, VersionsAndBooks) {
    EXPECT_EQ(Do({"versions"}).out, "0\tУчебный перевод\tsample.txn\n");
    EXPECT_EQ(Do({"books"}).out, "1\tБытие\tБыт\n2\tИсход\tИсх\n");
}

TEST_F(CliOnSample, ParsePrintsTheNineLines) {
    const CliRun r = Do({"parse", "Исх 3:16-18"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "book_text=Исх\nchapter_text=3\nverse_from_text=16\nverse_to_text=18\n"
              "book=2\nchapter=3\nverse1=16\nverse2=18\ntitle=Исход 3:16-18\n");
    EXPECT_EQ(Do({"parse", "Мф"}).out,
              "book_text=Мф\nchapter_text=\nverse_from_text=\nverse_to_text=\n"
              "book=-1\nchapter=1\nverse1=1\nverse2=1\ntitle= 1:1\n");
}

TEST_F(CliOnSample, LookupVersesRangesAndWholeChapters) {
    EXPECT_EQ(Do({"lookup", "Быт 1:2"}).out, "Быт 1:2\n2\tВторой стих первой главы.\n");
    EXPECT_EQ(Do({"lookup", "быт1:1-9"}).out,
              "Быт 1:1-2\n1\tПервый стих первой главы.\n2\tВторой стих первой главы.\n");
    EXPECT_EQ(Do({"lookup", "Быт 1"}).out, Do({"lookup", "Быт 1:1-2"}).out);
    const CliRun missing = Do({"lookup", "Быт 51:1"});
    EXPECT_EQ(missing.code, kExitNotFound);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Бытие 51:1 не существует!\n");
}

TEST_F(CliOnSample, SearchAndQuote) {
    EXPECT_EQ(Do({"search", "ПЕРВОЙ"}).out, "Быт 1:1\nБыт 1:2\n");
    const CliRun none = Do({"search", "нет такого"});
    EXPECT_EQ(none.code, kExitNotFound);
    EXPECT_EQ(none.err, "Не найдено\n");
    EXPECT_EQ(Do({"quote", "Быт 1:1-2", "--no-nums", "--quotes", "--reference"}).out,
              "«Первый стих первой главы. Второй стих первой главы.» Быт 1:1-2\n");
    EXPECT_EQ(Do({"quote", "Быт 1:1-2"}).out, "1\tПервый стих первой главы.\n2\tВторой стих первой главы.\n");
}

TEST_F(CliOnSample, ChoosingTheTextByTitleFileOrPath) {
    dir.WriteVersion("other.txn", "#TITLE=Другой,\n#1=Бытие,Быт\n<1>1\n1\tИной текст.\n");
    EXPECT_EQ(Do({"--text", "Другой", "lookup", "Быт 1:1"}).out, "Быт 1:1\n1\tИной текст.\n");
    EXPECT_EQ(Do({"--text", "other.txn", "lookup", "Быт 1:1"}).out, "Быт 1:1\n1\tИной текст.\n");
    const auto path = (dir.path() / "other.txn").string();
    EXPECT_EQ(Cli("/nonexistent", {"--text", path, "lookup", "Быт 1:1"}).out, "Быт 1:1\n1\tИной текст.\n");
    EXPECT_EQ(Do({"--text", "Третий", "books"}).code, kExitFailure);
}

TEST_F(CliOnSample, UsageAndInputErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* errMentions;
    };
    const Case cases[] = {
        {{}, "no command"},
        {{"frobnicate"}, "unknown command"},
        {{"lookup"}, "exactly one argument"},
        {{"lookup", "a", "b"}, "exactly one argument"},
        {{"--bogus", "books"}, "unknown option"},
        {{"lookup", "Быт 1:1", "--quotes"}, "belong to quote"},
        {{"search", "ab"}, "at least 3"},
        {{"search", "мир ä"}, "U+00E4"},
        {{"lookup", "\xFF\xFE"}, "UTF-8"},
        {{"--dir"}, "needs a value"},
    };
    for (const auto& c : cases) {
        const CliRun r = Do(c.args);
        EXPECT_EQ(r.code, kExitFailure);
        EXPECT_NE(r.err.find(c.errMentions), std::string::npos) << r.err;
    }
    const CliRun noTexts = Cli(dir.path() / "empty", {"lookup", "Быт 1:1"});
    EXPECT_EQ(noTexts.code, kExitFailure);
    EXPECT_NE(noTexts.err.find("Не найдено ни одного текста!"), std::string::npos);
}

TEST_F(CliOnSample, BadVersionFilesGiveMessagesNotCrashes) {
    TempDir bad;
    bad.Write("utf8.txn", "\xEF\xBB\xBF#TITLE=Юникод,\r\n#1=Бытие,Быт\r\n<1>1\r\n1\tтекст\r\n");
    bad.Write("lf.txn", "#TITLE=LF,\n#1=A,B\n<1>1\n1\ttext\n");
    bad.Write("binary.txn", std::string("\0\x01<\x02>\x03\r\n\xFF\xFE", 10));
    bad.Write("marker.txn", "#1=A,B\r\n<1>1\r\n1\ttext\r\n<1>one\r\n1\ttext\r\n");
    for (const char* name : {"utf8.txn", "lf.txn", "binary.txn", "marker.txn"}) {
        for (const std::vector<std::string>& cmd :
             {std::vector<std::string>{"lookup", "B 1:1"}, {"search", "text"}, {"books"}, {"parse", "B1:1"}}) {
            std::vector<std::string> args{"--text", name};
            args.insert(args.end(), cmd.begin(), cmd.end());
            const CliRun r = Cli(bad.path(), args);
            EXPECT_GE(r.code, 0);
            EXPECT_LE(r.code, 2);
            if (r.code != 0) {
                EXPECT_FALSE(r.err.empty()) << name << " " << cmd[0];
            }
        }
    }
    const CliRun marker = Cli(bad.path(), {"--text", "marker.txn", "search", "text"});
    EXPECT_EQ(marker.code, kExitFailure);
    EXPECT_EQ(marker.out, "B 1:1\n");
    EXPECT_NE(marker.err.find("«one»"), std::string::npos);
}

// The real executable: exit codes and the program directory default.
int RunExecutable(const std::string& args, std::string* out = nullptr,
                  const std::filesystem::path& exe = ORAMIQ_CLI_EXE) {
    const std::string command = exe.string() + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    const int status = pclose(pipe);
    if (out != nullptr) *out = text;
    return WEXITSTATUS(status);
}

TEST(CliExecutable, ExitCodesHelpAndVersion) {
    TempDir dir;
    dir.WriteVersion("sample.txn", kSample);
    const std::string d = "--dir '" + dir.path().string() + "' ";
    std::string out;
    EXPECT_EQ(RunExecutable(d + "lookup 'Быт 1:1'", &out), 0);
    EXPECT_EQ(out, "Быт 1:1\n1\tПервый стих первой главы.\n");
    EXPECT_EQ(RunExecutable(d + "lookup 'Быт 9:1'"), 1);
    EXPECT_EQ(RunExecutable(d + "search 'нет такого'"), 1);
    EXPECT_EQ(RunExecutable(d + "lookup"), 2);
    EXPECT_EQ(RunExecutable("--help", &out), 0);
    EXPECT_NE(out.find("Usage: oramiq-cli"), std::string::npos);
    EXPECT_EQ(RunExecutable("--version", &out), 0);
    EXPECT_EQ(out.rfind("oramiq-cli ", 0), 0u);
    // Without --dir the program's own directory is searched, which holds no text.
    EXPECT_EQ(RunExecutable("books"), 2);
}

// Installed where the user cannot write, the tool reads the texts of the
// user's data folder too, found as the window finds them.
TEST(CliExecutable, ASystemWideInstallFindsTheUsersTexts) {
    TempDir home;
    const ScopedEnv config("XDG_CONFIG_HOME", (home.path() / "config").string());
    const ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());
    std::filesystem::create_directories(home.path() / "data" / "oramiq");
    home.WriteVersion("data/oramiq/mine.txn", kSample);

    // A program folder that is not there cannot be written, not even by root.
    const FileLocations where = LocateProgramFiles(home.path() / "missing");
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(std::vector<std::string>{"versions"}, out, err, where.TextDirectories), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "0\tУчебный перевод\tmine.txn\n");

    if (geteuid() == 0) GTEST_SKIP() << "root can write to any folder: the installed copy cannot be shown read-only";
    const std::filesystem::path program = home.path() / "program";
    std::filesystem::create_directories(program);
    std::filesystem::copy_file(ORAMIQ_CLI_EXE, program / "oramiq-cli");
    std::filesystem::permissions(program, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::string shown;
    EXPECT_EQ(RunExecutable("versions", &shown, program / "oramiq-cli"), 0);
    EXPECT_EQ(shown, "0\tУчебный перевод\tmine.txn\n");
}

// ---- The shared Russian Synodal text ----

struct Verse {
    int book, chapter, verse;
    std::string text;  // Windows-1251
};

class SharedText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(testing::SharedVerseList());
        ASSERT_TRUE(in) << "missing " << testing::SharedVerseList();
        std::string line;
        while (std::getline(in, line)) {
            Verse v;
            std::istringstream fields(line);
            std::string b, k, n;
            std::getline(fields, b, '\t');
            std::getline(fields, k, '\t');
            std::getline(fields, n, '\t');
            std::string text;
            std::getline(fields, text);
            v.book = std::stoi(b);
            v.chapter = std::stoi(k);
            v.verse = std::stoi(n);
            v.text = Utf8ToWindows1251(text).text;
            verses->push_back(std::move(v));
        }
        LoadBookTable(*books, testing::SharedText());
    }
    static void TearDownTestSuite() {}

    // A reference text for the book that resolves back to it: the
    // abbreviation, or the name where an earlier name takes the abbreviation.
    static std::string BookReference(int book) {
        const BookEntry& e = books->Entry(book);
        if (FindBook(*books, StripSpaces(e.Abbrev)) == book) return e.Abbrev;
        return e.Name;
    }

    static CliRun Shared(std::vector<std::string> args) {
        args.insert(args.begin(), {"--text", testing::SharedText().string()});
        return Cli("/nonexistent", std::move(args));
    }

    static inline std::vector<Verse>* verses = new std::vector<Verse>;
    static inline BookTable* books = new BookTable;
};

TEST_F(SharedText, TheListAndTheFileAgreeInSize) {
    EXPECT_EQ(verses->size(), 37104u);
    EXPECT_EQ(books->BookCount(), 78);
}

TEST_F(SharedText, EveryChapterOfEveryBookMatchesTheVerseList) {
    // Group the list by chapter; look every chapter up whole.
    std::map<std::pair<int, int>, std::vector<const Verse*>> chapters;
    for (const auto& v : *verses) chapters[{v.book, v.chapter}].push_back(&v);
    for (const auto& [key, list] : chapters) {
        const auto [book, chapter] = key;
        if (chapter < 1) continue;  // a chapter 0 (Esther's additions) cannot be asked for
        const std::string ref = BookReference(book) + " " + std::to_string(chapter);
        ASSERT_EQ(FindBook(*books, SplitReference(ref).BookText), book) << Windows1251ToUtf8(ref);
        const CliRun r = Shared({"lookup", Windows1251ToUtf8(ref)});
        ASSERT_EQ(r.code, 0) << r.err;
        std::string expected = Windows1251ToUtf8(books->Entry(book).Abbrev) + " " + std::to_string(chapter) + ":1";
        if (list.size() > 1) expected += "-" + std::to_string(list.size());
        expected += "\n";
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i]->verse, static_cast<int>(i) + 1);
            expected += std::to_string(list[i]->verse) + "\t" + Windows1251ToUtf8(list[i]->text) + "\n";
        }
        ASSERT_EQ(r.out, expected) << Windows1251ToUtf8(ref);
    }
}

TEST_F(SharedText, SingleVersesRangesParseAndQuoteAcrossAllBooks) {
    for (size_t i = 0; i < verses->size(); i += 211) {
        const Verse& v = (*verses)[i];
        if (v.chapter < 1) continue;
        const std::string bookRef = Windows1251ToUtf8(BookReference(v.book));
        const std::string abbrev = Windows1251ToUtf8(books->Entry(v.book).Abbrev);
        const std::string ref = bookRef + std::to_string(v.chapter) + ":" + std::to_string(v.verse);
        const std::string canonical = abbrev + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse);
        const std::string text = Windows1251ToUtf8(v.text);

        EXPECT_EQ(Shared({"lookup", ref}).out, canonical + "\n" + std::to_string(v.verse) + "\t" + text + "\n");

        const CliRun parsed = Shared({"parse", ref});
        EXPECT_NE(parsed.out.find("\nbook=" + std::to_string(v.book) + "\n"), std::string::npos) << parsed.out;
        EXPECT_NE(parsed.out.find("\nverse1=" + std::to_string(v.verse) + "\n"), std::string::npos);
        EXPECT_NE(parsed.out.find("\ntitle=" + Windows1251ToUtf8(books->Entry(v.book).Name) + " " +
                                  std::to_string(v.chapter) + ":" + std::to_string(v.verse) + "\n"),
                  std::string::npos)
            << parsed.out;

        // The quotation without numbers: the verse's own text, its digits
        // and pilcrow blanked, blanks collapsed.
        std::string shaped;
        for (char c : " " + v.text) {
            const bool removed = (c >= '0' && c <= '9') || c == '\t' || c == '\xB6';
            const char out = removed ? ' ' : c;
            if (!(out == ' ' && !shaped.empty() && shaped.back() == ' ')) shaped += out;
        }
        while (!shaped.empty() && shaped.front() == ' ') shaped.erase(0, 1);
        while (!shaped.empty() && shaped.back() == ' ') shaped.pop_back();
        EXPECT_EQ(Shared({"quote", ref, "--no-nums", "--quotes", "--reference"}).out,
                  "«" + Windows1251ToUtf8(shaped) + "» " + canonical + "\n");
    }
    // A range across the end of the last chapter.
    EXPECT_EQ(Shared({"lookup", "Откр 22:20-99"}).out.rfind("Откр 22:20-21\n20\t", 0), 0u);
}

TEST_F(SharedText, SearchAgreesWithAPlainScanOfTheVerseList) {
    for (const char* phrase : {"и сказал", "Мелхиседек", "ЕДИНОРОДН", "нет такой фразы"}) {
        const PhraseMatcher matcher(W1251(phrase));
        std::string expected;
        for (const auto& v : *verses)
            if (matcher.FoundIn(std::to_string(v.verse) + "\t" + v.text))
                expected += Windows1251ToUtf8(books->Entry(v.book).Abbrev) + " " + std::to_string(v.chapter) + ":" +
                            std::to_string(v.verse) + "\n";
        const CliRun r = Shared({"search", phrase});
        EXPECT_EQ(r.out, expected) << phrase;
        EXPECT_EQ(r.code, expected.empty() ? kExitNotFound : kExitOk) << phrase;
    }
}

}  // namespace
}  // namespace oramiq
