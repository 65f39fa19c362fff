// oramiq-cli against small fixtures, the real executable's exit codes, and
// the shared Russian Synodal text checked verse by verse against its list.
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "app/file_locations.h"
#include "app/profile_file.h"
#include "app/settings.h"
#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "engine/search/phrase_matcher.h"
#include "support/citation_version.h"
#include "support/numbered_version.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"
#include "texts/book_table.h"
#include "texts/version_catalogue.h"
#include "texts/version_file_size.h"
#include "texts/version_index.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

#ifndef _WIN32
using testing::ScopedEnv;
#endif
using testing::TempDir;

// The result of one run made inside the test process. Output and messages are kept apart, so a
// test can show that results go to one stream and warnings or refusals to the other.
struct CliRun {
    int code;
    std::string out, err;
};

// Calls RunCli directly, with string streams in place of the standard ones and dir as the one
// folder searched for texts. No process is started; the tests further down that need a real one go
// through RunExecutable.
CliRun Cli(const std::filesystem::path& dir, std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = RunCli(args, out, err, {dir});
    return {code, out.str(), err.str()};
}

// A version in small: #TITLE, then a numbered line for each book with its name and abbreviation,
// then chapters. A marker such as <1>2 opens chapter 2 of book 1, and each verse is its number, a
// tab and its text. The comma ending the title is no part of it, as the listing of versions shows.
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

// Each test gets a folder of its own holding only sample.txn, because GoogleTest builds the
// fixture anew for every test. A test may therefore add texts, settings or bookmarks without
// disturbing the next.
class CliOnSample : public ::testing::Test {
protected:
    CliOnSample() { dir.WriteVersion("sample.txn", kSample); }
    CliRun Do(std::vector<std::string> args) { return Cli(dir.path(), std::move(args)); }
    TempDir dir;
};

TEST_F(CliOnSample, VersionsAndBooks) {
    // The fields are the index, the title, the file name and the numbering. The dash stands where
    // no numbering is told for this small text; the tests with two numberings show KJV and Synodal
    // in its place.
    EXPECT_EQ(Do({"versions"}).out, "0\tУчебный перевод\tsample.txn\t-\n");
    EXPECT_EQ(Do({"books"}).out, "1\tБытие\tБыт\n2\tИсход\tИсх\n");
}

TEST_F(CliOnSample, ParsePrintsTheNineLines) {
    const CliRun r = Do({"parse", "Исх 3:16-18"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "book_text=Исх\nchapter_text=3\nverse_from_text=16\nverse_to_text=18\n"
              "book=2\nchapter=3\nverse1=16\nverse2=18\ntitle=Исход 3:16-18\n");
    // The sample has no such book, so book is -1 and the title has nothing before its blank. The
    // parts left out of the reference stay empty as text while their numbers become 1, and the
    // command does not look at whether the passage exists.
    EXPECT_EQ(Do({"parse", "Мф"}).out,
              "book_text=Мф\nchapter_text=\nverse_from_text=\nverse_to_text=\n"
              "book=-1\nchapter=1\nverse1=1\nverse2=1\ntitle= 1:1\n");
}

TEST_F(CliOnSample, LookupVersesRangesAndWholeChapters) {
    EXPECT_EQ(Do({"lookup", "Быт 1:2"}).out, "Быт 1:2\n2\tВторой стих первой главы.\n");
    // Typed in lower case and without a blank, the reference still comes back in canonical form.
    // The end is cut to the last verse there is: the chapter has two verses, so 1-9 is shown as
    // 1-2.
    EXPECT_EQ(Do({"lookup", "быт1:1-9"}).out,
              "Быт 1:1-2\n1\tПервый стих первой главы.\n2\tВторой стих первой главы.\n");
    EXPECT_EQ(Do({"lookup", "Быт 1"}).out, Do({"lookup", "Быт 1:1-2"}).out);
    // A missing passage has an exit code of its own, apart from a usage error, and prints only to
    // the error stream, so a script reading the output gets nothing.
    const CliRun missing = Do({"lookup", "Быт 51:1"});
    EXPECT_EQ(missing.code, kExitNotFound);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Бытие 51:1 не существует!\n");
}

TEST_F(CliOnSample, SearchAndQuote) {
    // The match ignores case. Genesis 2:1 is left out because --exact asks for this very form, and
    // that verse has only Первый.
    EXPECT_EQ(Do({"search", "ПЕРВОЙ", "--exact"}).out, "Быт 1:1\nБыт 1:2\n");
    const CliRun none = Do({"search", "нет такого"});
    EXPECT_EQ(none.code, kExitNotFound);
    EXPECT_EQ(none.err, "Не найдено\n");
    // Without numbers the verses run together on one line, joined by a blank, and the reference
    // follows the closing quote. The plain form below keeps one numbered line for each verse.
    EXPECT_EQ(Do({"quote", "Быт 1:1-2", "--no-nums", "--quotes", "--reference"}).out,
              "«Первый стих первой главы. Второй стих первой главы.» Быт 1:1-2\n");
    EXPECT_EQ(Do({"quote", "Быт 1:1-2"}).out, "1\tПервый стих первой главы.\n2\tВторой стих первой главы.\n");
}

TEST_F(CliOnSample, SearchListsNearMatchesAfterTheExactHits) {
    // Exact hits, "--", then the verses with the words in other forms.
    EXPECT_EQ(Do({"search", "первой главы"}).out, "Быт 1:1\nБыт 1:2\n--\nБыт 2:1\n");
    // The same words in the other order stand in no verse as a phrase, so the output starts with
    // the separator and all three verses come as near matches.
    EXPECT_EQ(Do({"search", "главы первой"}).out, "--\nБыт 1:1\nБыт 1:2\nБыт 2:1\n");
    // The limit cuts the near matches, here from three to one, and does not count the separator
    // line.
    EXPECT_EQ(Do({"search", "главы первой", "--limit", "1"}).out, "--\nБыт 1:1\n");
    // Exact hits and no near match: the line still tells the two apart.
    EXPECT_EQ(Do({"search", "стих первой главы"}).out.rfind("Быт 1:1\nБыт 1:2\n--\n", 0), 0u);
    // Only near matches: found, exit 0.
    const CliRun forms = Do({"search", "стихи первая"});
    EXPECT_EQ(forms.code, kExitOk);
    EXPECT_EQ(forms.out.rfind("--\nБыт 1:1\n", 0), 0u) << forms.out;
    // Neither kind: exit 1.
    const CliRun none = Do({"search", "нет такого"});
    EXPECT_EQ(none.code, kExitNotFound);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "Не найдено\n");
    // A letter the code page lacks: no exact hit can hold it, the other
    // words are still looked for.
    const CliRun foreign = Do({"search", "главä первой"});
    EXPECT_EQ(foreign.code, kExitOk);
    EXPECT_EQ(foreign.out.rfind("--\nБыт 1:1\n", 0), 0u) << foreign.out;
    // The letter is named by its code point in a message although the search succeeds, so a find
    // with exit 0 may still write to the error stream.
    EXPECT_NE(foreign.err.find("U+00E4"), std::string::npos) << foreign.err;
    std::ostringstream help, err;
    RunCli(std::vector<std::string>{"--help"}, help, err, {dir.path()});
    EXPECT_NE(help.str().find("--limit N"), std::string::npos);
    EXPECT_NE(help.str().find("--exact"), std::string::npos);
    // Each command opens a line of its own in the help.
    for (const char* command : {"versions", "books", "parse", "refs", "lookup", "map", "search", "quote"})
        EXPECT_NE(help.str().find(std::string("\n  ") + command + " "), std::string::npos) << command;
}

TEST_F(CliOnSample, ChoosingTheTextByTitleFileOrPath) {
    dir.WriteVersion("other.txn", "#TITLE=Другой,\n#1=Бытие,Быт\n<1>1\n1\tИной текст.\n");
    EXPECT_EQ(Do({"--text", "Другой", "lookup", "Быт 1:1"}).out, "Быт 1:1\n1\tИной текст.\n");
    EXPECT_EQ(Do({"--text", "other.txn", "lookup", "Быт 1:1"}).out, "Быт 1:1\n1\tИной текст.\n");
    const auto path = (dir.path() / "other.txn").string();
    // The folder given here does not exist, which shows that a full path is opened as it stands
    // and needs no text in the searched folders.
    EXPECT_EQ(Cli("/nonexistent", {"--text", path, "lookup", "Быт 1:1"}).out, "Быт 1:1\n1\tИной текст.\n");
    EXPECT_EQ(Do({"--text", "Третий", "books"}).code, kExitFailure);
}

// A file larger than any Bible is refused by name and limit, without being
// read: listed or chosen, lookup and search alike; the other texts serve.
TEST_F(CliOnSample, AHugeVersionFileIsRefusedByNameAndLimit) {
    const auto huge = dir.WriteVersion("huge.txn", "#TITLE=Огромный,\n#1=Бытие,Быт\n<1>1\n1\tx\n");
    // One byte over the limit is the smallest size that must be refused, so the test also pins
    // down which side of the limit the check falls on.
    std::filesystem::resize_file(huge, kMaxVersionFileBytes + 1);  // sparse: costs nothing
    // The expected text starts at the bare file name, since what is printed before it may differ:
    // the file is met in a folder listing first and given by its full path further down.
    const std::string refused = "huge.txn» слишком велик для текста версии (больше 64 МБ)";

    const CliRun versions = Do({"versions"});
    // The refused file takes no index: the sample is still number 0 and the listing has one line.
    EXPECT_EQ(versions.out, "0\tУчебный перевод\tsample.txn\t-\n");
    EXPECT_NE(versions.err.find(refused), std::string::npos) << versions.err;
    // The first text that opens serves (the other is named if tried first).
    EXPECT_EQ(Do({"lookup", "Быт 1:2"}).out, "Быт 1:2\n2\tВторой стих первой главы.\n");

    for (const std::string command : {"lookup", "search"}) {
        // Each command needs an argument it would otherwise accept, a reference for lookup and a
        // phrase of at least three letters for search, so that the refusal can come only from the
        // file.
        const CliRun chosen = Do({"--text", huge.string(), command, command == "lookup" ? "Быт 1:1" : "стих"});
        EXPECT_EQ(chosen.code, kExitFailure) << command;
        EXPECT_EQ(chosen.out, "") << command;
        EXPECT_NE(chosen.err.find(refused), std::string::npos) << chosen.err;
    }
}

// Citations as texts write them, on a version with the books they name.
class CliOnCitations : public ::testing::Test {
protected:
    // The citations below name many books, more than the two-book sample holds, so these tests run
    // on a version made for them, again in a fresh folder for each test.
    CliOnCitations() { dir.Write("cite.txn", testing::CitationVersionFile()); }
    CliRun Do(std::vector<std::string> args) { return Cli(dir.path(), std::move(args)); }
    TempDir dir;
};

// Verse v of chapter k of book b reads "b:k:v" in this version.
std::string Verses(int book, int chapter, int from, int to) {
    // Builds the verse lines that lookup prints below a heading: Verses(14, 8, 1, 1) gives 1, a
    // tab, 14:8:1 and a newline. If from is greater than to, the result is empty.
    std::string out;
    for (int v = from; v <= to; ++v)
        out += std::to_string(v) + "\t" + std::to_string(book) + ":" + std::to_string(chapter) + ":" +
               std::to_string(v) + "\n";
    return out;
}

// Each citation is run through refs and through lookup, which must agree. Where no end is written,
// or one too high, the expected end comes from the chapter lengths of this test version, not from
// a printed Bible: Рим 8 ends at verse 30, and the range to Мф 27:66 is cut to 27:40.
TEST_F(CliOnCitations, RefsAndLookupReadEveryWrittenForm) {
    const struct {
        const char* text;
        // One line for each passage, so a single citation can give several: 1Кор. 8:1, 10; 10:23
        // gives three, the comma staying in chapter 8 and the semicolon opening chapter 10.
        const char* refs;  // refs' output
    } cases[] = {
        {"Ин. 3:16", "Ин 3:16\n"},
        {"1 Кор. 13:4-7", "1Кор 13:4-7\n"},
        {"Rev. 22:21", "Откр 22:21\n"},
        {"Иоан. 3:16", "Ин 3:16\n"},
        {"от Матфея 5:3", "Мф 5:3\n"},
        {"Послание к Римлянам 8", "Рим 8:1-30\n"},
        {"Song of Songs 2:1", "Песн 2:1\n"},
        {"I Кор. 13:1", "1Кор 13:1\n"},
        {"II Tim 3:16", "2Тим 3:16\n"},
        {"Мф. V, 17", "Мф 5:17\n"},
        {"Мф. 5:3–12", "Мф 5:3-12\n"},
        {"Ин 3,16", "Ин 3:16\n"},
        {"Числ 21. 1-3", "Чис 21:1-3\n"},
        {"Быт 1:1–2:3", "Быт 1:1-2:3\n"},
        {"Втор 2. 26 - 3. 17", "Втор 2:26-3:17\n"},
        {"Ин. 13–17", "Ин 13:1-17:26\n"},
        {"1Кор. 8:1, 10; 10:23", "1Кор 8:1\n1Кор 8:10\n1Кор 10:23\n"},
        {"Рим. 5:9; Еф. 1:7; Кол. 1:14", "Рим 5:9\nЕф 1:7\nКол 1:14\n"},
        {"Иуд 3", "Иуда 1:3\n"},
        {"Jude 3", "Иуда 1:3\n"},
        {"Флм 6", "Флм 1:6\n"},
        {"2 Ин 5", "2Ин 1:5\n"},
        {"ср.: (Рим. 8:28)", "Рим 8:28\n"},
        {"Ин 3, ст. 16", "Ин 3:16\n"},
        {"Евангелие от Луки, глава 3, стихи 22-33", "Лк 3:22-33\n"},
        {"Psalm 23, verse 4", "Пс 23:4\n"},
        {"Пс 22 (23):1", "Пс 22:1\n"},
        {"Мф\u20095:3\u20123", "Мф 5:3\n"},  // a thin space; a figure dash with no number after it
        {"Мф 5:3\u22125", "Мф 5:3-5\n"},     // a minus sign
        // Prose, old spelling and sigla, liturgical notation, joins.
        {"в 3-й главе Евангелия от Иоанна", "Ин 3:1-36\n"},
        {"сто третий псалом", "Пс 103:1-20\n"},
        {"у Марка (10:45)", "Мк 10:45\n"},
        {"Матѳ. 5:3", "Мф 5:3\n"},
        {"Пѣснь Пѣсней 2:1", "Песн 2:1\n"},
        {"Іак. 1:5", "Иак 1:5\n"},
        {"ψ. 90:1", "Пс 90:1\n"},
        {"\u039C\u0444 5:3", "Мф 5:3\n"},  // a Greek capital mu
        {"Мк_1.1", "Мк 1:1\n"},
        {"Мк., 71 зач., XVI, 9–20", "Мк 16:9-20\n"},
        {"Иер 31 31", "Иер 31:31\n"},
        {"Рим. 12, 1. 2", "Рим 12:1\nРим 12:2\n"},
        {"Еф. 2, 8 и 9", "Еф 2:8\nЕф 2:9\n"},
        {"Мф. 26:36 – Мф. 27:66", "Мф 26:36-27:40\n"},
        {"Rom. viii. 28", "Рим 8:28\n"},
        {"Лк. 15, 11\uFFFD32", "Лк 15:11-32\n"},  // a dash lost to the replacement character
        {"Еф: 2: 8", "Еф 2:8\n"},
        {"Jno. 3:16", "Ин 3:16\n"},
    };
    for (const auto& c : cases) {
        const CliRun refs = Do({"refs", c.text});
        EXPECT_EQ(refs.code, kExitOk) << c.text;
        EXPECT_EQ(refs.out, c.refs) << c.text;
        // lookup prints the same references, each over its verses.
        const CliRun lookup = Do({"lookup", c.text});
        EXPECT_EQ(lookup.code, kExitOk) << c.text;
        std::string headings;
        // Picks the headings out of lookup's output. A verse line always has a tab after its
        // number and a heading has none, so the lines without a tab, put together again, must
        // equal what refs printed. The walk relies on a newline closing each line.
        for (size_t at = 0; at < lookup.out.size();) {
            const size_t end = lookup.out.find('\n', at);
            const std::string line = lookup.out.substr(at, end - at);
            if (line.find('\t') == std::string::npos) headings += line + "\n";
            at = end + 1;
        }
        EXPECT_EQ(headings, c.refs) << c.text;
    }
}

TEST_F(CliOnCitations, ADashOfTheNotationReadsAsTheNotationWhateverDashItIs) {
    // "Ин 13-17" is the notation's "chapter 13, verses to 17", and so it is
    // with an en or em dash; only the citation reader takes it as chapters.
    for (const char* text : {"Ин 13-17", "Ин 13–17", "Ин 13—17"}) {
        const CliRun lookup = Do({"lookup", text});
        EXPECT_EQ(lookup.code, kExitOk) << text;
        // Only the heading is compared, the part before the first newline; the verses under it are
        // covered by other tests.
        EXPECT_EQ(lookup.out.substr(0, lookup.out.find('\n')), "Ин 13:1-17") << text;
        // The same text read as a citation covers whole chapters, from 13:1 to the last verse of
        // chapter 17, which is 26 in this version.
        EXPECT_EQ(Do({"refs", text}).out, "Ин 13:1-17:26\n") << text;
    }
}

TEST_F(CliOnCitations, LookupShowsEveryPassageAndQuoteAppendsTheWholeList) {
    EXPECT_EQ(Do({"lookup", "1Кор. 8:1, 10; 10:23"}).out, "1Кор 8:1\n" + Verses(14, 8, 1, 1) + "1Кор 8:10\n" +
                                                              Verses(14, 8, 10, 10) + "1Кор 10:23\n" +
                                                              Verses(14, 10, 23, 23));
    // A passage across a chapter end has one heading and its verses run on below it: chapter 1 has
    // 31 verses here, so 30 and 31 are followed by 1 and 2 of chapter 2.
    EXPECT_EQ(Do({"lookup", "Быт 1:30–2:2"}).out, "Быт 1:30-2:2\n" + Verses(1, 1, 30, 31) + Verses(1, 2, 1, 2));
    // With two passages the quotation marks enclose the whole: they open after the first heading
    // and close after the last verse. The reference at the end is the joined list, 3:16,18, rather
    // than the two headings again.
    EXPECT_EQ(Do({"quote", "Ин 3:16, 18", "--quotes", "--reference"}).out,
              "Ин 3:16\n«" + Verses(11, 3, 16, 16) + "Ин 3:18\n18\t11:3:18» Ин 3:16,18\n");
}

TEST_F(CliOnCitations, TheProgramsOwnNotationKeepsItsReading) {
    // Read as the notation reads it, chapter without verses included.
    EXPECT_EQ(Do({"lookup", "Ин 3:16-99"}).out, "Ин 3:16-36\n" + Verses(11, 3, 16, 36));
    EXPECT_EQ(Do({"lookup", "ин3:16"}).out, "Ин 3:16\n" + Verses(11, 3, 16, 16));
    EXPECT_EQ(Do({"lookup", "Исх 2"}).out, "Исх 2:1-30\n" + Verses(2, 2, 1, 30));
    // Where it finds no book, a passage the version lacks, or an abbreviation
    // two books share, the citation reader's reading is taken.
    EXPECT_EQ(Do({"lookup", "Ин. 3:16"}).out, "Ин 3:16\n" + Verses(11, 3, 16, 16));
    EXPECT_EQ(Do({"lookup", "Ис 60:1"}).out, "Ис 60:1\n" + Verses(7, 60, 1, 1));  // not Исход
    // Two books share the abbreviation Иуд, and the chapter decides between them: 1:5 goes to
    // Иуда, book 12, while 10:5 goes to Иудифь, book 5.
    EXPECT_EQ(Do({"lookup", "Иуд 1:5"}).out, "Иуда 1:5\n" + Verses(12, 1, 5, 5));
    EXPECT_EQ(Do({"lookup", "Иуд 10:5"}).out, "Иудифь 10:5\n" + Verses(5, 10, 5, 5));
    // Neither finds a passage: the look-up's message.
    const CliRun missing = Do({"lookup", "Быт 51:1"});
    EXPECT_EQ(missing.code, kExitNotFound);
    EXPECT_EQ(missing.err, "Бытие 51:1 не существует!\n");
}

TEST_F(CliOnCitations, RefsWithoutCitations) {
    // Numbers beside the words for chapter and verse make no citation while no book is named.
    // Finding nothing gives the not-found code, and so does a citation of a passage the version
    // lacks; bytes that are not valid UTF-8 are a failure instead.
    const CliRun none = Do({"refs", "В 1999 году было 3 главы и 16 стихов."});
    EXPECT_EQ(none.code, kExitNotFound);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(Do({"refs", "Быт 51:1"}).code, kExitNotFound);
    EXPECT_EQ(Do({"refs", "\xFF"}).code, kExitFailure);
}

TEST_F(CliOnSample, BookmarksAreKeptBesideTheSettingsOfTheCopyInDir) {
    const std::string d = dir.path().string();
    // No bookmarks file exists yet, and that is an empty list rather than an error.
    EXPECT_EQ(Do({"--dir", d, "bookmarks"}).out, "");
    // Added in canonical form, a second time only relabelled.
    const CliRun added = Do({"--dir", d, "bookmarks", "add", "исх1:1", "начало Исхода"});
    EXPECT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "Исх 1:1\n");
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "add", "Быт 1:1-2"}).code, 0);
    // Adding a passage that is already kept changes its label and leaves it in its place: Исх 1:1
    // stays first although Быт 1:1-2 was added in between.
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "add", "Исх 1:1", "Исход"}).code, 0);
    EXPECT_EQ(Do({"--dir", d, "bookmarks"}).out, "Исх 1:1\tИсход\nБыт 1:1-2\t\n");
    // The listing prints a tab after each reference even when the label is empty, while the file
    // leaves that tab out.
    EXPECT_EQ(testing::ReadAll(dir.path() / "bookmarks.txt"),
              "# Oramiq bookmarks, format 1\nИсх 1:1\tИсход\nБыт 1:1-2\n");
    // Removed by the reference as typed or as written.
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "remove", "Исх1:1"}).code, 0);
    // The line above removed this bookmark under its typed form, so the canonical form finds
    // nothing left and the code is 1.
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "remove", "Исх 1:1"}).code, 1);
    EXPECT_EQ(Do({"--dir", d, "bookmarks"}).out, "Быт 1:1-2\t\n");
    // What is no passage is not kept.
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "add", "Быт 9:1"}).code, 1);
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "add", "help"}).code, 1);
    // An action that does not exist and an argument too many are usage errors, code 2. A
    // well-formed command about something that is no passage, as in the two lines above, gives 1.
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "drop", "Быт 1:1"}).code, 2);
    EXPECT_EQ(Do({"--dir", d, "bookmarks", "remove", "Быт 1:1", "x"}).code, 2);
}

TEST_F(CliOnSample, ADamagedOrNewerBookmarksFileIsToldAndNeverWrittenOverWithLess) {
    const std::string d = dir.path().string();
    // The second line has a label but no reference before its tab, so it cannot be read as a
    // bookmark. The good line is still listed and the run succeeds, with a count of the unread
    // lines among the messages.
    dir.Write("bookmarks.txt", "Быт 1:1\tметка\n\tбез ссылки\n");
    CliRun r = Do({"--dir", d, "bookmarks"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Быт 1:1\tметка\n");
    EXPECT_NE(r.err.find("1 line(s) could not be read"), std::string::npos) << r.err;
    ASSERT_EQ(Do({"--dir", d, "bookmarks", "add", "Исх 1:1"}).code, 0);
    // Adding a bookmark writes the file anew, and the unread line must come through that rewrite
    // unchanged, so that the user does not lose it.
    EXPECT_NE(testing::ReadAll(dir.path() / "bookmarks.txt").find("\tбез ссылки\n"), std::string::npos);

    // The header names a higher format and the line has fields that format 1 does not use. A
    // rewrite in the older form could drop them, so the command must fail and leave the file byte
    // for byte as it was.
    const std::string newer = "# Oramiq bookmarks, format 2\nБыт 1:1\tметка\t\tпапка\n";
    dir.Write("bookmarks.txt", newer);
    r = Do({"--dir", d, "bookmarks", "add", "Исх 1:1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("later version"), std::string::npos) << r.err;
    EXPECT_EQ(testing::ReadAll(dir.path() / "bookmarks.txt"), newer);
}

TEST_F(CliOnSample, HistoryListsTheWindowsSteps) {
    const std::string d = dir.path().string();
    EXPECT_EQ(Do({"--dir", d, "history"}).out, "");
    // Each step is a kind, a file name, a number and a reference. The listing keeps the order of
    // the file and prints only the reference and the file name; the help step has no reference and
    // shows HELP instead.
    dir.Write("history.txt",
              "# Oramiq history, format 1\npassage\tsample.txn\t0\tБыт 1:1\nhelp\tsample.txn\t0\t\n"
              "hit\tsample.txn\t12\tИсх 1:1\n");
    const CliRun r = Do({"--dir", d, "history"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Быт 1:1\tsample.txn\nHELP\tsample.txn\nИсх 1:1\tsample.txn\n");
    EXPECT_EQ(Do({"--dir", d, "history", "x"}).code, 2);
}

TEST_F(CliOnSample, UsageAndInputErrors) {
    // Arguments that must be turned down, each with a piece of the message that must explain why.
    // Only a piece is compared, so the wording around it can change freely.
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
        {{"lookup", ""}, "the reference is empty"},
        {{"lookup", " \t"}, "the reference is empty"},
        {{"quote", ""}, "the reference is empty"},
        {{"refs", ""}, "the reference is empty"},
        {{"search", "мир ä", "--exact"}, "U+00E4"},
        {{"search", "мир", "--limit", "0"}, "--limit needs"},
        {{"search", "мир", "--limit", "x"}, "--limit needs"},
        {{"search", "мир", "--limit"}, "needs a value"},
        {{"search", "мир", "--exact", "--limit", "3"}, "--exact leaves out"},
        {{"lookup", "Быт 1:1", "--exact"}, "belong to search"},
        {{"lookup", "\xFF\xFE"}, "UTF-8"},
        {{"--dir"}, "needs a value"},
    };
    for (const auto& c : cases) {
        const CliRun r = Do(c.args);
        // All of these share one code, which is not the one for a search or look-up that found
        // nothing, so a script can tell a wrong call from an empty result.
        EXPECT_EQ(r.code, kExitFailure);
        EXPECT_NE(r.err.find(c.errMentions), std::string::npos) << r.err;
    }
    // This subfolder is never created, so there is no text to choose from.
    const CliRun noTexts = Cli(dir.path() / "empty", {"lookup", "Быт 1:1"});
    EXPECT_EQ(noTexts.code, kExitFailure);
    EXPECT_NE(noTexts.err.find("Не найдено ни одного текста!"), std::string::npos);
}

TEST_F(CliOnSample, BadVersionFilesGiveMessagesNotCrashes) {
    TempDir bad;
    bad.Write("utf8.txn", "\xEF\xBB\xBF#TITLE=Юникод,\r\n#1=Бытие,Быт\r\n<1>1\r\n1\tтекст\r\n");
    bad.Write("lf.txn", "#TITLE=LF,\n#1=A,B\n<1>1\n1\ttext\n");
    // The length is given because the first byte is zero: built from the literal alone, the string
    // would end there and the file would be empty.
    bad.Write("binary.txn", std::string("\0\x01<\x02>\x03\r\n\xFF\xFE", 10));
    // The file starts well and goes wrong at its second marker, where a word stands in place of
    // the book number. The search further down shows that what came before the bad marker is still
    // used.
    bad.Write("marker.txn", "#1=A,B\r\n<1>1\r\n1\ttext\r\n<1>one\r\n1\ttext\r\n");
    for (const char* name : {"utf8.txn", "lf.txn", "binary.txn", "marker.txn"}) {
        // Every file is tried with every command. The first command spells out its type so that
        // the element type of the list can be deduced; the braces after it then follow that type.
        for (const std::vector<std::string>& cmd :
             {std::vector<std::string>{"lookup", "B 1:1"}, {"search", "text"}, {"books"}, {"parse", "B1:1"}}) {
            std::vector<std::string> args{"--text", name};
            args.insert(args.end(), cmd.begin(), cmd.end());
            const CliRun r = Cli(bad.path(), args);
            // The test does not fix which of these files opens, only that a run ends with one of
            // the tool's codes, 0 to 2, and that any code but 0 comes with a message.
            EXPECT_GE(r.code, 0);
            EXPECT_LE(r.code, 2);
            if (r.code != 0) {
                EXPECT_FALSE(r.err.empty()) << name << " " << cmd[0];
            }
        }
    }
    const CliRun marker = Cli(bad.path(), {"--text", "marker.txn", "search", "text"});
    // The hit found before the bad marker is printed, yet the run counts as failed, so that a
    // partial result is not taken for a complete one.
    EXPECT_EQ(marker.code, kExitFailure);
    EXPECT_EQ(marker.out, "B 1:1\n");
    EXPECT_NE(marker.err.find("«one»"), std::string::npos);

    // The UTF-8 file is left out of the list and named, by name or by path.
    const CliRun versions = Cli(bad.path(), {"versions"});
    // A text in UTF-8 is not listed with the others but is named among the messages. When it is
    // chosen by path the command fails, and the message points to the import tool that can convert
    // it.
    EXPECT_EQ(versions.out.find("utf8.txn"), std::string::npos);
    EXPECT_NE(versions.err.find("utf8.txn» записан в кодировке UTF-8"), std::string::npos) << versions.err;
    const CliRun byPath = Cli(bad.path(), {"--text", (bad.path() / "utf8.txn").string(), "books"});
    EXPECT_EQ(byPath.code, kExitFailure);
    EXPECT_NE(byPath.err.find("oramiq-import --from-text"), std::string::npos) << byPath.err;
}

// The real executable: exit codes, UTF-8 arguments and output, and the
// program directory default.  Arguments are quoted by the rules of the
// system's command interpreter; standard error is dropped.
#ifdef _WIN32
std::string Quoted(const std::string& arg) {
    // The C runtime's rules: backslashes double only before a quote.
    std::string out = "\"";
    // Backslashes are held back until the character after them is known, since their number in the
    // output depends on it.
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the held backslashes are doubled and one more is added to escape the
        // quote itself, so one backslash and a quote become three backslashes and a quote. Before
        // any other character they go out unchanged.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    // The closing quote follows directly, so backslashes at the end must be doubled too. Without
    // this, a folder name ending in a backslash would escape the closing quote and run into the
    // next argument.
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::wstring Wide(const std::string& utf8) {
    // The first call has no buffer and only returns the length needed; the second fills a string
    // of that size. As the byte count is passed explicitly, no terminator is counted or written.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Runs the tool through the command interpreter and returns its exit code, or -1 when no pipe
// could be opened. If out is given, it is replaced by everything the tool printed, not appended
// to.
int RunExecutable(const std::vector<std::string>& args, std::string* out = nullptr,
                  const std::filesystem::path& exe = ORAMIQ_CLI_EXE) {
    // The path is made absolute with backslashes and kept in UTF-8, like the arguments, so that
    // the whole command line can be converted to wide characters in one step.
    const auto program = std::filesystem::absolute(exe).make_preferred().u8string();
    std::string command = Quoted(std::string(program.begin(), program.end()));
    for (const auto& a : args) command += " " + Quoted(a);
    // cmd.exe /c takes off the outer pair of quotes.
    command = "\"" + command + " 2>NUL\"";
    // The wide call carries Cyrillic arguments whatever the system's code page is, and the binary
    // mode keeps the output's bytes and line ends as the tool wrote them.
    FILE* pipe = _wpopen(Wide(command).c_str(), L"rb");
    if (pipe == nullptr) return -1;
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    // Closing comes after the output has been read to its end: it waits for the command to finish,
    // and only then is the exit status known.
    const int status = _pclose(pipe);
    if (out != nullptr) *out = text;
    return status;
}
#else
// Inside single quotes the shell treats every character as itself, except the single quote. That
// one is written by closing the quotes, adding an escaped quote and opening them again, so it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The same contract as the Windows variant: the exit code is returned and out, if given, is
// replaced by the output. The program path is quoted like the arguments, since it may hold blanks
// too.
int RunExecutable(const std::vector<std::string>& args, std::string* out = nullptr,
                  const std::filesystem::path& exe = ORAMIQ_CLI_EXE) {
    std::string command = Quoted(exe.string());
    for (const auto& a : args) command += " " + Quoted(a);
    command += " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    const int status = pclose(pipe);
    if (out != nullptr) *out = text;
    // pclose returns a wait status, not the exit code itself. The code can be taken out only after
    // a normal exit; otherwise the result is -1, which no test here expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

TEST(CliExecutable, ExitCodesHelpAndVersion) {
    TempDir dir;
    dir.WriteVersion("sample.txn", kSample);
    // The path is passed to the tool as UTF-8. Copying it through iterators works whether u8string
    // gives a plain string or, as from C++20, one of char8_t.
    const auto u8dir = dir.path().u8string();
    const std::string d(u8dir.begin(), u8dir.end());
    std::string out;
    EXPECT_EQ(RunExecutable({"--dir", d, "lookup", "Быт 1:1"}, &out), 0);
    EXPECT_EQ(out, "Быт 1:1\n1\tПервый стих первой главы.\n");
    EXPECT_EQ(RunExecutable({"--dir", d, "lookup", "Быт 9:1"}), 1);
    EXPECT_EQ(RunExecutable({"--dir", d, "search", "нет такого"}), 1);
    EXPECT_EQ(RunExecutable({"--dir", d, "lookup"}), 2);
    EXPECT_EQ(RunExecutable({"--help"}, &out), 0);
    EXPECT_NE(out.find("Usage: oramiq-cli"), std::string::npos);
    EXPECT_EQ(RunExecutable({"--version"}, &out), 0);
    // Only the start is compared, so the test does not depend on the version number.
    EXPECT_EQ(out.rfind("oramiq-cli ", 0), 0u);
    // Without --dir the program's own directory is searched, which holds no text.
    EXPECT_EQ(RunExecutable({"books"}), 2);
}

TEST(CliExecutable, CyrillicFoldersAndArgumentsWithSpaces) {
    TempDir root;
    // Blanks, brackets and Cyrillic letters in one folder name put the quoting above to the test:
    // unquoted, the shell would split the name or trip over the brackets. u8path reads the name as
    // UTF-8 on every system.
    std::filesystem::create_directory(root.path() / std::filesystem::u8path("Мои тексты (Библия)"));
    const auto dir = root.WriteVersion("Мои тексты (Библия)/Синодальный.txn", kSample).parent_path();
    const auto u8dir = dir.u8string();
    std::string out;
    EXPECT_EQ(RunExecutable({"--dir", std::string(u8dir.begin(), u8dir.end()), "versions"}, &out), 0);
    EXPECT_EQ(out, "0\tУчебный перевод\tСинодальный.txn\t-\n");
    EXPECT_EQ(
        RunExecutable(
            {"--dir", std::string(u8dir.begin(), u8dir.end()), "--text", "Учебный перевод", "lookup", "Исх 1:1"}, &out),
        0);
    EXPECT_EQ(out, "Исх 1:1\n1\tПервый стих книги Исход.\n");
}

#ifndef _WIN32
// The layout of the text kept in the user's cache folder: the look-ups print
// the same with it as without it, and with it read only the chapter shown.
TEST(CliExecutable, ALookUpPrintsTheSameWithTheTextsLayoutKept) {
    TempDir home;
    // The tool runs as a child process and inherits this variable, so the layout is kept under the
    // temporary folder and not in the cache of whoever runs the tests.
    const ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
    const std::string text = testing::ReadAll(testing::ExcerptText());
    const std::filesystem::path file = home.Write("rst.txn", text);
    // Good passages in the notation and in citation form, a verse that does not exist and a whole
    // chapter, so that failures are compared between the two passes as well.
    const std::vector<std::string> references = {"Ин 3:16",     "Быт 1:1-3", "Ин. 3, 16",
                                                 "Рим 8:38-39", "Ин 3:99",   "Быт 1"};
    // Joins the exit code and the output into one string, so that a single comparison covers both.
    const auto run = [&](const std::string& reference) {
        std::string out;
        const int code = RunExecutable({"--dir", home.path().string(), "lookup", reference}, &out);
        return std::to_string(code) + "\n" + out;
    };
    std::vector<std::string> whole;
    // The cache folder is empty when this pass begins, so its first look-up has no layout to use.
    // By the end one must have been written, and the second pass then repeats every look-up with
    // it in place.
    for (const std::string& r : references) whole.push_back(run(r));
    EXPECT_NE(whole.front().find("Ибо так возлюбил Бог мир"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(home.path() / "cache" / "oramiq" / "version-layout"));
    for (std::size_t i = 0; i < references.size(); ++i) EXPECT_EQ(run(references[i]), whole[i]) << references[i];

    // Nothing of the file but John 3 left, unnoticed: it is all that is read.
    std::string garbage(text.size(), 'x');
    const VersionIndex index = VersionIndex::Build(text, file);
    // Each chapter's place is a pair of byte offsets into the file. The chapter wanted is found by
    // its words, which are converted to Windows-1251 because the text is searched in the file's
    // own bytes.
    for (const ChapterPlace& c : index.Chapters())
        if (text.substr(c.Offset, c.End - c.Offset).find(W1251("возлюбил Бог мир")) != std::string::npos)
            garbage.replace(c.Offset, c.End - c.Offset, text.substr(c.Offset, c.End - c.Offset));
    const auto modified = std::filesystem::last_write_time(file);
    // The stream is a temporary that closes the file at the end of this statement. The old
    // modification time can be put back only after that, or the closing write would change it
    // again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
    std::filesystem::last_write_time(file, modified);
    // The title, the book list and the other chapters are now nothing but the letter x, so an
    // unchanged answer means that none of them was needed from the file.
    EXPECT_EQ(run("Ин 3:16"), whole.front());
}
#endif

#ifndef _WIN32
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
    EXPECT_EQ(out.str(), "0\tУчебный перевод\tmine.txn\t-\n");

    const std::filesystem::path program = home.path() / "program";
    std::filesystem::create_directories(program);
    std::filesystem::copy_file(ORAMIQ_CLI_EXE, program / "oramiq-cli");
    // With the write permissions gone the copied tool stands in a folder like that of a
    // system-wide install. The copy has to be made before this step, while the folder can still be
    // written.
    std::filesystem::permissions(program,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Root can write to a folder whatever its permission bits say, so the run below is made as an
    // unprivileged user, for whom the missing write permission counts. The tree is handed over
    // first.
    testing::GiveToUnprivilegedUser(home.path());
    // The code and the output are returned as one string, so one comparison afterwards checks
    // both.
    const std::string shown = testing::RunAsUnprivilegedUser([&] {
        std::string printed;
        const int code = RunExecutable({"versions"}, &printed, program / "oramiq-cli");
        return "exit code " + std::to_string(code) + "\n" + printed;
    });
    EXPECT_EQ(shown, "exit code 0\n0\tУчебный перевод\tmine.txn\t-\n");
}
#endif

// ---- Numbering systems ----

class CliOnTwoNumberings : public ::testing::Test {
protected:
    // Two versions with the same kind of content but different book names and numberings. Each
    // verse's text names its numbering and its place, such as KJV Ps 23:1, so the output shows
    // which verse was really read.
    CliOnTwoNumberings() {
        dir.WriteVersion("ru.txn", testing::NumberedVersionText("Русский", "Synodal", testing::kRussianBooks));
        dir.WriteVersion("en.txn", testing::NumberedVersionText("English", "KJV", testing::kEnglishBooks));
    }
    CliRun Do(std::vector<std::string> args) {
        // The folder is given by --dir and the list of folders is left empty, unlike in Cli above.
        // The settings file that a test writes into dir is then read as well as the texts.
        args.insert(args.begin(), {"--dir", dir.path().string()});
        std::ostringstream out, err;
        const int code = RunCli(args, out, err, {});
        return {code, out.str(), err.str()};
    }
    // The versions' lines, without their index, in the order listed.
    std::vector<std::string> Versions() {
        std::vector<std::string> lines;
        std::istringstream in(Do({"versions"}).out);
        // Takes what follows the first tab. A line without one would be kept whole, since npos + 1
        // wraps round to 0.
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
        return lines;
    }
    TempDir dir;
};

TEST_F(CliOnTwoNumberings, VersionsShowTheNumberingTheirVersesFitOrTheSettingsName) {
    // The listing goes by file name, so en.txn comes first although ru.txn was written first. The
    // numbering is told from the chapters here, as there is no settings file yet.
    EXPECT_EQ(Versions(), (std::vector<std::string>{"English\ten.txn\tKJV", "Русский\tru.txn\tSynodal"}));
    // The setting pairs a file name with a numbering and overrides what the chapters tell. The
    // file name is matched without regard to case.
    dir.Write("pelvar.ini", "[Text]\r\nNumbering=EN.TXN=NRSV\r\n");
    EXPECT_EQ(Versions(), (std::vector<std::string>{"English\ten.txn\tNRSV", "Русский\tru.txn\tSynodal"}));
    dir.Write("pelvar.ini", "[Text]\r\nNumbering=en.txn=Nonesuch\r\n");
    const CliRun run = Do({"versions"});
    EXPECT_EQ(run.code, kExitOk);
    // An unknown numbering is reported but does not make the command fail, and the version falls
    // back to the numbering its chapters fit.
    EXPECT_NE(run.err.find("Нумерация «Nonesuch» неизвестна"), std::string::npos) << run.err;
    EXPECT_EQ(Versions(), (std::vector<std::string>{"English\ten.txn\tKJV", "Русский\tru.txn\tSynodal"}));
}

// Without --text the version is the one the window started in the folder
// would open on: the default version of its settings file when the settings
// ask for one that is there, else the first by file name.
TEST_F(CliOnTwoNumberings, TheVersionUsedIsTheSettingsDefaultElseTheFirstByName) {
    // The book lists serve to tell which version was used when --text is not given. The assertion
    // after them makes sure they differ, for otherwise the checks below would prove nothing.
    const std::string english = Do({"--text", "en.txn", "books"}).out;
    const std::string russian = Do({"--text", "ru.txn", "books"}).out;
    ASSERT_NE(english, russian);
    const VersionScan scan = ScanVersions(dir.path());
    ASSERT_EQ(scan.Versions.size(), 2u);
    EXPECT_EQ(scan.Versions[0].FileName, "en.txn");
    // Saves the two settings that decide the default version into the folder's settings file,
    // replacing those of the call before. The check with no settings file must therefore come
    // before the first call.
    const auto settle = [&](bool loadDefault, const std::string& title) {
        Options options;
        options.LoadDefaultText = loadDefault;
        options.Title = title;
        ProfileFile file(dir.path() / "pelvar.ini");
        SaveSettings(file, options);
    };

    EXPECT_EQ(Do({"books"}).out, english);  // no settings file
    settle(true, TitleAsStored(scan.Versions[1].Title));
    EXPECT_EQ(Do({"books"}).out, russian);
    // An explicit --text wins over the default that the settings name.
    EXPECT_EQ(Do({"--text", "en.txn", "books"}).out, english);
    const CliRun run = Do({"search", "Synodal Ps 22:1"});
    EXPECT_EQ(run.code, kExitOk) << run.err;
    // Near matches may follow the exact hit, so only the first line is compared; the Russian
    // abbreviation shows which version was searched.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Пс 22:1");
    // Not asked for, or a title no version bears: the first by name.
    settle(false, TitleAsStored(scan.Versions[1].Title));
    EXPECT_EQ(Do({"books"}).out, english);
    settle(true, "Nonesuch");
    EXPECT_EQ(Do({"books"}).out, english);

    // Without --dir, the program's own settings file.
    ProfileFile programSettings(dir.path() / "program.ini");
    Options options;
    options.LoadDefaultText = true;
    options.Title = TitleAsStored(scan.Versions[1].Title);
    SaveSettings(programSettings, options);
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(std::vector<std::string>{"books"}, out, err, {dir.path()}, dir.path() / "program.ini"), kExitOk);
    EXPECT_EQ(out.str(), russian);
}

TEST_F(CliOnTwoNumberings, ACitationWithTheOtherLanguagesNamesIsReadInItsNumbering) {
    // The English name makes the citation count in the English numbering, so Psalm 23 becomes 22
    // in the Russian version. The next line goes the other way, and there the same shift is
    // undone.
    EXPECT_EQ(Do({"--text", "ru.txn", "lookup", "see Ps 23:1-2"}).out,
              "Пс 22:1-2\n1\tSynodal Ps 22:1\n2\tSynodal Ps 22:2\n");
    EXPECT_EQ(Do({"--text", "en.txn", "lookup", "Пс 22:1"}).out, "Ps 23:1\n1\tKJV Ps 23:1\n");
    // The verse can move with the psalm: Psalm 51:1 is 50:3 in the Synodal numbering. A whole
    // psalm is given with its verses, here six.
    EXPECT_EQ(Do({"--text", "ru.txn", "refs", "see Ps 23; Psalm 51:1"}).out, "Пс 22:1-6\nПс 50:3\n");
    // The version's own names keep its numbering.
    EXPECT_EQ(Do({"--text", "ru.txn", "refs", "Пс 23"}).out, "Пс 23:1-10\n");
    EXPECT_EQ(Do({"--text", "en.txn", "refs", "Ps 23"}).out, "Ps 23:1-6\n");
}

TEST_F(CliOnTwoNumberings, MapWritesThePassageInTheOtherVersionsNumbering) {
    const CliRun one = Do({"--text", "ru.txn", "map", "Пс 22:1", "--to", "English"});
    EXPECT_EQ(one.code, kExitOk) << one.err;
    EXPECT_EQ(one.out, "Ps 23:1\n");
    // The last verses of Romans 14 in the Synodal numbering stand at the end of chapter 16 in the
    // other, so one passage comes out as two: 14:23 alone, then 14:24-26 as 16:25-27.
    EXPECT_EQ(Do({"--text", "ru.txn", "map", "Рим 14:23-26; Пс 50:3", "--to", "en.txn"}).out,
              "Rom 14:23\nRom 16:25-27\nPs 51:1\n");
    // Two English psalms are one in the Synodal numbering. The 20 verses of Psalm 9 become 9:2-21
    // and the 18 of Psalm 10 become 9:22-39, which join into a single range.
    EXPECT_EQ(Do({"--text", "en.txn", "map", "Ps 9:1-10:18", "--to", "ru.txn"}).out, "Пс 9:2-39\n");

    // The verse corresponds to only a part of the other version's 1:14. That verse is still given
    // and the run succeeds, with a message that the match is not whole.
    const CliRun part = Do({"--text", "ru.txn", "map", "3Ин 1:15", "--to", "en.txn"});
    EXPECT_EQ(part.code, kExitOk);
    EXPECT_EQ(part.out, "3John 1:14\n");
    EXPECT_NE(part.err.find("часть показанного стиха"), std::string::npos) << part.err;

    // The psalm has no counterpart in the English version, and the message names that version by
    // its title. Psalm 200 further down is not found either.
    const CliRun none = Do({"--text", "ru.txn", "map", "Пс 151:1", "--to", "en.txn"});
    EXPECT_EQ(none.code, kExitNotFound);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("«English» этого места нет"), std::string::npos) << none.err;
    EXPECT_EQ(Do({"--text", "ru.txn", "map", "Пс 200:1", "--to", "en.txn"}).code, kExitNotFound);

    // The option --to is required by map and refused by lookup, and --also is refused by map. A
    // target text that cannot be found is a failure, not a missing passage.
    EXPECT_EQ(Do({"map", "Пс 22:1"}).code, kExitFailure);
    EXPECT_EQ(Do({"map", "Пс 22:1", "--to", "nowhere.txn"}).code, kExitFailure);
    EXPECT_EQ(Do({"lookup", "Пс 22:1", "--to", "en.txn"}).code, kExitFailure);
    EXPECT_EQ(Do({"map", "Пс 22:1", "--also", "en.txn"}).code, kExitFailure);
}

TEST_F(CliOnTwoNumberings, LookupAlsoPrintsTheSamePassageOfTheOtherVersion) {
    const CliRun run = Do({"--text", "ru.txn", "lookup", "Пс 22:1-2", "--also", "en.txn"});
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(run.out,
              "Пс 22:1-2\n1\tSynodal Ps 22:1\n2\tSynodal Ps 22:2\n"
              "Ps 23:1-2\n1\tKJV Ps 23:1\n2\tKJV Ps 23:2\n");
    // A list, each passage in turn.
    EXPECT_EQ(Do({"--text", "ru.txn", "lookup", "Пс 50:3; Иуд 1:3", "--also", "en.txn"}).out,
              "Пс 50:3\n3\tSynodal Ps 50:3\nИуд 1:3\n3\tSynodal Jude 1:3\n"
              "Ps 51:1\n1\tKJV Ps 51:1\nJude 1:3\n3\tKJV Jude 1:3\n");
    // Psalm 151 has no place in the other version, and the exit code says so even though the
    // passage was asked of the Russian text.
    EXPECT_EQ(Do({"--text", "ru.txn", "lookup", "Пс 151:1", "--also", "en.txn"}).code, kExitNotFound);
}

TEST_F(CliOnTwoNumberings, TwoNumbersOfAPsalmReadAsTheVersionNumbersIt) {
    // When a citation gives both numbers of a psalm, the version's own numbering picks the one to
    // use. Neither the order of the two numbers nor the language of the name decides it, as the
    // four cases show.
    EXPECT_EQ(Do({"--text", "en.txn", "refs", "Пс 22 (23):1"}).out, "Ps 23:1\n");
    EXPECT_EQ(Do({"--text", "ru.txn", "refs", "Пс 22 (23):1"}).out, "Пс 22:1\n");
    EXPECT_EQ(Do({"--text", "ru.txn", "lookup", "Psalm 23 (22):1"}).out, "Пс 22:1\n1\tSynodal Ps 22:1\n");
    EXPECT_EQ(Do({"--text", "en.txn", "lookup", "Пс 22 (23):1"}).out, "Ps 23:1\n1\tKJV Ps 23:1\n");
}

TEST_F(CliOnTwoNumberings, TwoNumbersOfAPsalmReadAsTheSettingsNumberingNamed) {
    // The English chapters fit the KJV; the settings name the Synodal for it.
    dir.Write("pelvar.ini", "[Text]\r\nNumbering=en.txn=Synodal\r\n");
    EXPECT_EQ(Do({"--text", "en.txn", "refs", "Пс 22 (23):1"}).out, "Ps 22:1\n");
    // The setting changes which of the two numbers is taken, not the text: the verse shown still
    // says KJV, because psalm 22 of the same file is read.
    EXPECT_EQ(Do({"--text", "en.txn", "lookup", "Psalm 23 (22):1"}).out, "Ps 22:1\n1\tKJV Ps 22:1\n");
    // Both versions now count as Synodal, so mapping leaves the number as it is.
    EXPECT_EQ(Do({"--text", "en.txn", "map", "Пс 22 (23):1", "--to", "ru.txn"}).out, "Пс 22:1\n");
    // A name the program does not know leaves the numbering the chapters tell.
    dir.Write("pelvar.ini", "[Text]\r\nNumbering=en.txn=Nonesuch\r\n");
    EXPECT_EQ(Do({"--text", "en.txn", "refs", "Пс 22 (23):1"}).out, "Ps 23:1\n");
}

TEST_F(CliOnTwoNumberings, LookupShowsAnEmptyVerseAsADashAndWhereItsTextIs) {
    // Romans 16:25-27 left empty, as the imported World English Bible has them.
    std::string text = testing::NumberedVersionText("Empty", "KJV", testing::kEnglishBooks);
    for (const char* verse : {"25\tKJV Rom 16:25\n", "26\tKJV Rom 16:26\n", "27\tKJV Rom 16:27\n"}) {
        const std::size_t at = text.find(verse);
        // The replacement below needs a valid position, so the test stops here if the generated
        // text no longer holds this line.
        ASSERT_NE(at, std::string::npos);
        // The first three bytes are the verse number and its tab. They are kept and the line is
        // closed again, so the verse is still there but has no text.
        text.replace(at, std::strlen(verse), std::string(verse, 3) + "\n");
    }
    dir.WriteVersion("empty.txn", text);
    // Each empty verse shows a dash after its number. The pointer to the verse that holds the text
    // comes once, after the last of them, on a line without a number.
    EXPECT_EQ(Do({"--text", "empty.txn", "lookup", "Rom 16:24-27"}).out,
              "Rom 16:24-27\n24\tKJV Rom 16:24\n25\t—\n26\t—\n27\t—\n\tsee Rom 14:23\n");
}

// ---- The shared Russian Synodal text ----

struct Verse {
    // One line of the verse list, kept in the encoding of the version file so that it can be
    // compared with the book table and searched byte by byte.
    int book, chapter, verse;
    std::string text;  // Windows-1251
};

class SharedText : public ::testing::Test {
protected:
    // Without the text beside the repository each test skips on its own,
    // saying what is missing; a list that is there but cannot be read fails.
    static bool Present() {
        return std::filesystem::exists(testing::SharedText()) && std::filesystem::exists(testing::SharedVerseList());
    }
    // Reads the list and the book table once for all tests of the suite. When the files are
    // missing it returns without a word, since SetUp then skips each test with a reason.
    static void SetUpTestSuite() {
        if (!Present()) return;
        std::ifstream in(testing::SharedVerseList());
        ASSERT_TRUE(in) << "cannot read " << testing::SharedVerseList();
        std::string line;
        while (std::getline(in, line)) {
            Verse v;
            std::istringstream fields(line);
            std::string b, k, n;
            // The fields are book, chapter and verse, parted by tabs. The last getline takes the
            // rest of the line, so a tab inside the text is kept; stoi throws if one of the first
            // three is not a number.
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
    void SetUp() override {
        if (!std::filesystem::exists(testing::SharedText()))
            GTEST_SKIP() << "the whole text is not there: no " << testing::SharedText().string();
        if (!std::filesystem::exists(testing::SharedVerseList()))
            GTEST_SKIP() << "the list of the verses is not there: no " << testing::SharedVerseList().string();
    }

    // A reference text for the book that resolves back to it: the
    // abbreviation, or the name where an earlier name takes the abbreviation
    // or another book shares it (Иуд: Иудифь and Иуда).
    static std::string BookReference(int book) {
        const BookEntry& e = books->Entry(book);
        // Looks for another book with the same abbreviation. Blanks are dropped on both sides, as
        // the look-up below gets the abbreviation without them as well.
        bool shared = false;
        for (int n : books->Books())
            shared = shared || (n != book && StripSpaces(books->Entry(n).Abbrev) == StripSpaces(e.Abbrev));
        if (!shared && FindBook(*books, StripSpaces(e.Abbrev)) == book) return e.Abbrev;
        return e.Name;
    }

    static CliRun Shared(std::vector<std::string> args) {
        // The text is given by its full path and the folder does not exist, so no other version
        // can answer in its place.
        args.insert(args.begin(), {"--text", testing::SharedText().string()});
        return Cli("/nonexistent", std::move(args));
    }

    // Both objects are created once, shared by all tests of the suite and never deleted. The tests
    // only read them, so the order in which they run does not matter.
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
    // The map holds pointers into the verse list, which stay valid because the list is not changed
    // after loading. Its keys are ordered by book and then chapter.
    for (const auto& v : *verses) chapters[{v.book, v.chapter}].push_back(&v);
    for (const auto& [key, list] : chapters) {
        const auto [book, chapter] = key;
        if (chapter < 1) continue;  // a chapter 0 (Esther's additions) cannot be asked for
        const std::string ref = BookReference(book) + " " + std::to_string(chapter);
        // Checks first that the reference leads back to its own book. Otherwise a mismatch further
        // down would come from asking for the wrong book, not from the look-up.
        ASSERT_EQ(FindBook(*books, SplitReference(ref).BookText), book) << Windows1251ToUtf8(ref);
        const CliRun r = Shared({"lookup", Windows1251ToUtf8(ref)});
        ASSERT_EQ(r.code, 0) << r.err;
        std::string expected = Windows1251ToUtf8(BookAbbrev(*books, book)) + " " + std::to_string(chapter) + ":1";
        // The heading ends with the number of the last verse, taken from the size of the list; a
        // chapter of one verse has no range. The assertion in the loop below makes this valid, as
        // it requires the verses to run from 1 without a gap.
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
    // Takes every 211th verse, 176 of the 37104, because each one costs several runs of the tool
    // on the whole text.
    for (size_t i = 0; i < verses->size(); i += 211) {
        const Verse& v = (*verses)[i];
        if (v.chapter < 1) continue;
        const std::string bookRef = Windows1251ToUtf8(BookReference(v.book));
        const std::string abbrev = Windows1251ToUtf8(BookAbbrev(*books, v.book));
        // The reference is typed without a blank after the book, while canonical has one. The
        // look-up must turn the first form into the second.
        const std::string ref = bookRef + std::to_string(v.chapter) + ":" + std::to_string(v.verse);
        const std::string canonical = abbrev + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse);
        const std::string text = Windows1251ToUtf8(v.text);

        EXPECT_EQ(Shared({"lookup", ref}).out, canonical + "\n" + std::to_string(v.verse) + "\t" + text + "\n");

        const CliRun parsed = Shared({"parse", ref});
        // The newlines on both sides make the match cover the whole line, so that book=1 is not
        // found inside book=12.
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
            // A blank is added only if the text so far does not already end in one. Thus a number
            // between two words leaves a single blank: the blank, the digit and the blank after it
            // become one. The loops below trim both ends.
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
    // Two phrases in their usual form, one in capitals to show that case is ignored, and one
    // expected nowhere, for which the output must be empty.
    for (const char* phrase : {"и сказал", "Мелхиседек", "ЕДИНОРОДН", "нет такой фразы"}) {
        const PhraseMatcher matcher(W1251(phrase));
        std::string expected;
        for (const auto& v : *verses)
            if (matcher.FoundIn(std::to_string(v.verse) + "\t" + v.text))
                expected += Windows1251ToUtf8(BookAbbrev(*books, v.book)) + " " + std::to_string(v.chapter) + ":" +
                            std::to_string(v.verse) + "\n";
        const CliRun r = Shared({"search", phrase, "--exact"});
        EXPECT_EQ(r.out, expected) << phrase;
        // The expected code follows from the scan itself: no hit in the list means the tool must
        // report that nothing was found.
        EXPECT_EQ(r.code, expected.empty() ? kExitNotFound : kExitOk) << phrase;
    }
}

}  // namespace
}  // namespace oramiq
