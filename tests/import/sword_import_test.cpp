// oramiq-import against the World English Bible module from Debian
// (sword-text-web, module engWEB2015eb).  The module is read once through
// SWORD and imported with Russian and with English names; the tests then
// check the files with the program's own readers and the verses against the
// module's own plain text, taken here independently through SWORD.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include "engine/numbering/version_numbering.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/references/citation_reader.h"
#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "import/import_tool.h"
#include "import/sword_source.h"
#include "support/opened_version.h"
#include "support/temp_dir.h"
#include "texts/book_table.h"
#include "texts/line_reader.h"
#include "texts/version_header.h"
#include "texts/windows1251.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;

constexpr const char* kModule = "engWEB2015eb";

// The module's text read once, kept for further imports.
class CachedSource : public BibleSource {
public:
    explicit CachedSource(ModuleText text) : text_(std::move(text)) {}
    std::vector<ModuleInfo> ListBibles() override { return {text_.Info}; }
    std::optional<ModuleText> ReadBible(std::string_view name) override {
        if (name != text_.Info.Name) return std::nullopt;
        return text_;
    }
    std::string LibraryVersion() const override { return "cached"; }
    const ModuleText& Text() const { return text_; }

private:
    ModuleText text_;
};

struct Imported {
    TempDir dir;
    std::unique_ptr<CachedSource> source;
    std::filesystem::path ru, en;
    std::string ruReport, enReport;
    std::map<std::string, int> bookNumber;  // OSIS id -> book number in the files
};

const Imported* Shared() {
    static const std::unique_ptr<Imported> shared = [] {
        std::unique_ptr<Imported> s;
        const auto sword = MakeSwordSource();
        std::optional<ModuleText> text = sword->ReadBible(kModule);
        if (!text) return s;
        s = std::make_unique<Imported>();
        s->source = std::make_unique<CachedSource>(std::move(*text));
        for (std::size_t i = 0; i < s->source->Text().Books.size(); ++i)
            s->bookNumber[s->source->Text().Books[i].Book.Osis] = static_cast<int>(i) + 1;
        s->ru = s->dir.path() / "web-ru.txn";
        s->en = s->dir.path() / "web-en.txn";
        for (const auto& [file, names, report] :
             {std::tuple{s->ru, "ru", &s->ruReport}, std::tuple{s->en, "en", &s->enReport}}) {
            std::ostringstream out, err;
            const std::vector<std::string> args = {kModule, file.string(), "--names", names};
            if (RunImport(args, out, err, *s->source) != 0) ADD_FAILURE() << err.str();
            *report = out.str();
        }
        return s;
    }();
    return shared.get();
}

#define REQUIRE_MODULE()            \
    const Imported* web = Shared(); \
    if (web == nullptr) GTEST_SKIP() << "the SWORD module " << kModule << " is not installed (sword-text-web)"

// The module's own plain text, through SWORD with the options the tool uses.
class ModulePlainText {
public:
    ModulePlainText() : manager_(new sword::MarkupFilterMgr(sword::FMT_PLAIN)) {
        for (const char* option : {"Footnotes", "Cross-references", "Strong's Numbers", "Morphological Tags",
                                   "Headings", "Words of Christ in Red"})
            manager_.setGlobalOption(option, "Off");
        module_ = manager_.getModule(kModule);
    }

    std::string Verse(const std::string& reference) {
        module_->setKey(reference.c_str());
        return module_->renderText().c_str();
    }

    std::string Raw(const std::string& reference) {
        module_->setKey(reference.c_str());
        return module_->getRawEntry();
    }

    int VerseMax(const std::string& osis, int chapter) {
        const auto* system = sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
            static_cast<sword::VerseKey*>(module_->getKey())->getVersificationSystem());
        const auto* book = system->getBook(system->getBookNumberByOSISName(osis.c_str()) - 1);
        return book->getVerseMax(chapter);
    }

    int ChapterMax(const std::string& osis) {
        const auto* system = sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
            static_cast<sword::VerseKey*>(module_->getKey())->getVersificationSystem());
        return system->getBook(system->getBookNumberByOSISName(osis.c_str()) - 1)->getChapterMax();
    }

private:
    sword::SWMgr manager_;
    sword::SWModule* module_ = nullptr;
};

std::string Collapse(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The verses of a chapter as the program reads them, numbers checked.
std::vector<std::string> ChapterText(const std::filesystem::path& file, int book, int chapter) {
    std::vector<std::string> verses;
    for (const std::string& line : ReadChapter(file, book, chapter)) {
        const std::string number = std::to_string(verses.size() + 1) + "\t";
        EXPECT_TRUE(line.starts_with(number)) << line;
        verses.push_back(Windows1251ToUtf8(std::string_view(line).substr(number.size())));
    }
    return verses;
}

TEST(SwordImport, TheWholeModuleWithItsDeuterocanon) {
    REQUIRE_MODULE();
    // The Debian module is the World English Bible with the deuterocanon: the
    // 66 books of the Protestant canon and 14 more in the NRSVA order (the
    // versification's Prayer of Azariah, Susanna and Bel are empty in it).
    BookTable books;
    LoadBookTable(books, web->en);
    ASSERT_EQ(books.BookCount(), 80);
    EXPECT_EQ(ReadVersionTitle(web->en), "World English Bible with Deuterocanon");
    const char* canon[] = {"Gen", "Exod", "Ps", "Mal", "Matt", "John", "Rom", "Jude", "Rev"};
    for (const char* osis : canon) EXPECT_TRUE(web->bookNumber.contains(osis)) << osis;
    const std::vector<std::pair<int, const char*>> names = {
        {1, "Genesis"},  {39, "Malachi"}, {40, "Tobit"},         {42, "Esther (Greek)"}, {53, "4 Maccabees"},
        {54, "Matthew"}, {57, "John"},    {60, "1 Corinthians"}, {79, "Jude"},           {80, "Revelation"}};
    for (const auto& [n, name] : names) EXPECT_EQ(books.Entry(n).Name, name);
    EXPECT_EQ(web->bookNumber.size(), 80u);
    for (const char* absent : {"PrAzar", "Sus", "Bel"}) EXPECT_FALSE(web->bookNumber.contains(absent));

    for (const char* part :
         {"Books:     80 (names: en)", "Chapters:  1,394", "Verses:    37,617", "Replaced characters: 0"})
        EXPECT_NE(web->enReport.find(part), std::string::npos) << part << "\n" << web->enReport;
}

TEST(SwordImport, EveryVerseSlotOfTheVersificationHasItsLine) {
    REQUIRE_MODULE();
    ModulePlainText sword;
    // Verse lines per chapter as a reader of the file sees them.
    std::map<std::pair<int, int>, int> verses;
    LineReader reader(web->ru);
    std::string_view line;
    std::pair<int, int> chapter{0, 0};
    bool body = false;
    while (reader.Next(line)) {
        if (!body && line.starts_with("#")) continue;
        body = true;
        ASSERT_FALSE(line.empty()) << "an empty line after " << chapter.first << ">" << chapter.second;
        if (line[0] == '<') {
            const std::size_t gt = line.find('>');
            chapter = {std::stoi(std::string(line.substr(1, gt - 1))), std::stoi(std::string(line.substr(gt + 1)))};
            continue;
        }
        const int v = ++verses[chapter];
        ASSERT_TRUE(line.starts_with(std::to_string(v) + "\t")) << std::string(line.substr(0, 40));
    }
    std::size_t chapters = 0;
    for (const auto& [osis, n] : web->bookNumber) {
        for (int c = 1; c <= sword.ChapterMax(osis); ++c, ++chapters)
            EXPECT_EQ(verses[std::pair(n, c)], sword.VerseMax(osis, c)) << osis << " " << c;
    }
    EXPECT_EQ(verses.size(), chapters);
}

TEST(SwordImport, VersesAreTheModulesPlainText) {
    REQUIRE_MODULE();
    ModulePlainText sword;
    // Chapters with notes mid-sentence (Gen 1, Matt 1, 2Macc 7), verses the
    // versification has and the module leaves empty (Luke 17:36, Rom
    // 16:25-27 with only a note, 3John 1:15), poetry with psalm titles and
    // acrostic headings (Ps 3, Ps 119) and the Bible's last verse (Rev 22).
    const std::pair<const char*, int> chapters[] = {{"Gen", 1},  {"Ps", 3},    {"Ps", 119},  {"Matt", 1}, {"Luke", 17},
                                                    {"Rom", 16}, {"3John", 1}, {"2Macc", 7}, {"Rev", 22}};
    int glued = 0;
    for (const auto& [osis, chapter] : chapters) {
        const int book = web->bookNumber.at(osis);
        const std::vector<std::string> verses = ChapterText(web->en, book, chapter);
        ASSERT_EQ(static_cast<int>(verses.size()), sword.VerseMax(osis, chapter)) << osis << " " << chapter;
        for (std::size_t v = 0; v < verses.size(); ++v) {
            const std::string ref = std::string(osis) + " " + std::to_string(chapter) + ":" + std::to_string(v + 1);
            if (ref == "Rev 22:21") continue;  // the module appends its glossary here: below
            const std::string expected = Collapse(sword.Verse(ref));
            const std::string& imported = verses[v];
            EXPECT_EQ(imported, Collapse(imported)) << ref;  // collapsed and trimmed
            if (imported == expected) continue;
            // Where a note stood, SWORD glues the words around it together
            // ("Godcreated"); the import keeps them apart.
            EXPECT_NE(sword.Raw(ref).find("<note"), std::string::npos) << ref << "\n" << imported << "\n" << expected;
            EXPECT_EQ(WithoutBlanks(imported), WithoutBlanks(expected)) << ref;
            ++glued;
        }
    }
    EXPECT_GT(glued, 3);
}

TEST(SwordImport, VersesCheckedByHand) {
    REQUIRE_MODULE();
    const struct {
        const char* osis;
        int chapter, verse;
        const char* reference;  // canonical, with the Russian abbreviations
        const char* text;
    } cases[] = {
        {"Gen", 1, 1, "Быт 1:1", "In the beginning, God created the heavens and the earth."},
        {"Matt", 1, 1, "Мф 1:1", "The book of the genealogy of Jesus Christ, the son of David, the son of Abraham."},
        {"2Macc", 7, 6, "2Мак 7:6",
         "“The Lord God sees, and in truth is entreated for us, as Moses declared in his song, which witnesses "
         "against the people to their faces, saying, ‘And he will have compassion on his servants.’”"},
        {"Ps", 3, 1, "Пс 3:1", "Yahweh, how my adversaries have increased! Many are those who rise up against me."},
        {"Isa", 1, 1, "Иса 1:1",
         "The vision of Isaiah the son of Amoz, which he saw concerning Judah and Jerusalem, in the days of Uzziah, "
         "Jotham, Ahaz, and Hezekiah, kings of Judah."},
        // Verses the module leaves empty: stored as their number alone, shown
        // with a dash, and where the numberings tell where their text went, a
        // line pointing there (Romans 16:25-27 close Romans 14 in this text).
        {"Luke", 17, 36, "Лк 17:36", "—"},
        {"Rom", 16, 25, "Рим 16:25", "—\n\tсм. Рим 14:23"},
        {"3John", 1, 15, "3Ин 1:15", "—"},
        {"Jude", 1, 25, "Иуды 1:25",
         "to God our Savior, who alone is wise, be glory and majesty, dominion and power, both now and forever. Amen."},
        {"Rev", 22, 21, "Откр 22:21", "The grace of the Lord Jesus Christ be with all the saints. Amen."},
    };
    for (const auto& c : cases) {
        const int book = web->bookNumber.at(c.osis);
        const PassageLookup found = testing::LookupPassageInFile(web->ru, book, c.chapter, c.verse, c.verse);
        ASSERT_TRUE(found.Found) << c.reference;
        EXPECT_EQ(found.CanonicalRef, W1251(c.reference));
        std::string shown;
        for (const std::string& line : found.Lines) shown += (shown.empty() ? "" : "\n") + Windows1251ToUtf8(line);
        EXPECT_EQ(shown, std::to_string(c.verse) + "\t" + c.text) << c.reference;
        if (std::string_view(c.text).starts_with("—")) {
            EXPECT_EQ(ReadChapter(web->ru, book, c.chapter)[static_cast<std::size_t>(c.verse - 1)],
                      std::to_string(c.verse) + "\t")
                << c.reference;
        }
    }
    // The last verse is the last line of its chapter and of the file.
    EXPECT_EQ(ReadChapter(web->ru, 80, 22).size(), 21u);
    EXPECT_TRUE(ReadAll(web->ru).ends_with("21\tThe grace of the Lord Jesus Christ be with all the saints. Amen.\r\n"));
}

TEST(SwordImport, EveryBooksReferenceResolvesBack) {
    REQUIRE_MODULE();
    for (const auto& file : {web->ru, web->en}) {
        BookTable books;
        LoadBookTable(books, file);
        ASSERT_EQ(books.BookCount(), 80);
        for (int n = 1; n <= books.BookCount(); ++n) {
            const std::string reference = CanonicalReference(BookAbbrev(books, n), 1, 1, 1);
            EXPECT_EQ(FindBook(books, SplitReference(reference).BookText), n) << Windows1251ToUtf8(reference);
        }
    }
    // Исаия is "Иса" in the table: "Ис" begins Исход.  Иуды's "Иуд" begins
    // Иудифь, which this module holds: the check lengthened it.
    EXPECT_NE(web->ruReport.find("79 Иуды: Иуд -> Иуды"), std::string::npos) << web->ruReport;
}

// The numbering found from the imported file's chapters and verses is the
// versification the module declares, under either set of book names.
TEST(SwordImport, BooksNamedFromSwordsLocaleOfALanguage) {
    REQUIRE_MODULE();
    // The World English Bible named in Spanish from libsword-common's locale,
    // as a Spanish module is named by its own language.
    const std::filesystem::path file = web->dir.path() / "web-es.txn";
    std::ostringstream out, err;
    const std::vector<std::string> args = {kModule, file.string(), "--names", "module", "--locale", "es"};
    const int code = RunImport(args, out, err, *web->source);
    if (code == 2 && err.str().find("no locale") != std::string::npos)
        GTEST_SKIP() << "SWORD's Spanish locale is not installed (libsword-common)";
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_NE(out.str().find("(names: module, Spanish"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("of them in the book names:"), std::string::npos) << out.str();
    BookTable books;
    LoadBookTable(books, file);
    const int john = web->bookNumber.at("John"), genesis = web->bookNumber.at("Gen");
    EXPECT_EQ(books.Entry(john).Name, "Juan");
    EXPECT_EQ(books.Entry(genesis).Name, "Genesis");  // Génesis, its é transliterated
    for (int n = 1; n <= books.BookCount(); ++n) EXPECT_TRUE(ReferenceResolvesBack(books, n)) << n;
    const VersionContents contents = ReadVersionContents(file);
    const CitationReader reader(books, contents);
    const std::vector<CitedPassage> passages = reader.Read("Juan 3:16; 1 Juan 4:8");
    ASSERT_EQ(passages.size(), 2u);
    EXPECT_EQ(passages[0], (CitedPassage{john, 3, 16, 3, 16}));
    EXPECT_EQ(passages[1].Book, web->bookNumber.at("1John"));
}

TEST(SwordImport, TheImportedTextFollowsTheModulesVersification) {
    REQUIRE_MODULE();
    sword::SWMgr manager;
    sword::SWModule* module = manager.getModule(kModule);
    ASSERT_NE(module, nullptr);
    const std::string declared = static_cast<sword::VerseKey*>(module->getKey())->getVersificationSystem();
    for (const auto& file : {web->ru, web->en}) {
        const NumberingFit fit = ReadVersionNumbering(file);
        ASSERT_NE(fit.System, nullptr) << file;
        EXPECT_EQ(fit.System->Name(), declared) << file;
        EXPECT_EQ(fit.DifferingChapters, 0) << file;
    }
}

TEST(SwordImport, AFullDiskKeepsTheOldFileAndLeavesNothingElse) {
    REQUIRE_MODULE();
    TempDir dir;
    const auto file = dir.Write("web.txn", "the old version");
    const ChunkWriter fullAfterOneMegabyte = [written = std::make_shared<std::size_t>(0)](std::FILE* f,
                                                                                          std::string_view chunk) {
        if (*written + chunk.size() > (1u << 20)) {
            errno = ENOSPC;
            return false;
        }
        *written += chunk.size();
        return std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
    };
    std::ostringstream out, err;
    const std::vector<std::string> args = {kModule, file.string()};
    EXPECT_EQ(RunImport(args, out, err, *web->source, {fullAfterOneMegabyte}), 2);
    EXPECT_NE(err.str().find(std::strerror(ENOSPC)), std::string::npos) << err.str();
    EXPECT_EQ(ReadAll(file), "the old version");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

#ifndef _WIN32
struct ExeRun {
    int code;
    std::string out, err;
};

ExeRun RunExe(const std::filesystem::path& cwd, const std::string& args) {
    const auto out = cwd / ".out", err = cwd / ".err";
    const std::string command = "cd '" + cwd.string() + "' && '" + ORAMIQ_IMPORT_EXE + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ExeRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

TEST(SwordImport, TheCommandLine) {
    REQUIRE_MODULE();
    TempDir dir;
    ExeRun run = RunExe(dir.path(), "--list");
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("engWEB2015eb\tWorld English Bible with Deuterocanon\ten\n"), std::string::npos) << run.out;

    run = RunExe(dir.path(), "NoSuchModule");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("oramiq-import --list"), std::string::npos) << run.err;

    run = RunExe(dir.path(), "engWEB2015eb missing/web.txn");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // The whole import, to MODULE.txn in the current directory: the same
    // bytes as the import above.
    run = RunExe(dir.path(), "engWEB2015eb");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadAll(dir.path() / "engWEB2015eb.txn"), ReadAll(web->ru));
    EXPECT_NE(run.out.find("Imported engWEB2015eb to engWEB2015eb.txn"), std::string::npos) << run.out;
}
#endif

}  // namespace
}  // namespace oramiq
