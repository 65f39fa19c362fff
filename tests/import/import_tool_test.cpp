/*
 * Runs the whole import command in memory and checks its exit code, its two output streams and the
 * file it leaves behind. Import passes the arguments to RunImport with a FakeSource in place of an
 * installed SWORD library, and the written file is then compared byte for byte or loaded through
 * the engine's own readers. Failures are tested for what they leave untouched: the old output
 * file, an empty directory, or a module that was never read. The last part covers --from-text,
 * which converts a UTF-8 version file and does not use the source at all.
 */
#include "import/import_tool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "engine/references/citation_reader.h"
#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "support/temp_dir.h"
#include "texts/book_table.h"
#include "texts/text_encoding.h"
#include "texts/version_header.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;

// A module held in memory.
class FakeSource : public BibleSource {
public:
    explicit FakeSource(ModuleText text) : text_(std::move(text)) {}

    // "Other" exists only in this list; ReadBible has no text for it.
    std::vector<ModuleInfo> ListBibles() override { return {text_.Info, {"Other", "Another Bible", "de"}}; }

    std::optional<ModuleText> ReadBible(std::string_view name) override {
        // Counted before the name is compared, so a request for an unknown module counts too. A
        // test that expects 0 thereby proves that the tool stopped before asking for any text.
        ++reads;
        if (name != text_.Info.Name) return std::nullopt;
        return text_;
    }

    std::string LibraryVersion() const override { return "SWORD test"; }

    std::vector<std::filesystem::path> LocaleDirs() const override { return localeDirs; }

    int reads = 0;
    // The locales come from the fixtures, so the results do not depend on what SWORD has installed
    // on the machine.
    std::vector<std::filesystem::path> localeDirs = {std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "sword_locales"};

private:
    ModuleText text_;
};

ModuleText SmallModule() {
    // The report is checked against these figures: 3 books, 4 chapters and 6 verses, one of them
    // empty. The comma in the title and the letters é, ë and twice ā have no direct place in the
    // output; the dash and the curly quotes do exist in Windows-1251 and must come through
    // unchanged.
    ModuleText m;
    m.Info = {"KJVmini", "Mini Bible, with notes", "en"};
    m.Books = {
        {{"Gen", "Genesis"}, {{"In the beginning.", "", "Café Noël — “fine”"}, {"Second chapter."}}},
        {{"Exod", "Exodus"}, {{"Exodus one."}}},
        {{"Isa", "Isaiah"}, {{"Isaiah one ā ā."}}},
    };
    return m;
}

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// The options carry the function that writes the chunks of the file, which lets a test simulate a
// failing disk.
ToolRun Import(FakeSource& source, std::vector<std::string> args, const WriteOptions& options = {}) {
    std::ostringstream out, err;
    const int code = RunImport(args, out, err, source, options);
    return {code, out.str(), err.str()};
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(ImportTool, WritesTheModuleAndReports) {
    TempDir dir;
    FakeSource source(SmallModule());
    const auto file = dir.path() / "mini.txn";
    const ToolRun run = Import(source, {"KJVmini", file.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The comma closes the title in its header line, so the one inside the title becomes a
    // semicolon. The empty verse keeps its number and tab; leaving it out would lose the place of
    // verse 2.
    EXPECT_EQ(ReadAll(file), W1251("#TITLE=Mini Bible; with notes,\r\n"
                                   "#1=Бытие,Быт\r\n#2=Исход,Исх\r\n#3=Исаия,Иса\r\n"
                                   "<1>1\r\n1\tIn the beginning.\r\n2\t\r\n3\tCafe Noel — “fine”\r\n"
                                   "<1>2\r\n1\tSecond chapter.\r\n"
                                   "<2>1\r\n1\tExodus one.\r\n"
                                   "<3>1\r\n1\tIsaiah one a a.\r\n"));
    for (const char* part :
         {"Books:     3 (names: ru)", "Chapters:  4", "Verses:    6, of them empty: 1", "Replaced characters: 4",
          "U+00E9 é -> \"e\": 1", "U+00EB ë -> \"e\": 1", "U+0101 ā -> \"a\": 2", "commas are written as semicolons"})
        EXPECT_TRUE(Contains(run.out, part)) << part << "\n" << run.out;
}

TEST(ImportTool, NamesTitleAndFont) {
    TempDir dir;
    FakeSource source(SmallModule());
    const auto file = dir.path() / "mini.txn";
    // Mixes both ways of giving a value, "--names=en" and "--title" followed by its text, with
    // options before and after the file names.
    const ToolRun run = Import(
        source, {"--names=en", "KJVmini", file.string(), "--title", "Мини Библия", "--font", "Times New Roman,14"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(ReadAll(file).starts_with(W1251(
        "#TITLE=Мини Библия,\r\n#Font=Times New Roman,14\r\n#1=Genesis,Gen\r\n#2=Exodus,Exod\r\n#3=Isaiah,Isa\r\n")));
    EXPECT_EQ(ReadVersionTitle(file), W1251("Мини Библия"));

    // Writes over the file of the first run. Exodus now gets "Exo", derived from the module's
    // name, where the English table had "Exod".
    ASSERT_EQ(Import(source, {"KJVmini", file.string(), "--names", "module"}).code, 0);
    BookTable books;
    LoadBookTable(books, file);
    EXPECT_EQ(BookAbbrev(books, 2), "Exo");
    for (int n = 1; n <= books.BookCount(); ++n)
        EXPECT_EQ(FindBook(books, SplitReference(CanonicalReference(BookAbbrev(books, n), 1, 1, 1)).BookText), n);
}

// A Spanish module; the locale of the fixtures has no name for Isaiah.
ModuleText SpanishModule() {
    ModuleText m;
    // The language code "es" is what leads the import to the Spanish locale when the module's own
    // names are asked for.
    m.Info = {"spaMini", "Biblia mini", "es"};
    // John gets a third chapter of 16 verses so that the cited Juan 3:16 is a place in the file.
    m.Books = {
        {{"Gen", "Genesis"}, {{"En el principio."}}},
        {{"Exod", "Exodus"}, {{"Estos son los nombres."}}},
        {{"Isa", "Isaiah"}, {{"Visión de Isaías."}}},
        {{"John", "John"}, {{"En el principio era el Verbo."}, {"Al tercer día."}, std::vector<std::string>(16, "v")}},
    };
    return m;
}

TEST(ImportTool, TheModulesNamesAreThoseOfItsLanguage) {
    TempDir dir;
    FakeSource source(SpanishModule());
    const auto file = dir.path() / "es.txn";
    const ToolRun run = Import(source, {"spaMini", file.string(), "--names", "module"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Letters Windows-1251 lacks transliterated; English where the locale has no name.
    EXPECT_TRUE(ReadAll(file).starts_with(
        "#TITLE=Biblia mini,\r\n#1=Genesis,Gen\r\n#2=Exodo,Ex\r\n#3=Isaiah,Isa\r\n#4=Juan,Jn\r\n"))
        << ReadAll(file);
    // The verses hold three letters to replace, in "Visión", "Isaías" and "día"; with four from
    // the book names that makes 7. The verses contain no É, so both of those come from the names.
    for (const char* part : {"(names: module, Spanish (Unicode) from ", "es-utf8.conf)",
                             "Not in the locale es, named in English: 3 Isaiah;",
                             "Replaced characters: 7, of them in the book names: 4", "U+00C9 É -> \"E\": 2"})
        EXPECT_TRUE(Contains(run.out, part)) << part << "\n" << run.out;

    // The citations of the text's language are read through its own book table.
    BookTable books;
    LoadBookTable(books, file);
    const VersionContents contents = ReadVersionContents(file);
    const CitationReader reader(books, contents);
    // The full name and the abbreviation must both lead to book 4, and "Exodo" is found in the
    // form written to the file, without its accent. A single verse comes back as a range that
    // starts and ends at the same place.
    const auto passages = reader.Read("Juan 3:16; Jn 3:1, Exodo 1:1");
    ASSERT_EQ(passages.size(), 3u);
    EXPECT_EQ(passages[0], (CitedPassage{4, 3, 16, 3, 16}));
    EXPECT_EQ(passages[1], (CitedPassage{4, 3, 1, 3, 1}));
    EXPECT_EQ(passages[2], (CitedPassage{2, 1, 1, 1, 1}));
}

TEST(ImportTool, TheLocaleGivenAndALanguageWithoutOne) {
    TempDir dir;
    FakeSource source(SmallModule());  // English, which SWORD keeps no locale for
    const auto file = dir.path() / "mini.txn";
    // A missing locale is no error when the language comes from the module: the import goes on
    // with the English names and says so in the report.
    ToolRun run = Import(source, {"KJVmini", file.string(), "--names", "module"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "English: SWORD has no locale for the module's language \"en\"")) << run.out;
    EXPECT_TRUE(ReadAll(file).find("#1=Genesis,Gen\r\n#2=Exodus,Exo\r\n") != std::string::npos);

    // --locale names the language (and implies --names module), or a file.
    run = Import(source, {"KJVmini", file.string(), "--locale", "es"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(ReadAll(file).find("#2=Exodo,Ex\r\n") != std::string::npos);
    // A path is accepted in place of a language code. This locale lacks Exodus and Isaiah, which
    // are named in English and listed with their book numbers.
    run = Import(source,
                 {"KJVmini", file.string(), "--names=module",
                  "--locale=" + (std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "sword_locales" / "fr.conf").string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(ReadAll(file).find("#1=Genese,Gen\r\n") != std::string::npos) << ReadAll(file);
    EXPECT_TRUE(Contains(run.out, "Not in the locale fr, named in English: 2 Exodus; 3 Isaiah;")) << run.out;

    // A locale that cannot be had stops the import and keeps the file.
    const std::string before = ReadAll(file);
    // Unlike the module's own language, a locale asked for by name has to exist; falling back to
    // English would hide the mistake.
    run = Import(source, {"KJVmini", file.string(), "--locale", "xx"});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(Contains(run.err, "SWORD has no locale for the language \"xx\"")) << run.err;
    run = Import(source, {"KJVmini", file.string(), "--locale", (dir.path() / "none.conf").string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(Contains(run.err, "cannot read the SWORD locale")) << run.err;
    EXPECT_EQ(ReadAll(file), before);
}

TEST(ImportTool, DefaultOutputIsTheModuleNameInTheDirectoryGiven) {
    TempDir dir;
    FakeSource source(SmallModule());
    // Given a directory, the tool adds the module's name and .txn itself.
    ASSERT_EQ(Import(source, {"KJVmini", dir.path().string()}).code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "KJVmini.txn"));
}

TEST(ImportTool, UsageErrors) {
    FakeSource source(SmallModule());
    // Covers options without a value, unknown words, too many file names, and options that
    // contradict each other, such as --locale with the Russian table. The titles fail for their
    // content: a comma would end the title in its header line, and the Japanese characters have no
    // form in Windows-1251.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--names"},
        {"KJVmini", "--names", "de"},
        {"KJVmini", "--names", "ru", "--locale", "es"},
        {"KJVmini", "--locale"},
        {"--list", "--locale", "es"},
        {"KJVmini", "--font", "Arial"},
        {"KJVmini", "--font", "Arial,big"},
        {"KJVmini", "--font", ",12"},
        {"KJVmini", "--bogus"},
        {"KJVmini", "a.txn", "b.txn"},
        {"--list", "KJVmini"},
        {"KJVmini", "--title", "With, comma"},
        {"KJVmini", "--title", "日本"},
        {"KJVmini", "--title="},
    };
    for (const auto& args : cases) {
        const ToolRun run = Import(source, args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        // Messages go to the error stream alone, so a script reading the output never takes one
        // for a result.
        EXPECT_EQ(run.out, "") << ::testing::PrintToString(args);
        EXPECT_TRUE(run.err.starts_with("oramiq-import: ")) << run.err;
    }
    EXPECT_EQ(source.reads, 0);  // found out before the module is read
}

TEST(ImportTool, HelpVersionList) {
    FakeSource source(SmallModule());
    ToolRun run = Import(source, {"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(Contains(run.out, "Usage: oramiq-import MODULE [OUT.txn]"));
    run = Import(source, {"--version"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, std::string("oramiq-import ") + ORAMIQ_VERSION + " (SWORD test)\n");
    run = Import(source, {"--list"});
    EXPECT_EQ(run.code, 0);
    // The fields are separated by tabs and the title keeps its comma here; the semicolon is needed
    // only in the version file.
    EXPECT_EQ(run.out, "KJVmini\tMini Bible, with notes\ten\nOther\tAnother Bible\tde\n");
    EXPECT_EQ(source.reads, 0);
}

TEST(ImportTool, NoSuchModule) {
    TempDir dir;
    FakeSource source(SmallModule());
    const ToolRun run = Import(source, {"NoSuchBible", (dir.path() / "x.txn").string()});
    // A module that is not there gives 1, while wrong arguments and failed writing give 2, so a
    // caller can tell them apart.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(Contains(run.err, "no Bible module named \"NoSuchBible\"")) << run.err;
    EXPECT_TRUE(Contains(run.err, "oramiq-import --list")) << run.err;
    // Not even an empty or temporary file may remain after the failure.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ImportTool, AMissingDirectoryFailsBeforeTheModuleIsRead) {
    TempDir dir;
    FakeSource source(SmallModule());
    const ToolRun run = Import(source, {"KJVmini", (dir.path() / "missing" / "x.txn").string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(Contains(run.err, "does not exist")) << run.err;
    // The target directory is checked first, which spares the user the reading of a whole module
    // that could not be saved.
    EXPECT_EQ(source.reads, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ImportTool, AFullDiskKeepsTheOldFile) {
    TempDir dir;
    const auto file = dir.Write("mini.txn", "the old version");
    FakeSource source(SmallModule());
    // Stands in for a write to a full disk: it reports failure and sets errno, from which the
    // tool's message takes its wording.
    const ChunkWriter full = [](std::FILE*, std::string_view) {
        errno = ENOSPC;
        return false;
    };
    const ToolRun run = Import(source, {"KJVmini", file.string()}, {full});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(Contains(run.err, std::strerror(ENOSPC))) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadAll(file), "the old version");
    // Finding a single entry shows that no half-written temporary file was left beside the old
    // version.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(ImportTool, AnOutputNameWithoutTxnIsWrittenWithAWarning) {
    TempDir dir;
    FakeSource source(SmallModule());
    const ToolRun run = Import(source, {"KJVmini", (dir.path() / "mini.txt").string()});
    // The unusual ending is only a warning: the import still succeeds.
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(Contains(run.err, "warning: Oramiq lists only files whose names end in .txn")) << run.err;
}

// A version file as an editor on Linux saves it: UTF-8, LF, a byte-order
// mark, a header line the program ignores, an unnumbered verse, a character
// Windows-1251 lacks and no line end at the very end.
constexpr std::string_view kUtf8Version =
    "\xEF\xBB\xBF#TITLE=Учебный перевод,\n#Font=Times New Roman,11\n#note=своя строка\n"
    "#1=Бытие,Быт\n#2=Исход,Исх\n<1>1\n1\tВ начале «сотворил» Бог — небо.\r\n2\tЗемля же была\xCC\x81 безвидна\n"
    "<1>2\nТак совершены небо и земля.\n<2>1\n1\tВот имена";

TEST(ImportFromText, ConvertsLineForLineAndReadsItBack) {
    TempDir dir;
    FakeSource source(SmallModule());
    const auto utf8 = dir.Write("utf8.txn", kUtf8Version);
    const auto out = dir.path() / "rst.txn";
    const ToolRun run = Import(source, {"--from-text", utf8.string(), out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The input mixes line ends, and all of them come out as CR LF, including one added after the
    // last verse. The byte-order mark disappears, while the unknown #note line and the verse
    // without a number are kept as they are.
    EXPECT_EQ(ReadAll(out), W1251("#TITLE=Учебный перевод,\r\n#Font=Times New Roman,11\r\n#note=своя строка\r\n"
                                  "#1=Бытие,Быт\r\n#2=Исход,Исх\r\n<1>1\r\n1\tВ начале «сотворил» Бог — небо.\r\n"
                                  "2\tЗемля же была безвидна\r\n<1>2\r\nТак совершены небо и земля.\r\n<2>1\r\n"
                                  "1\tВот имена\r\n"));
    EXPECT_EQ(ReadVersionTitle(out), W1251("Учебный перевод"));
    EXPECT_TRUE(Contains(run.out, "Title:     Учебный перевод")) << run.out;
    EXPECT_TRUE(Contains(run.out, "Books:     2")) << run.out;
    EXPECT_TRUE(Contains(run.out, "Chapters:  3")) << run.out;
    // Three numbered verses and the unnumbered one.
    EXPECT_TRUE(Contains(run.out, "Verses:    4")) << run.out;
    EXPECT_TRUE(Contains(run.out, "Replaced characters: 1")) << run.out;  // the stress mark
    EXPECT_TRUE(Contains(run.out, "Read back:")) << run.out;
    EXPECT_EQ(DetectFileEncoding(out), TextEncoding::Windows1251);

    // In place: the file given is replaced by its conversion.
    const ToolRun again = Import(source, {"--from-text", utf8.string(), utf8.string()});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(ReadAll(utf8), ReadAll(out));
    EXPECT_EQ(source.reads, 0);
}

TEST(ImportFromText, RefusesWhatIsNoUtf8VersionFileAndKeepsTheTarget) {
    // Each case pairs a broken input with a piece of the message it must cause. The Windows-1251
    // text fails at once because its Cyrillic title is not valid UTF-8; the bad marker stands on
    // the fifth line, and the message has to say so.
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"Windows-1251 already", W1251("#TITLE=Синодальный,\r\n#1=Бытие,Быт\r\n<1>1\r\n1\tx\r\n"),
         "not UTF-8 text (line 1)"},
        {"no book line", "#TITLE=Title,\n<1>1\n1\tx\n", "names no book"},
        {"no chapter marker", "#TITLE=Title,\n#1=Бытие,Быт\nтекст\n", "no chapter marker"},
        {"a bad marker", "#TITLE=T,\n#1=Бытие,Быт\n<1>1\n1\tx\n<один>2\n", "line 5"},
        {"a bad font size", "#TITLE=T,\n#Font=Arial,12pt\n#1=Бытие,Быт\n<1>1\n1\tx\n", "12pt"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        FakeSource source(SmallModule());
        const auto in = dir.Write("in.txn", c.bytes);
        const auto out = dir.Write("out.txn", "the old version");
        const ToolRun run = Import(source, {"--from-text", in.string(), out.string()});
        EXPECT_EQ(run.code, 2) << c.what;
        EXPECT_TRUE(Contains(run.err, c.says)) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(ReadAll(out), "the old version") << c.what;
        // The input and the old output are the two entries; a third would be a leftover temporary
        // file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << c.what;
    }

    TempDir dir;
    FakeSource source(SmallModule());
    const auto in = dir.Write("in.txn", kUtf8Version);
    // In turn: no output name, a --title that cannot be combined with --from-text, and an input
    // file that does not exist.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--from-text", in.string()},
          {"--from-text", in.string(), "out.txn", "--title", "T"},
          {"--from-text", (dir.path() / "missing.txn").string(), (dir.path() / "o.txn").string()}}) {
        const ToolRun run = Import(source, args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.err.starts_with("oramiq-import: ")) << run.err;
    }
    const ChunkWriter full = [](std::FILE*, std::string_view) {
        errno = ENOSPC;
        return false;
    };
    const auto out = dir.Write("full.txn", "the old version");
    // The conversion must keep the old file on a failed write just as the module import does.
    EXPECT_EQ(Import(source, {"--from-text", in.string(), out.string()}, {full}).code, 2);
    EXPECT_EQ(ReadAll(out), "the old version");
}

}  // namespace
}  // namespace oramiq
