#include "engine/passages/lookup.h"

#include <gtest/gtest.h>

#include "app/lookup_row.h"
#include "engine/versions/open_version.h"
#include "support/temp_dir.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;
using Kind = LookupAnswer::Kind;

constexpr const char* kVersion =
    "#TITLE=Учебный перевод,\n"
    "#1=Бытие,Быт\n"
    "#2=Исход,Исх\n"
    "<1>1\n1\tБ1.\n2\tБ2.\n3\tБ3.\n"
    "<1>2\n1\tБ2:1.\n2\tБ2:2.\n"
    "<2>1\n1\tИ1.\n2\tИ2.\n";

class LookUpAnswers : public ::testing::Test {
protected:
    LookUpAnswers() : version(OpenVersion::Open(dir.WriteVersion("v.txn", kVersion))) {}

    // As the window asks: the row the reference field's reading left.
    LookupAnswer InWindow(const char* text) {
        const std::string ref = W1251(text);
        LookupRow row;
        row.Take(ParseReference(ref, version->Books()), version->Books());
        return LookUp(*version, {ref, row.Passage(version->Books()), dir.path()});
    }
    // As the command line asks: no row, no reserved words.
    LookupAnswer OnCommandLine(const char* text) {
        const std::string ref = W1251(text);
        return LookUp(*version, {ref, std::nullopt, std::nullopt});
    }

    TempDir dir;
    std::shared_ptr<const OpenVersion> version;
};

TEST_F(LookUpAnswers, ReservedWordsInTheWindowOnly) {
    dir.Write("Help.pvr", "{\\rtf1 help}");
    EXPECT_EQ(InWindow("ver").What, Kind::SystemReport);
    const LookupAnswer help = InWindow("HeLp");
    EXPECT_EQ(help.What, Kind::Document);
    EXPECT_EQ(help.Document, dir.path() / "Help.pvr");
    // A word without its document is a reference that names no book.
    EXPECT_EQ(InWindow("about").What, Kind::Message);
    EXPECT_EQ(Windows1251ToUtf8(InWindow("about").Message), "(книга не выбрана) 1:1 не существует!");
    EXPECT_EQ(OnCommandLine("ver").What, Kind::Message);
    EXPECT_EQ(OnCommandLine("help").What, Kind::Message);
}

// The program carries its documents built in: a missing file shows the
// built-in copy, a file beside the program overrides it.
TEST_F(LookUpAnswers, ADocumentBesideTheProgramElseTheBuiltInCopy) {
    const auto builtIn = [](const std::string& name) { return name == "Help.pvr" || name == "Logo.pvr"; };
    const auto ask = [&](const char* word) {
        LookupRequest request{word, std::nullopt, dir.path()};
        request.BuiltInDocument = builtIn;
        return LookUp(*version, request);
    };
    const LookupAnswer help = ask("help");
    EXPECT_EQ(help.What, Kind::Document);
    EXPECT_TRUE(help.DocumentBuiltIn);
    EXPECT_EQ(help.Document, "Help.pvr");
    EXPECT_EQ(ask("about").What, Kind::Message);  // nothing built in under that name

    dir.Write("Help.pvr", "{\\rtf1 help}");
    const LookupAnswer file = ask("HELP");
    EXPECT_EQ(file.What, Kind::Document);
    EXPECT_FALSE(file.DocumentBuiltIn);
    EXPECT_EQ(file.Document, dir.path() / "Help.pvr");

    EXPECT_EQ(FindDocument(ReservedWord::Logo, dir.path(), "", builtIn)->Document, "Logo.pvr");
    EXPECT_FALSE(FindDocument(ReservedWord::Logo, dir.path(), "", nullptr));
    EXPECT_FALSE(FindDocument(ReservedWord::Ver, dir.path(), "", builtIn));
}

// A document in the window's language where its place holds one: beside the
// program when the document is there, else built in; the program's own
// otherwise.  A translation beside the program does not stand in for a
// missing document there.
TEST_F(LookUpAnswers, TheDocumentInTheLanguageFromWhereTheDocumentIs) {
    const auto builtIn = [](const std::string& name) {
        return name == "Help.pvr" || name == "Help.en.pvr" || name == "About.pvr";
    };
    const auto find = [&](ReservedWord word, std::string_view language) {
        const std::optional<DocumentPlace> place = FindDocument(word, dir.path(), language, builtIn);
        return place ? std::pair{place->Document, place->BuiltIn} : std::pair{std::filesystem::path(), false};
    };
    using Place = std::pair<std::filesystem::path, bool>;
    EXPECT_EQ(find(ReservedWord::Help, "en"), Place("Help.en.pvr", true));
    EXPECT_EQ(find(ReservedWord::Help, "ru"), Place("Help.pvr", true));
    EXPECT_EQ(find(ReservedWord::Help, ""), Place("Help.pvr", true));
    EXPECT_EQ(find(ReservedWord::About, "en"), Place("About.pvr", true)) << "no English one: the Russian one";
    EXPECT_EQ(find(ReservedWord::Help, "de"), Place("Help.pvr", true));

    dir.Write("About.en.pvr", "{\\rtf1 }");
    EXPECT_EQ(find(ReservedWord::About, "en"), Place("About.pvr", true));
    const std::filesystem::path help = dir.Write("Help.pvr", "{\\rtf1 }");
    EXPECT_EQ(find(ReservedWord::Help, "en"), Place(help, false)) << "the file beside, not the built-in English";
    const std::filesystem::path englishHelp = dir.Write("Help.en.pvr", "{\\rtf1 }");
    EXPECT_EQ(find(ReservedWord::Help, "en"), Place(englishHelp, false));
    EXPECT_EQ(find(ReservedWord::Help, "ru"), Place(help, false));

    LookupRequest request{"help", std::nullopt, dir.path()};
    request.DocumentLanguage = "en";
    EXPECT_EQ(LookUp(*version, request).Document, englishHelp);
}

// What F2 and the command line look up: text that names a book, a reserved
// word or a citation; not text that would only say a verse under no book
// does not exist.
TEST_F(LookUpAnswers, WhetherATextAsksForAPassage) {
    struct Case {
        const char* text;
        bool asks;
    };
    for (const Case& c : {Case{"hello world", false}, Case{"hello", false}, Case{"", false}, Case{"3:16", false},
                          Case{"Рим 8:28", false},  // no such book in this version
                          Case{"Быт", true}, Case{"Исх 1:1", true}, Case{"Быт 9:9", true}, Case{"ver", true},
                          Case{"Help", true}, Case{"как сказано (Быт. 1:3)", true}}) {
        EXPECT_EQ(AsksForAPassage(*version, W1251(c.text)), c.asks) << c.text;
        // Where it asks for nothing, the look-up would only report a place
        // under no book.
        if (!c.asks) {
            const LookupAnswer answer = InWindow(c.text);
            EXPECT_EQ(answer.What, Kind::Message) << c.text;
            EXPECT_EQ(Windows1251ToUtf8(answer.Message).rfind("(книга не выбрана)", 0), 0u) << c.text;
        }
    }
}

TEST_F(LookUpAnswers, AReservedWordNeedsNoVersion) {
    dir.Write("Help.pvr", "{\\rtf1 help}");
    // The version's file went away: the help and the report still show.
    const auto gone = []() -> std::shared_ptr<const OpenVersion> { throw IoError("gone"); };
    EXPECT_EQ(LookUp(gone, {"help", std::nullopt, dir.path()}).What, Kind::Document);
    EXPECT_EQ(LookUp(gone, {"VER", std::nullopt, dir.path()}).What, Kind::SystemReport);
    EXPECT_THROW(LookUp(gone, {"about", std::nullopt, dir.path()}), IoError);
    const auto held = [this] { return version; };
    EXPECT_EQ(LookUp(held, {W1251("Быт 1:1"), std::nullopt, dir.path()}).What, Kind::Passage);
}

TEST_F(LookUpAnswers, OnePassageOfTheNotation) {
    struct Case {
        const char* text;
        const char* reference;  // "" for the message
        std::size_t lines;
        int verse2;  // the row's last verse afterwards
    };
    const Case cases[] = {
        {"Быт 1:2", "Быт 1:2", 1, 2},
        {"Быт1:2-99", "Быт 1:2-3", 2, 3},  // lowered to the chapter's end
        {"Исх 1:1–2", "Исх 1:1-2", 2, 2},  // an en dash is a range dash
        {"Быт 1:4", "", 0, 4},
        {"Быт 3:1", "", 0, 1},
    };
    for (const Case& c : cases) {
        const LookupAnswer a = InWindow(c.text);
        if (*c.reference == 0) {
            EXPECT_EQ(a.What, Kind::Message) << c.text;
            EXPECT_TRUE(a.Lines().empty()) << c.text;
            continue;
        }
        EXPECT_EQ(a.What, Kind::Passage) << c.text;
        EXPECT_EQ(Windows1251ToUtf8(a.Reference), c.reference) << c.text;
        EXPECT_EQ(a.Lines().size(), c.lines) << c.text;
        EXPECT_EQ(a.Selected.Verse2, c.verse2) << c.text;
    }
}

TEST_F(LookUpAnswers, TheCommandLineAsksForAWholeChapterWithoutVerses) {
    const LookupAnswer a = OnCommandLine("Быт 1");
    ASSERT_EQ(a.What, Kind::Passage);
    EXPECT_EQ(Windows1251ToUtf8(a.Reference), "Быт 1:1-3");
    EXPECT_EQ(a.Lines().size(), 3u);
}

TEST_F(LookUpAnswers, CitationsAsTextsWriteThem) {
    const LookupAnswer a = InWindow("см. Быт. 1:3; 2:1-2 и Исх 1:2");
    ASSERT_EQ(a.What, Kind::Passages);
    EXPECT_EQ(Windows1251ToUtf8(a.Reference), "Быт 1:3; 2:1-2; Исх 1:2");
    EXPECT_EQ(a.Shown.size(), 3u);
    // The pane shows each passage under its reference.
    EXPECT_EQ(a.Lines().front().Text, W1251("Быт 1:3"));
    EXPECT_TRUE(a.Lines().front().Heading);
    EXPECT_EQ(a.Lines().size(), 3u + 4u);
    // The row shows the first passage.
    EXPECT_EQ(a.Selected, (CitedPassage{1, 1, 3, 1, 3}));
    // A range across chapters: the row shows its first chapter to its end.
    const LookupAnswer across = InWindow("Быт. 1:2-2:1");
    ASSERT_EQ(across.What, Kind::Passages);
    EXPECT_EQ(across.Selected, (CitedPassage{1, 1, 2, 1, 3}));
}

TEST_F(LookUpAnswers, PastedTextGivesItsCitationsOrNothing) {
    EXPECT_EQ(PastedReference(*version, W1251("Как сказано (Быт. 1:1), ...")), W1251("Быт 1:1"));
    EXPECT_EQ(PastedReference(*version, W1251("Быт 1:1")), W1251("Быт 1:1"));
    EXPECT_FALSE(PastedReference(*version, W1251("просто текст")).has_value());
    EXPECT_EQ(CitedPassages(*version, W1251("Исх 1:2")).size(), 1u);
}

}  // namespace
}  // namespace oramiq
