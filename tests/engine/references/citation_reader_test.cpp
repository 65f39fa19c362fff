// The citation reader: citations as Russian and English texts write them,
// found in running text and taken as passages of the version; and over the
// whole Synodal text where it is at hand.
#include "engine/references/citation_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/numbering/numbering.h"
#include "engine/references/book_names.h"
#include "engine/references/reference.h"
#include "engine/versions/version_contents.h"
#include "support/citation_version.h"
#include "support/temp_dir.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::CitationBookTable;
using testing::CitationContents;

// Reads a UTF-8 text and joins the canonical references of its passages with a bar, in the order
// the reader returns them; no passage gives the empty string. One comparison thus checks how many
// passages were found, their order and their extent: "1Кор. 8:1, 10; 10:23" must give exactly
// "1Кор 8:1|1Кор 8:10|1Кор 10:23".
std::string Refs(const CitationReader& reader, std::string_view utf8) {
    std::string out;
    for (const CitedPassage& p : reader.Read(W1251(utf8))) {
        if (!out.empty()) out += '|';
        // The name is written from the version's own table, whatever name the text used, so "John
        // 3:16" comes back as "Ин 3:16".
        out += Windows1251ToUtf8(PassageReference(reader.Books(), p));
    }
    return out;
}

// Gives the tests a reader over the fixture version without a numbering system, so chapter numbers
// stay as written: "Ps 23" comes back as psalm 23, not as the Synodal 22. The fixture's chapter
// lengths are partly its own; Matthew 7 ends at verse 40 here and at 29 in the Synodal text.
// Expected range ends below must therefore be taken from CitationContents.
class CitationReaderTest : public ::testing::Test {
protected:
    BookTable books = CitationBookTable();
    VersionContents contents = CitationContents();
    // Members are initialised in the order they are declared, and the reader is built from the two
    // above, so it has to stay after them.
    CitationReader reader{books, contents};
};

struct Case {
    const char* text;
    const char* refs;  // canonical references, '|' between passages
};

// Runs each text on its own, so a book or chapter named in one row cannot carry over to the next.
// The text is printed on failure, as the references alone would not tell which row it was.
void ExpectCases(const CitationReader& reader, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Refs(reader, c.text), c.refs) << c.text;
}

// Longer names must win over shorter ones inside them: "Откровение Иоанна Богослова 21:4" is
// Revelation, although it holds the genitive that names John elsewhere in the table. A name
// followed by a chapter alone gives the whole chapter, so "Послание к Римлянам 8" ends at verse
// 30, the fixture's length. No blank is needed between name and number, as "Ин3:16" shows.
TEST_F(CitationReaderTest, AbbreviationsWithAndWithoutPeriodFullAndGenitiveNames) {
    ExpectCases(reader, {
                            {"Ин 3:16", "Ин 3:16"},
                            {"Ин. 3:16", "Ин 3:16"},
                            {"Ин.3:16", "Ин 3:16"},
                            {"Ин3:16", "Ин 3:16"},
                            {"1 Кор. 13:4-7", "1Кор 13:4-7"},
                            {"1Кор13:4", "1Кор 13:4"},
                            {"Откр. 22:21", "Откр 22:21"},
                            {"Rev. 22:1", "Откр 22:1"},
                            {"Gen. 1:1-3", "Быт 1:1-3"},
                            {"Иоан. 3:16", "Ин 3:16"},
                            {"Мтф. 5:8", "Мф 5:8"},
                            {"Мт 5:8", "Мф 5:8"},
                            {"Апок. 3:20", "Откр 3:20"},
                            {"1 Сол. 5:17", "1Фес 5:17"},
                            {"от Матфея 5:3", "Мф 5:3"},
                            {"Евангелие от Иоанна 3:1", "Ин 3:1"},
                            {"Послание к Римлянам 8", "Рим 8:1-30"},
                            {"в Послании к Ефесянам 2:8", "Еф 2:8"},
                            {"Книга пророка Исаии 53:5", "Ис 53:5"},
                            {"в книге Бытия 1:27", "Быт 1:27"},
                            {"Jn 3:16", "Ин 3:16"},
                            {"John 3:16", "Ин 3:16"},
                            {"Mt 5:3", "Мф 5:3"},
                            {"Matt. 5:3", "Мф 5:3"},
                            {"Ps 23", "Пс 23:1-6"},
                            {"Psalm 23:1", "Пс 23:1"},
                            {"Song of Songs 2:1", "Песн 2:1"},
                            {"Song of Solomon 2:4", "Песн 2:4"},
                            {"Песнь Песней 2:1", "Песн 2:1"},
                            {"Откровение Иоанна Богослова 21:4", "Откр 21:4"},
                        });
}

// The number that belongs to the name may be a digit, a Roman numeral or a word, and other words
// may stand between it and the name, as in "Первое послание святого апостола Павла к Коринфянам".
// Roman numerals serve as chapters too, even when a blank splits them: "X IV , 12" is chapter 14,
// verse 12. A name with no number after it gives no passage.
TEST_F(CitationReaderTest, BookNumbersWithBlanksRomanNumeralsAndWords) {
    ExpectCases(reader, {
                            {"1 Кор 1:10", "1Кор 1:10"},
                            {"I Кор. 13:1", "1Кор 13:1"},
                            {"І Кор. 13:1", "1Кор 13:1"},  // Cyrillic І
                            {"1-е Кор. 13:4", "1Кор 13:4"},
                            {"Первое послание к Коринфянам 13:4", "1Кор 13:4"},
                            {"Первое послание святого апостола Павла к Коринфянам 13:4", "1Кор 13:4"},
                            {"II Tim 3:16", "2Тим 3:16"},
                            {"2 Tim. 3:16-17", "2Тим 3:16-17"},
                            {"Second Timothy 3:16", "2Тим 3:16"},
                            {"1st Corinthians 13", "1Кор 13:1-40"},
                            {"First Corinthians 13:4", "1Кор 13:4"},
                            {"Мф. V, 17", "Мф 5:17"},
                            {"Мф. ХХ, 1", "Мф 20:1"},  // Cyrillic Х as the Roman ten
                            {"(Исх., XX, 12)", "Исх 20:12"},
                            {"Лк. X IV , 12", "Лк 14:12"},
                            {"Первое послание к Коринфянам святого апостола Павла, глава 13", "1Кор 13:1-40"},
                            {"Исх., и сказал", ""},
                        });
}

// A hyphen after a bare chapter makes a range when the numbers rise, so "Иоанна 14-16" runs from
// 14:1 to the end of chapter 16. In "14-6" a range would run backwards, and the 6 is taken as the
// verse. Comma, period and colon all part chapter from verse, with or without a blank after them.
// "ff" and "и сл." extend to the chapter's end, which is verse 36 for John 3.
TEST_F(CitationReaderTest, DashesAndSeparatorsBetweenChapterAndVerse) {
    ExpectCases(reader, {
                            {"Мф. 5:3–12", "Мф 5:3-12"},
                            {"Мф 5:3—12", "Мф 5:3-12"},
                            {"Мф 5:3 - 12", "Мф 5:3-12"},
                            {"Мф 5:3 — 12", "Мф 5:3-12"},
                            {"Ин 3,16", "Ин 3:16"},
                            {"Ин 3, 16", "Ин 3:16"},
                            {"Ин. 3: 16", "Ин 3:16"},
                            {"Числ 21. 1-3", "Чис 21:1-3"},
                            {"Пс 135. 17-20", "Пс 135:17-20"},
                            {"John 3.16", "Ин 3:16"},
                            {"Ин 3:16-99", "Ин 3:16-36"},  // lowered to the end of the chapter
                            {"John 3:16ff", "Ин 3:16-36"},
                            {"Ин 3:16 и сл.", "Ин 3:16-36"},
                            {"Ин 3:16 и след.", "Ин 3:16"},  // the verse alone
                            {"Иоанна 14-6", "Ин 14:6"},      // a hyphen no range reads
                            {"Иоанна 14-16", "Ин 14:1-16:33"},
                            {"Matt 5:3-12a", "Мф 5:3-12"},
                        });
}

// After a comma-style verse range the numbers are ambiguous, and the distance from the chapter
// decides. In "Деян. 2, 1–3, 8" the 3 follows chapter 2 directly, so "3, 8" is read as the chapter
// and verse that end the range. In "Мф. 5, 3–12, 14" chapter 12 is too far from 5, so 12 ends the
// verses and 14 is one more verse. A range end beyond the book is lowered as a whole: "22:5" in
// John becomes 21:40, and its 5 is not kept.
TEST_F(CitationReaderTest, RangesAcrossChaptersAndWholeChapters) {
    ExpectCases(reader, {
                            {"Быт 1:1–2:3", "Быт 1:1-2:3"},
                            {"Втор 2. 26 - 3. 17", "Втор 2:26-3:17"},
                            {"Ин 13–17", "Ин 13:1-17:26"},
                            {"Ин 13-99", "Ин 13:1-21:40"},  // to the book's last chapter
                            {"Ин 3", "Ин 3:1-36"},
                            {"Мф. 5–7", "Мф 5:1-7:40"},
                            {"Ин 20:30-22:5", "Ин 20:30-21:40"},
                            {"Деян. 2, 1–3, 8", "Деян 2:1-3:8"},  // comma style
                            {"Деян. 2, 1–3. 8", "Деян 2:1-3|Деян 2:8"},
                            {"Мф. 5, 3–12, 14", "Мф 5:3-12|Мф 5:14"},  // too far for the next chapter
                        });
}

// What a later number means depends on what stands before it. After a verse, a number behind a
// comma is another verse of that chapter; after a whole chapter, as in "Пс 22; 23", it is another
// chapter. The reader must also look ahead for a numbered book: in "Рим 5:9, 1 Кор 1:2" the 1
// belongs to the name after it, and taking it as a verse would add a false Рим 5:1. Lead words
// such as "ср." and "см." do not break a list, and the book still carries over them.
TEST_F(CitationReaderTest, ListsKeepTheBookAndChapter) {
    ExpectCases(reader,
                {
                    {"1Кор. 8:1, 10; 10:23", "1Кор 8:1|1Кор 8:10|1Кор 10:23"},
                    {"Рим. 5:9; Еф. 1:7; Кол. 1:14", "Рим 5:9|Еф 1:7|Кол 1:14"},
                    {"Ps 33:6, 9", "Пс 33:6|Пс 33:9"},
                    {"Ps 23, 91", "Пс 23:1-6|Пс 91:1-20"},  // English: a comma parts psalms
                    {"Мф 5:3-10, 11-12", "Мф 5:3-10|Мф 5:11-12"},
                    {"Пс 22; 23", "Пс 22:1-32|Пс 23:1-6"},
                    {"Ин 3:16, 1 Ин 4:8", "Ин 3:16"},  // the fixture has no 1 Иоанна: the list ends at its book number
                    {"Рим 5:9, 1 Кор 1:2", "Рим 5:9|1Кор 1:2"},
                    {"Ин 3:1 Ин 3:2", "Ин 3:1|Ин 3:2"},
                    {"Мф 5:3; ср.: 5:10", "Мф 5:3|Мф 5:10"},
                    {"(Ин 3:16; ср. 1:1; см. Рим 8:28)", "Ин 3:16|Ин 1:1|Рим 8:28"},
                    {"Мф 5:3; ср. это", "Мф 5:3"},
                    {"Рим. 3, 23 и 6, 23", "Рим 3:23|Рим 6:23"},
                    {"Еф. 2, 8 и 9, и это", "Еф 2:8|Еф 2:9"},
                    {"Jno. 1:1, 14; 3:16", "Ин 1:1|Ин 1:14|Ин 3:16"},
                    {"Мф 5:3 (6:1)", "Мф 5:3|Мф 6:1"},  // a bracket that gives no other numbering
                    {"Мф 5:3 (5:10)", "Мф 5:3|Мф 5:10"},
                    {"JN. 1:1; JN. 3:16", "Ин 1:1|Ин 3:16"},
                });
}

// Two books of the fixture share the abbreviation "Иуд", and the numbers choose between them.
// Where a single number is a verse, the chapter is filled in as 1, so "Флм 6" becomes "Флм 1:6"
// and a range such as "Иуд 3-5" stays inside that chapter.
TEST_F(CitationReaderTest, BooksOfOneChapterAndSharedAbbreviations) {
    ExpectCases(reader, {
                            {"Иуд 3", "Иуда 1:3"},  // Иуда, where the single number is the verse; written by its name
                            {"Jude 3", "Иуда 1:3"},
                            {"Иуд 3-5", "Иуда 1:3-5"},
                            {"Иуд 1:5", "Иуда 1:5"},      // both have it: the book of the canon
                            {"Иуд 10:5", "Иудифь 10:5"},  // only Иудифь has chapter 10
                            {"Флм 6", "Флм 1:6"},
                            {"2 Ин 5", "2Ин 1:5"},
                            {"Ис 6:8", "Ис 6:8"},  // Исаия's own abbreviation, though Исход begins with it
                        });
    // Checks the book numbers themselves, 12 for Иуда and 5 for Иудифь in the fixture's table. The
    // choice made for the first reference must not bind the second, though both are written "Иуд"
    // in one list.
    const auto passages = reader.Read(W1251("Иуд 1:5; Иуд 10:5"));
    ASSERT_EQ(passages.size(), 2u);
    EXPECT_EQ(passages[0].Book, 12);
    EXPECT_EQ(passages[1].Book, 5);
}

// The words for chapter and verse may stand before their number or after it, in either language:
// "глава 3, стихи 22-33" and "3 гл. 16 ст." both work. A second number in brackets after a psalm
// is stepped over, and the verse behind it still belongs to the first number, so "Пс 22 (23):1" is
// 22:1.
TEST_F(CitationReaderTest, PunctuationLeadWordsAndWords) {
    ExpectCases(reader, {
                            {"(Рим. 8:28)", "Рим 8:28"},
                            {"ср.: Ин 3:16.", "Ин 3:16"},
                            {"см. Мф 5:3;", "Мф 5:3"},
                            {"cf. John 3:16", "Ин 3:16"},
                            {"[Lk 2:1-14]", "Лк 2:1-14"},
                            {"«Ин 3:16»", "Ин 3:16"},
                            {"Ин 3, ст. 16", "Ин 3:16"},
                            {"Евангелие от Луки, глава 3, стихи 22-33", "Лк 3:22-33"},
                            {"Евангелие от Иоанна, 3 глава, 16 стих", "Ин 3:16"},
                            {"Иоанна 3 гл. 16 ст.", "Ин 3:16"},
                            {"Мф. гл. 5, ст. 3", "Мф 5:3"},
                            {"Psalm 23, verse 4", "Пс 23:4"},
                            {"Psalm 23, vv. 1-4", "Пс 23:1-4"},
                            {"Пс 22 (23):1", "Пс 22:1"},
                            {"Пс. 22(23)", "Пс 22:1-32"},
                            {"ин 3:16", "Ин 3:16"},  // small letters before chapter:verse
                        });
}

// The numbers may come before the name, after it in brackets, or as words. "4 и 5 главами" gives
// two passages, while "5–7 главах" gives one range. A bracket after a name needs chapter and
// verse, or the word for chapter: "у Луки (глава 6)" counts and "Луки (3)" does not. Chapter words
// with no book beside them give nothing, which keeps "в 1999 и 5 главах" out. Number words are
// added up, so "сто третий" is 103.
TEST_F(CitationReaderTest, ReferencesInsideASentence) {
    ExpectCases(reader, {
                            {"в Послании к Галатам (5:22)", "Гал 5:22"},
                            {"как сказано у Марка (10:45), Сын", "Мк 10:45"},
                            {"Деян.(2:38)", "Деян 2:38"},
                            {"Евангелие от Луки, глава 15, стихи 11–32", "Лк 15:11-32"},
                            {"Евангелие от Луки (глава 6, стихи 20 — 26)", "Лк 6:20-26"},
                            {"у Луки (глава 6)", "Лк 6:1-50"},
                            {"4 и 5 главами книги Исход", "Исх 4:1-30|Исх 5:1-30"},
                            {"в 3, 4 и 5 главах Евангелия от Иоанна", "Ин 3:1-36|Ин 4:1-40|Ин 5:1-40"},
                            {"в 1999 и 5 главах", ""},
                            {"John chapter 3, verse 16", "Ин 3:16"},
                            {"Philemon verses 4 and 5", "Флм 1:4|Флм 1:5"},
                            {"в 3-й главе Евангелия от Иоанна", "Ин 3:1-36"},
                            {"см. главу V Деяний.", "Деян 5:1-40"},
                            {"в 50-м псалме", "Пс 50:1-20"},
                            {"сто третий псалом", "Пс 103:1-20"},
                            {"в первой главе книги Бытия", "Быт 1:1-31"},
                            {"в 5–7 главах Евангелия от Матфея", "Мф 5:1-7:40"},
                            {"в третьей главе Второго послания к Тимофею", "2Тим 3:1-22"},
                            {"the third chapter of John", "Ин 3:1-36"},
                            {"chapter 3 of the Gospel of John", "Ин 3:1-36"},
                            {"в 1-й главе Послания к Филимону", "Флм 1:1-25"},
                            {"в 3-й главе его книги", ""},      // no book named
                            {"в 30-й главе книги Иакова", ""},  // a chapter the book lacks
                            {"третий раз", ""},
                            {"у Марка (10 раз)", ""},  // a bracket after a name holds a verse
                            {"Луки (3)", ""},
                            {"Romans verse 3", ""},  // a verse alone names only a book of one chapter
                        });
}

// The old letter і inside a name is read as its modern counterpart, so "Бытія" finds Genesis. A
// Latin letter that looks like a Cyrillic one is accepted within a Russian name, also in the
// middle of a list: "Pим 8:1" after a comma has to be seen as a name for its 8:1 to be a new
// reference. An underscore or a tilde between name and numbers counts as a blank.
TEST_F(CitationReaderTest, OldSpellingSiglaAndJoiners) {
    ExpectCases(reader, {
                            {"Іоан. 3:16", "Ин 3:16"},
                            {"Іак. 1:5", "Иак 1:5"},
                            {"Бытія 1:1", "Быт 1:1"},
                            {"І Кор. 13:1", "1Кор 13:1"},  // І alone is still the Roman one
                            {"Mф 5:3", "Мф 5:3"},          // a Latin M in a Russian word
                            {"Pим 8:28", "Рим 8:28"},      // a Latin P
                            {"Рuм 8:28", ""},              // u looks like no Cyrillic letter
                            {"Рим 8:28, Pим 8:1", "Рим 8:28|Рим 8:1"},
                            {"Де 2:38", "Деян 2:38"},
                            {"Мк_1.1", "Мк 1:1"},
                            {"Лк~15:3", "Лк 15:3"},
                        });
}

// The number before "зач." has to be stepped over so that the Roman numeral behind it can become
// the chapter: "71 зач., XVI, 9–20" gives 16:9-20. Taking 71 as the chapter would lose the
// citation, since Mark has no such chapter.
TEST_F(CitationReaderTest, LiturgicalNotation) {
    ExpectCases(reader, {
                            {"Мк., 71 зач., XVI, 9–20", "Мк 16:9-20"},
                            {"Лк., 79 зач., XV, 11-32.", "Лк 15:11-32"},
                            {"Ин., 1 зач., I, 1–17", "Ин 1:1-17"},
                            {"Мк., 71 зач.", ""},  // the reading's number is no chapter
                        });
}

// Weak separators count only when the text around them agrees. A bare blank parts chapter from
// verse in "Иер 31 31", and a period adds a verse in "Рим. 12, 1. 2", but the 3 of "Гал. 5, 22. 3
// раза" counts something else and is left out. A question mark with digits close on both sides
// stands for a dash; with a blank after it, it ends the reference. A range may repeat its book, so
// "Мф. 26:36 – Мф. 27:66" is one passage, lowered to 27:40, the fixture's last verse there.
TEST_F(CitationReaderTest, SeparatorsAndJoins) {
    ExpectCases(reader, {
                            {"Иер 31 31", "Иер 31:31"},
                            {"Ps 119 15", "Пс 119:15"},
                            {"(Иер 31 31-34)", "Иер 31:31-34"},
                            {"Иер 31 31 раз", "Иер 31:1-40"},  // a word after it: no verse
                            {"Иер 31 31 32", "Иер 31:1-40"},   // three numbers: not read as one verse
                            {"Рим. 12, 1. 2", "Рим 12:1|Рим 12:2"},
                            {"Гал. 5, 22. 23", "Гал 5:22|Гал 5:23"},
                            {"Гал. 5, 22. 3 раза", "Гал 5:22"},
                            {"Еф. 2, 8 и 9", "Еф 2:8|Еф 2:9"},
                            {"Ин 1:1 и 1:14", "Ин 1:1|Ин 1:14"},
                            {"Matt 5:3 and 5:10", "Мф 5:3|Мф 5:10"},
                            {"Пс 22 и 23", "Пс 22:1-32|Пс 23:1-6"},
                            {"Рим 8:28 и 5 раз", "Рим 8:28"},
                            {"Ин 3:16 и 1 Кор 13:4", "Ин 3:16|1Кор 13:4"},
                            {"Мф. 26:36 – Мф. 27:66", "Мф 26:36-27:40"},
                            {"1 Кор. 1:1 – 1 Кор. 2:3", "1Кор 1:1-2:3"},
                            {"Мф. 26:36 – Лк. 1:1", "Мф 26:36|Лк 1:1"},  // another book ends no range
                            {"Romans 8.20-8.29, 12.1", "Рим 8:20-29|Рим 12:1"},
                            {"Мк. X IV, 22", "Мк 14:22"},
                            {"Мк. XIV, 22", "Мк 14:22"},
                            {"Rom. viii. 28", "Рим 8:28"},
                            {"Deut. vi. 4", "Втор 6:4"},
                            {"Rom. vi", ""},  // small Roman letters only before a verse
                            {"Лк. 15, 11?32", "Лк 15:11-32"},
                            {"Лк. 15, 11? 32", "Лк 15:11"},
                            {"Еф: 2: 8", "Еф 2:8"},
                            {"Лука: 3 человека", ""},
                        });
}

// The byte is added after the conversion, as a raw Windows-1251 byte. It has a literal of its own
// because a hex escape takes in the hex digits that follow: written together with "32", it would
// be one escape too large for a char.
TEST_F(CitationReaderTest, TheByteALostDashIsReadInto) {
    // U+FFFD from the clipboard arrives as 0x98 (texts/readable_text.h).
    const auto passages = reader.Read(W1251("Лк. 15, 11") + "\x98" + "32");
    // Ends the test if the count is wrong, so that element 0 is not read from an empty list.
    ASSERT_EQ(passages.size(), 1u);
    EXPECT_EQ(Windows1251ToUtf8(PassageReference(books, passages[0])), "Лк 15:11-32");
}

// These forms are not all beginnings of a name: "Jno.", "Phm." and "Jas." leave letters out, so
// matching by prefix alone would miss them. "Phm. 6" also goes through the rule for books of one
// chapter and becomes 1:6. "Посл." is a lead word and not a book, whether "к" follows it or an
// abbreviation does.
TEST_F(CitationReaderTest, OlderAbbreviations) {
    ExpectCases(reader, {
                            {"Jno. 3:16", "Ин 3:16"},
                            {"Jn. 3:16", "Ин 3:16"},
                            {"1 Ths. 5:17", "1Фес 5:17"},
                            {"1 Thes. 5:17", "1Фес 5:17"},
                            {"Phm. 6", "Флм 1:6"},
                            {"Jas. 1:5", "Иак 1:5"},
                            {"Cant. 2:1", "Песн 2:1"},
                            {"Apoc. 3:20", "Откр 3:20"},
                            {"Мтф. 5:8", "Мф 5:8"},
                            {"Лук. 15:11", "Лк 15:11"},
                            {"Псал. 22:1", "Пс 22:1"},
                            {"Апок. 3:20", "Откр 3:20"},
                            {"Посл. к Галатам 5:22", "Гал 5:22"},
                            {"Посл. Иак. 1:5", "Иак 1:5"},
                        });
}

// Sentences as sermons, commentaries and articles write them, each with the
// passages it cites (the fixture lacks Евреям and Филиппийцам: none there);
// prose with numbers and no citation among them.
TEST_F(CitationReaderTest, CitationsInsideRussianSentences) {
    // Rows that expect nothing matter as much as the others: years, page numbers, print runs and a
    // report's "Глава 5" must not turn into passages. "Евр. 11:1" checks that numbers of a missing
    // book are dropped and do not pass to another book. In "Псалмы 34,1.2 [33,1.2]" the bracket
    // repeats the list in other numbers; with no numbering system the first list stands, and the
    // bracket adds no passages.
    ExpectCases(reader, {
                            {"Как пишет апостол (Рим. 8, 28), любящим Бога всё содействует ко благу.", "Рим 8:28"},
                            {"Вспомним Нагорную проповедь (Мф. 5–7) и особенно заповеди блаженства (Мф. 5, 3–12).",
                             "Мф 5:1-7:40|Мф 5:3-12"},
                            {"В Евангелии от Иоанна (глава 3, стихи 16 — 18) сказано о любви Божией.", "Ин 3:16-18"},
                            {"Об этом читаем в Послании к Ефесянам святого апостола Павла, глава 2.", "Еф 2:1-30"},
                            {"Заповедь о почитании родителей (Исх., XX, 12) повторена и в Новом Завете (Еф. 6, 2).",
                             "Исх 20:12|Еф 6:2"},
                            {"Притча о званых на вечерю (Лк. X IV , 16–24) обращена ко всем.", "Лк 14:16-24"},
                            {"Об этом говорится 4 и 5 главами книги Исход.", "Исх 4:1-30|Исх 5:1-30"},
                            {"Сошествие Святого Духа описано в книге Деяний (Деян. 2, 1–3, 8).", "Деян 2:1-3:8"},
                            {"Все согрешили (Рим. 3, 23 и 6, 23), но дар Божий — жизнь вечная.", "Рим 3:23|Рим 6:23"},
                            {"Вера без дел мертва (Иак. 2, 17 и след.).", "Иак 2:17"},
                            {"Господь — Пастырь мой (Пс 22:1; ср.: Ин 10:11).", "Пс 22:1|Ин 10:11"},
                            {"Иисус сказал: «Я есмь путь и истина и жизнь» (Иоанна 14-6).", "Ин 14:6"},
                            {"Как поётся в псалме (Псалмы 34,1.2 [33,1.2]), благословлю Господа.", "Пс 34:1|Пс 34:2"},
                            {"В первой главе книги Бытия рассказано о сотворении мира.", "Быт 1:1-31"},
                            {"Слово стало плотию (Ин. 1, 14).", "Ин 1:14"},
                            {"Апостол говорит о любви в 13-й главе Первого послания к Коринфянам.", "1Кор 13:1-40"},
                            {"Блаженны нищие духом (Мф. 5:3), ибо их есть Царство Небесное.", "Мф 5:3"},
                            {"См. также: Гал. 5, 22. 23; Кол. 3, 12–14.", "Гал 5:22|Гал 5:23|Кол 3:12-14"},
                            {"Во 2-й главе Деяний читаем о Пятидесятнице.", "Деян 2:1-40"},
                            {"Текст: Лк. 15, 11–32 (притча о блудном сыне).", "Лк 15:11-32"},
                            {"Об этом — Откр. 21, 1–4; 22, 1–5.", "Откр 21:1-4|Откр 22:1-5"},
                            {"В послании Иуды (ст. 3) говорится о вере, однажды преданной святым.", "Иуда 1:3"},
                            {"Он родился в 1987 году и прожил 3 года в Москве.", ""},
                            {"В 2010 г. вышло 5 изданий, тираж — 3000 экз.", ""},
                            {"Глава 5 отчёта посвящена бюджету на 2024 год.", ""},
                            {"«Ин 3:16» — самый известный стих.", "Ин 3:16"},
                            {"Читай Быт 1:1–2:3 и Пс 103.", "Быт 1:1-2:3|Пс 103:1-20"},
                            {"Исаия пророчествует о Мессии (Ис. 53, 5; ср. Мф. 8, 17).", "Ис 53:5|Мф 8:17"},
                            {"Молитва Господня приводится у Матфея (6:9–13) и у Луки (11:2–4).", "Мф 6:9-13|Лк 11:2-4"},
                            {"Притчи Христа собраны в 13-й главе от Матфея.", "Мф 13:1-40"},
                            {"Он читал 1 Кор. 13, 4–7 на венчании.", "1Кор 13:4-7"},
                            {"Откровение (Откр. I, 8) называет Господа Альфой и Омегой.", "Откр 1:8"},
                            {"В этом году на 12 странице опубликовано 14 статей.", ""},
                            {"Апостол Павел (Гал. 2:20) говорит: «Уже не я живу».", "Гал 2:20"},
                            {"Иеремия (Иер. 31, 31–34) пророчествует о новом завете.", "Иер 31:31-34"},
                            {"Смотри: Втор. 6, 4–9; Мф. 22, 37.", "Втор 6:4-9|Мф 22:37"},
                            {"Заповеди Моисея (Исх 20:1-17; Втор 5:6-21).", "Исх 20:1-17|Втор 5:6-21"},
                            {"Деян. 2, 38 и 3, 19 говорят о покаянии.", "Деян 2:38|Деян 3:19"},
                            {"По слову Писания (Евр. 11:1), вера есть осуществление ожидаемого.", ""},
                            {"В Евангелии от Марка, глава 16, стихи 9–20, — явления Воскресшего.", "Мк 16:9-20"},
                        });
}

// "Phil. 4:13" gives nothing because the fixture lacks Philippians, and Philemon, which it does
// have and which begins with the same letters, must not take its place. The period that ends an
// abbreviation and the one that ends a sentence look alike, as in "in Rom. 8:28" and "Rom 12:1,
// 2.", so both occur here. "Psalm 32 (Greek numbering: Psalm 31)" is one psalm under two numbers
// and gives one passage.
TEST_F(CitationReaderTest, CitationsInsideEnglishSentences) {
    ExpectCases(
        reader,
        {
            {"As Paul writes in Rom. 8:28, all things work together for good.", "Рим 8:28"},
            {"The Beatitudes (Matt. 5:3-12) open the Sermon on the Mount (Matt 5-7).", "Мф 5:3-12|Мф 5:1-7:40"},
            {"See JN. 1:1 and JN. 1:14 for the Word made flesh.", "Ин 1:1|Ин 1:14"},
            {"Compare Jno. 3:16; 4:24; 14:6.", "Ин 3:16|Ин 4:24|Ин 14:6"},
            {"Psalm 32 (Greek numbering: Psalm 31) is a psalm of forgiveness.", "Пс 32:1-20"},
            {"In 1 Cor. 13:4-7 love is described.", "1Кор 13:4-7"},
            {"The passage (Luke 15:11-32) is the parable of the prodigal son.", "Лк 15:11-32"},
            {"He was born in 1984 and lived 3 years in Ohio.", ""},
            {"Chapter 5 of the report covers the budget for 2024.", ""},
            {"Read Genesis 1:1-2:3 and Psalm 104.", "Быт 1:1-2:3|Пс 104:1-20"},
            {"See also Gal 5:22-23; Col 3:12-14.", "Гал 5:22-23|Кол 3:12-14"},
            {"Jesus said, \"I am the way\" (John 14:6).", "Ин 14:6"},
            {"Isaiah 53:5 says he was wounded for our transgressions.", "Ис 53:5"},
            {"The Lord's Prayer (Matt 6:9-13; cf. Luke 11:2-4) is said daily.", "Мф 6:9-13|Лк 11:2-4"},
            {"Faith is defined in Heb. 11:1.", ""},
            {"Revelation 21:1-4 speaks of a new heaven.", "Откр 21:1-4"},
            {"In the third chapter of John, Jesus speaks with Nicodemus.", "Ин 3:1-36"},
            {"Acts 2:1-13 tells of Pentecost.", "Деян 2:1-13"},
            {"Jude 3 urges us to contend for the faith.", "Иуда 1:3"},
            {"Deut. 6:4-9 is the Shema.", "Втор 6:4-9"},
            {"James 2:17 says faith without works is dead.", "Иак 2:17"},
            {"The Ten Commandments (Ex. 20:1-17; Deut. 5:6-21) are the heart of the law.", "Исх 20:1-17|Втор 5:6-21"},
            {"Page 12 has 14 articles and 3 figures.", ""},
            {"Jer. 31:31-34 promises a new covenant.", "Иер 31:31-34"},
            {"Mark 16:9-20 is missing from some manuscripts.", "Мк 16:9-20"},
            {"Phil. 4:13 is often quoted; so is Rom 12:1, 2.", "Рим 12:1|Рим 12:2"},
        });
}

TEST_F(CitationReaderTest, RunningTextHoldsOnlyItsCitations) {
    const char* text =
        "В 1999 году, на 3 странице, проповедник прочёл Ин. 3:16 и сказал: «Бог есть любовь» (1 Ин. 4:8 — "
        "в этой версии нет), а потом дважды — Рим. 8:28 и Иуд 3. Is 3 a number? The answer is 3, see John 1:1 "
        "and Ps. 23. Глава 5 книги не названа; Лев Толстой родился в 1828 году.";
    // Two traps lie in this text. "1 Ин. 4:8" names a book the fixture lacks, and dropping its
    // number would wrongly give John 4:8, a verse that exists here. "Is 3 a number?" begins with a
    // word that is also an abbreviation of Isaiah, and it has to stay prose.
    EXPECT_EQ(Refs(reader, text), "Ин 3:16|Рим 8:28|Иуда 1:3|Ин 1:1|Пс 23:1-6");
    // Numbers in the shape of chapter and verse count for nothing without a book before them.
    EXPECT_EQ(Refs(reader, "Ничего не цитируется, хотя есть числа: 3:16, 22-23."), "");
    EXPECT_EQ(Refs(reader, "is 3 and am 5, job 3:1"), "");  // small letters in prose
}

// A missing place removes itself and not the list around it: "Ин 3:16; 30:1; 4:1" keeps its first
// and last part, and 4:1 still finds its book. Lowering to the end of a chapter is for range ends;
// a single verse past the end, such as 3:37 in a chapter of 36 verses, is dropped.
TEST_F(CitationReaderTest, PassagesTheVersionLacksAreDropped) {
    ExpectCases(reader, {
                            {"Быт 51:1", ""},
                            {"Ин 3:37", ""},
                            {"Ин 0:1", ""},
                            {"Ин 3:16; 30:1; 4:1", "Ин 3:16|Ин 4:1"},
                            {"Мал 3:10", ""},  // a book this version does not have
                        });
}

// PassageListReference shortens its output by leaving out a repeated book or chapter, and the
// reader has to fill both in again. The two must therefore change together: a separator that one
// writes and the other reads differently would alter the passages.
TEST_F(CitationReaderTest, TheListReferenceReadsBackAsTheSamePassages) {
    for (const char* text : {"1Кор. 8:1, 10; 10:23", "Рим. 5:9; Еф. 1:7; Кол. 1:14; Кол 2:1-3", "Быт 1:1-2:3; 2:5",
                             "Ин 13-17", "Иуд 3; Иуд 10:5", "Пс 22; 23; Пс 23:4"}) {
        const auto passages = reader.Read(W1251(text));
        // An empty result would write an empty list and read back as equal, so the comparison
        // below would pass without testing anything.
        ASSERT_FALSE(passages.empty()) << text;
        const std::string list = PassageListReference(books, passages);
        // The list goes to the reader without W1251, because it is built from the version's names
        // and is already Windows-1251.
        EXPECT_EQ(reader.Read(list), passages) << text << " -> " << Windows1251ToUtf8(list);
    }
    const auto passages = reader.Read(W1251("1Кор. 8:1, 10; 10:23; Рим 5:9"));
    // A comma adds a verse of the same chapter and a semicolon opens a new chapter or book; the
    // book is written again when it changes. That is why 10:23 stands without a name and 5:9 has
    // one.
    EXPECT_EQ(Windows1251ToUtf8(PassageListReference(books, passages)), "1Кор 8:1,10; 10:23; Рим 5:9");
}

// A version with invented book names is read by its own table, and a citation of a book it does
// not hold, "Ин 3:16", gives nothing. "Сказ." is neither the full name nor the abbreviation "Ск",
// but a shortened form of the name, and it is accepted as well.
TEST_F(CitationReaderTest, AHandWrittenVersionIsReadByItsOwnNames) {
    BookTable own;
    own.Set(1, W1251("Книга Зари"), W1251("Зар"));
    own.Set(2, W1251("Сказание"), W1251("Ск"));
    VersionContents c;
    c.Add(1, 1, 10);
    // The arguments are book, chapter and number of verses. Book 2 has chapter 4 with five verses
    // and no earlier chapter, so "Сказ. 4" must come out as 4:1-5 and not as verse 4 of a first
    // chapter.
    c.Add(2, 4, 5);
    const CitationReader r(own, c);
    ExpectCases(r, {{"Зар 1:2", "Зар 1:2"}, {"Сказание 4:5", "Ск 4:5"}, {"Сказ. 4", "Ск 4:1-5"}, {"Ин 3:16", ""}});
}

TEST_F(CitationReaderTest, LimitsOfTextAndPassages) {
    std::string text;
    for (int i = 0; i < 50; ++i) text += W1251("Ин 3:16; ");
    // The text holds fifty citations and is allowed in full, so the passage limit alone cuts the
    // result to seven.
    EXPECT_EQ(reader.Read(text, {.MaxTextBytes = text.size(), .MaxPassages = 7}).size(), 7u);
    // One copy of "Ин 3:16; " takes 9 bytes in Windows-1251. Twenty bytes hold two copies, 18
    // bytes, and the two letters of the third name, which has no number left and gives no passage.
    EXPECT_EQ(reader.Read(text, {.MaxTextBytes = 20, .MaxPassages = 100}).size(), 2u);
}

// Here the point is that reading returns at all, whatever the bytes, and that very long runs end
// in a bounded result.
TEST_F(CitationReaderTest, AnyBytesReadWithoutHarm) {
    std::string bytes;
    // As 37 is odd, 256 steps of it modulo 256 pass through every byte value once. The term i /
    // 256 shifts the start of each of the eight rounds by one, so the rounds differ.
    for (int i = 0; i < 256 * 8; ++i) bytes += static_cast<char>((i * 37 + i / 256) & 0xFF);
    // Doubles the text four times, from 2048 bytes to 32768.
    for (int i = 0; i < 4; ++i) bytes += bytes;
    (void)reader.Read(bytes);
    // A letter run, digit run or list of any length.
    EXPECT_TRUE(reader.Read(std::string(200000, '\xC8') + "3:16").empty());
    // A number of 100000 digits fits no built-in integer type. It must not wrap round into a
    // chapter that exists, so no passage may come out.
    EXPECT_EQ(reader.Read(W1251("Ин ") + std::string(100000, '9')).size(), 0u);
    std::string longList = W1251("Ин 3:1");
    for (int i = 0; i < 5000; ++i) longList += ", 2";
    // The list names 5001 verses, and the default limits leave 500 of them. It also shows that the
    // repeated verse 2 is not merged into one passage.
    EXPECT_EQ(reader.Read(longList).size(), 500u);
}

// Two numbers for one chapter, over versions numbered as the Synodal and the
// KJV numberings number them (their own chapters and verses), each with its
// own names.
class CitationReaderOnTwoNumberings : public ::testing::Test {
protected:
    // Keeps a version's names, its chapter lengths and the numbering they follow together, as a
    // reader is built from all three.
    struct Numbered {
        BookTable books;
        VersionContents contents;
        const NumberingSystem* numbering;
    };
    // Builds a version with books numbered from 1 in list order and the chapters and verse counts
    // of the named numbering. The name system must be one that FindNumberingSystem knows, because
    // the loop below reads through the pointer it returns.
    static Numbered Version(const char* system, std::initializer_list<std::pair<const char*, const char*>> names) {
        Numbered v{{}, {}, FindNumberingSystem(system)};
        int n = 0;
        for (const auto& [osis, name] : names) {
            ++n;
            const std::string utf8(name);
            // The text before the comma is the full name and the rest is the abbreviation, as in
            // "Псалтирь,Пс". Without a comma the whole text would serve as both, since npos + 1
            // wraps round to 0.
            const std::size_t comma = utf8.find(',');
            v.books.Set(n, W1251(utf8.substr(0, comma)), W1251(utf8.substr(comma + 1)));
            // Two kinds of book number meet here: the numbering system is asked by the index in
            // the known books, while the contents are filled under the version's own number n.
            // Swapping them would give a book the chapters of another.
            const int book = KnownBookByOsis(osis);
            for (int k = 1; k <= v.numbering->ChapterCount(book); ++k)
                v.contents.Add(n, k, v.numbering->VerseCount(book, k));
        }
        return v;
    }
    // Both versions hold the same three books in the same order, so their results differ through
    // names and numbering alone.
    Numbered ru = Version("Synodal", {{"Ps", "Псалтирь,Пс"}, {"Rom", "Римлянам,Рим"}, {"John", "Иоанна,Ин"}});
    Numbered en = Version("KJV", {{"Ps", "Psalms,Ps"}, {"Rom", "Romans,Rom"}, {"John", "John,John"}});
};

// The reader recognises a pair when one number is the other's counterpart in the two numberings,
// in either order. When the verse stands once, outside the pair, it is kept as written: "Psalm 51
// (50):3" gives 50:3 and 51:3. When both sides carry a verse, each version takes its own side, so
// "Psalm 51:3 (50:5)" gives Пс 50:5 and Ps 51:3. A change to the pairing has to keep these two
// cases apart.
TEST_F(CitationReaderOnTwoNumberings, TheNumberOfTheVersionsNumberingIsTaken) {
    const CitationReader inRu(ru.books, ru.contents, ru.numbering), inEn(en.books, en.contents, en.numbering);
    // clang-format off
    const struct { const char* text; const char* ru; const char* en; } cases[] = {
        {"Пс 22 (23):1",        "Пс 22:1",       "Ps 23:1"},        // Synodal first
        {"Пс 23 (22):1",        "Пс 22:1",       "Ps 23:1"},        // KJV first
        {"Psalm 51 (50)",       "Пс 50:1-21",    "Ps 51:1-19"},
        {"Psalm 51 (50):3",     "Пс 50:3",       "Ps 51:3"},
        {"Пс. 118 [119]",       "Пс 118:1-176",  "Ps 119:1-176"},
        {"Пс 118[119]:105",     "Пс 118:105",    "Ps 119:105"},
        {"Psalm 9/10",          "Пс 9:1-39",     "Ps 10:1-18"},     // Synodal 9 holds KJV 9 and 10
        {"Пс 22/23:1",          "Пс 22:1",       "Ps 23:1"},
        {"Пс22(23):1",          "Пс 22:1",       "Ps 23:1"},        // the notation without blanks
        {"Пс 113 (114-115)",    "Пс 113:1-26",   "Ps 114:1-115:18"},  // a range of the other numbering: the first, in its name's numbering
        {"Пс 22 (40):1",        "Пс 22:1",       "Ps 22:1"},        // no pair: the first number
        {"Пс 40 (22)",          "Пс 40:1-14",    "Ps 40:1-17"},
        {"Пс 22 (22):1",        "Пс 22:1",       "Ps 22:1"},
        {"Рим 14 (16):24",      "Рим 14:24",     "Rom 16:24"},      // any book the numberings part in
        {"Ин 3/16",             "Ин 3:1-36",     "John 3:1-36"},    // two numbers of a chapter that is one
        {"Псалмы 34,1.2 [33,1.2]",
                                "Пс 33:1|Пс 33:2", "Ps 34:1|Ps 34:2"},  // the list again in the other numbering
        {"Psalm 32 (Greek numbering: Psalm 31)",
                                "Пс 31:1-11",    "Ps 32:1-11"},
        {"Psalm 51:3 (50:5)",   "Пс 50:5",       "Ps 51:3"},
        {"Пс 50 (по еврейской нумерации 51):3",
                                "Пс 50:3",       "Ps 51:3"},
        // Inside running text, as F2's scan of a copied page reads it.
        {"Как поётся в Пс 22 (23):1, Господь — Пастырь мой; ср. Ин 3:16.",
                                "Пс 22:1|Ин 3:16", "Ps 23:1|John 3:16"},
        {"David wrote Psalm 23 (22), and Psalm 51 (50) after.",
                                "Пс 22:1-6|Пс 50:1-21", "Ps 23:1-6|Ps 51:1-19"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(Refs(inRu, c.text), c.ru) << c.text;
        EXPECT_EQ(Refs(inEn, c.text), c.en) << c.text;
    }
    // Without a numbering the first number, as texts were read before.
    const CitationReader unknown(en.books, en.contents);
    // With no numbering to choose by, the order of the two numbers decides, and the same psalm
    // written in two ways gives two different ones.
    EXPECT_EQ(Refs(unknown, "Пс 22 (23):1"), "Ps 22:1");
    EXPECT_EQ(Refs(unknown, "Пс 23 (22):1"), "Ps 23:1");
}

// The letters of the name choose the numbering, and both chapter and verse are converted. "Ps
// 51:1" becomes Пс 50:3, because the Synodal psalm counts two heading verses first; the whole "Ps
// 51" still becomes 50:1-21, heading included. "Psalm 10" is the second part of Synodal psalm 9,
// verses 22-39, which are its 18 verses. Where two numbers are written, they tell the numbering
// and the letters do not matter.
TEST_F(CitationReaderOnTwoNumberings, ANameOfTheOtherLanguageIsReadInItsNumbering) {
    const CitationReader inRu(ru.books, ru.contents, ru.numbering), inEn(en.books, en.contents, en.numbering);
    // clang-format off
    const struct { const char* text; const char* ru; const char* en; } cases[] = {
        {"see Ps 23",                "Пс 22:1-6",      "Ps 23:1-6"},   // the English Psalm 23 is the Synodal 22
        {"Psalm 23:1-3",             "Пс 22:1-3",      "Ps 23:1-3"},
        {"Ps 51",                    "Пс 50:1-21",     "Ps 51:1-19"},  // a whole psalm with the heading verses
        {"Ps 51:1",                  "Пс 50:3",        "Ps 51:1"},
        {"Psalm 10",                 "Пс 9:22-39",     "Ps 10:1-18"},
        {"Psalm 119:105",            "Пс 118:105",     "Ps 119:105"},
        {"Romans 16:25-27",          "Рим 14:24-26",   "Rom 16:25-27"},
        {"Пс 22:1",                  "Пс 22:1",        "Ps 23:1"},     // and a Russian name in the English text
        {"Пс 9",                     "Пс 9:1-39",      "Ps 9:1-10:18"},
        {"в 50-м псалме",            "Пс 50:1-21",     "Ps 51:1-19"},
        {"Ин 3:16; John 3:16",       "Ин 3:16|Ин 3:16", "John 3:16|John 3:16"},  // where the numberings agree
        {"Ps 23 (22):1",             "Пс 22:1",        "Ps 23:1"},     // two numbers say which is meant
        {"Пс 22 (40):1",             "Пс 22:1",        "Ps 22:1"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(Refs(inRu, c.text), c.ru) << c.text;
        EXPECT_EQ(Refs(inEn, c.text), c.en) << c.text;
    }
    // Names in the letters of the version's own are read in its numbering:
    // an English-named version numbered as the Synodal text.
    Numbered latinSynodal = Version("Synodal", {{"Ps", "Psalms,Ps"}, {"Rom", "Romans,Rom"}, {"John", "John,John"}});
    const CitationReader own(latinSynodal.books, latinSynodal.contents, latinSynodal.numbering);
    // The three results agree on ten verses, the length of Synodal psalm 23. Had the Latin name
    // been taken as a sign of the KJV numbering, "Ps 23" would have moved to psalm 22 with its six
    // verses. The Russian name in the last row needs no conversion either, as the version is
    // numbered in the Synodal way.
    EXPECT_EQ(Refs(own, "Ps 23"), "Ps 23:1-10");
    EXPECT_EQ(Refs(own, "Psalm 23"), "Ps 23:1-10");
    EXPECT_EQ(Refs(own, "Пс 23"), "Ps 23:1-10");
    // A version whose numbering is not known keeps the numbers as written.
    const CitationReader unknown(ru.books, ru.contents);
    // The same text gives Пс 22:1-6 when the reader knows the numbering. Here the number stays,
    // and the range ends at verse 10, where the Synodal psalm 23 ends.
    EXPECT_EQ(Refs(unknown, "see Ps 23"), "Пс 23:1-10");
}

TEST(BookNames, APsalmOutsideThePsalterIsNotThePsalter) {
    // The book tables of the imported World English Bible and of the Synodal
    // text, with the numbered names of the added psalm written every way.
    BookTable books;
    // Book numbers need not start at 1 or follow one another; the identities are looked up below
    // under these same numbers.
    books.Set(19, "Psalms", "Ps");
    books.Set(50, "Psalm 151", "AddPs");
    books.Set(51, W1251("Псалом 151"), W1251("Пс151"));
    books.Set(52, "Psalm 151", "Ps151");
    books.Set(53, W1251("Псалтирь"), W1251("Пс"));
    const std::vector<int> identities = IdentifyVersionBooks(books);
    const int psalter = KnownBookByOsis("Ps"), added = KnownBookByOsis("AddPs");
    // KnownBookByOsis gives -1 for a code it does not know, and IdentifyVersionBooks gives -1 for
    // a book it cannot place. If both failed, the comparisons below would hold by accident, so the
    // test stops here first.
    ASSERT_GE(added, 0);
    EXPECT_EQ(identities[19], psalter);
    EXPECT_EQ(identities[50], added);
    EXPECT_EQ(identities[51], added);
    EXPECT_EQ(identities[52], added);
    EXPECT_EQ(identities[53], psalter);
    // "Psalm" names the psalter alone: its first chapter is not the added psalm's.
    VersionContents contents;
    // The psalter gets chapter 23 alone and the added psalm gets chapter 1 alone, so the chapter
    // number shows which book was searched.
    contents.Add(19, 23, 6);
    contents.Add(50, 1, 7);
    const CitationReader reader(books, contents);
    EXPECT_EQ(Refs(reader, "Psalm 23:1"), "Ps 23:1");
    // Verse 3 lies within the seven verses of the added psalm. A passage here would mean that
    // "Psalm", finding no chapter 1 in the psalter, had gone on to the other book.
    EXPECT_EQ(Refs(reader, "Psalm 1:3"), "");
}

// The letter ё is turned into е also in number words, so "Четвёртая Царств" begins with 4. Periods
// inside a name vanish like blanks: "Иис. Нав." becomes "ИИСНАВ".
TEST(BookNames, KeysOfWrittenForms) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"1 Кор.", "1КОР"},
        {"I Кор", "1КОР"},
        {"1-е Коринфянам", "1КОРИНФЯНАМ"},
        {"II Tim", "2TIM"},
        {"Песнь песней", "ПЕСНЬПЕСНЕЙ"},
        {"Иис. Нав.", "ИИСНАВ"},
        {"Second Kings", "2KINGS"},
        {"Четвёртая Царств", "4ЦАРСТВ"},
        {"Ёлка", "ЕЛКА"},
    };
    // The key is converted back to UTF-8, so a failure shows letters instead of Windows-1251
    // bytes.
    for (const auto& c : cases) EXPECT_EQ(Windows1251ToUtf8(BookNameKey(W1251(c.name))), c.key) << c.name;
}

TEST(BookNames, EveryBookHasItsIdentityAndTheImportersNames) {
    std::set<std::string> osis;
    for (const KnownBook& b : KnownBooks()) {
        EXPECT_TRUE(osis.insert(std::string(b.Osis)).second) << b.Osis;
        const int id = KnownBookByOsis(b.Osis);
        for (std::string_view name : {b.RussianName, b.RussianAbbrev, b.EnglishName, b.EnglishAbbrev}) {
            // The search starts at the second character: "1 Кор" keeps its leading number and is
            // checked, while a name with a number further on is passed over.
            if (name.find_first_of("0123456789", 1) != std::string_view::npos) continue;  // "Псалом 151"
            const auto ids = KnownBooksByKey(BookNameKey(W1251(name)));
            // Looks for the book anywhere in the list, as one key may lead to several books; its
            // place in the list is not checked here.
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << name;
        }
    }
    // Fixes the size of the table at 90 books, so adding a book to it means changing this sum as
    // well.
    EXPECT_EQ(osis.size(), 66u + 24u);
}

// The whole Synodal text: every book is known by its header names, and real
// citations from Russian and English texts give the passages meant.
class SynodalCitations : public ::testing::Test {
protected:
    static bool Present() { return std::filesystem::exists(testing::SharedText()); }
    // Runs once before the tests of the suite, so the whole text is read a single time. Without
    // the file it leaves both tables empty, and SetUp then skips the tests.
    static void SetUpTestSuite() {
        if (!Present()) return;
        LoadBookTable(*books, testing::SharedText());
        *contents = ReadVersionContents(testing::SharedText());
    }
    // Skipping in SetUp keeps the test body from running, so no test meets the empty tables and a
    // machine without the text reports a skip instead of a failure.
    void SetUp() override {
        if (!Present()) GTEST_SKIP() << "the whole text is not there: no " << testing::SharedText().string();
    }
    // Both objects are static because SetUpTestSuite is a static function and the tests of the
    // suite share what it loads. The tests read them and do not change them, so their order does
    // not matter.
    static inline BookTable* books = new BookTable;
    static inline VersionContents* contents = new VersionContents;
};

// Two books given the same identity fail at the insertion, which catches a header name that leads
// to the wrong known book even though it is recognised.
TEST_F(SynodalCitations, EveryBookIsKnownByItsHeader) {
    const std::vector<int> identities = IdentifyVersionBooks(*books);
    std::set<int> seen;
    for (int n : books->Books()) {
        EXPECT_GE(identities[static_cast<size_t>(n)], 0) << Windows1251ToUtf8(books->Entry(n).Name);
        EXPECT_TRUE(seen.insert(identities[static_cast<size_t>(n)]).second) << Windows1251ToUtf8(books->Entry(n).Name);
    }
    // 23 and 63 are the version's own book numbers, the kind that books->Books() lists, and not
    // indexes into the known books.
    EXPECT_EQ(contents->LastChapter(23), 151);  // Псалтирь
    EXPECT_TRUE(contents->HasOneChapter(63));   // Иуда
}

// Tries the last verse of every chapter that has verses, written with the abbreviation and with
// the full name. The last verse is the strict choice: if the reader took a chapter to be one verse
// shorter, that verse would be dropped and the test would fail.
TEST_F(SynodalCitations, EveryChapterReadsBackByAbbreviationAndName) {
    const CitationReader reader(*books, *contents);
    for (int n : books->Books()) {
        // An abbreviation that two books carry cannot tell which is meant, so such books skip the
        // first check and are tested by full name alone.
        bool shared = false;
        for (int m : books->Books()) shared = shared || (m != n && books->Entry(m).Abbrev == books->Entry(n).Abbrev);
        for (int k = 1; k <= contents->LastChapter(n); ++k) {
            const int verses = contents->VerseCount(n, k);
            // A chapter number without verses has no last verse to cite.
            if (verses == 0) continue;
            // The order is book, first chapter, first verse, last chapter, last verse; a single
            // verse repeats its place as the end.
            const CitedPassage p{n, k, verses, k, verses};
            if (!shared) {
                EXPECT_EQ(reader.Read(PassageReference(*books, p)), std::vector{p})
                    << Windows1251ToUtf8(PassageReference(*books, p));
            }
            // The stored name is already Windows-1251 and digits are the same bytes there, so the
            // text needs no conversion.
            const std::string byName = books->Entry(n).Name + " " + std::to_string(k) + ":" + std::to_string(verses);
            // Comparing with a list of one element also shows that a name holding a number of its
            // own yields no second passage.
            EXPECT_EQ(reader.Read(byName), std::vector{p}) << Windows1251ToUtf8(byName);
        }
    }
}

// The reader has no numbering system here, so chapters and verses stay as written and the rows
// test names against real chapter lengths: "Мф. 5–7" ends at 7:29. The number in a name is part of
// the book and may differ between languages: "1 Kgs 19:12" is 3Цар 19:12, while "Первой книге
// Царств" is 1Цар.
TEST_F(SynodalCitations, RealCitations) {
    const CitationReader reader(*books, *contents);
    ExpectCases(reader, {
                            // Russian sermons, commentaries, Wikipedia.
                            {"(Мф. 5:44)", "Мф 5:44"},
                            {"1 Ин. 4:8, 16", "1Ин 4:8|1Ин 4:16"},
                            {"(Рим. 3:23; 6:23)", "Рим 3:23|Рим 6:23"},
                            {"Откр. 21:1–4", "Откр 21:1-4"},
                            {"Пс. 90", "Пс 90:1-16"},
                            {"Ис. 53:5", "Ис 53:5"},
                            {"Ис 6:8", "Ис 6:8"},
                            {"Флп. 4:13", "Фил 4:13"},
                            {"1 Пет. 5:7", "1Петр 5:7"},
                            {"3 Цар. 19:12", "3Цар 19:12"},
                            {"Иоил. 2:28", "Иоил 2:28"},
                            {"Сир. 7:38", "Сир 7:38"},
                            {"2 Мак. 7:28", "2Мак 7:28"},
                            {"Прем. 1:13", "Прем 1:13"},
                            {"Иуд 3", "Иуда 1:3"},
                            {"Иуд. 14-15", "Иуда 1:14-15"},
                            {"Иудифь 8:1", "Иудифь 8:1"},
                            {"Мф. 5–7", "Мф 5:1-7:29"},
                            {"Ин 13–17", "Ин 13:1-17:26"},
                            {"Быт. 3:15; 12:3; 22:18", "Быт 3:15|Быт 12:3|Быт 22:18"},
                            {"в Первой книге Царств 16:7", "1Цар 16:7"},
                            {"Деяния святых апостолов 2:38", "Деян 2:38"},
                            {"Пс 22 (23):1", "Пс 22:1"},
                            {"Песнь песней 2:1", "Песн 2:1"},
                            // English study Bibles and commentaries, read into the Russian text.
                            {"John 3:16–18", "Ин 3:16-18"},
                            {"1 Cor 13:4–7", "1Кор 13:4-7"},
                            {"Rom. 8:28-39", "Рим 8:28-39"},
                            {"1 Kgs 19:12", "3Цар 19:12"},
                            {"2 Chr 7:14", "2Пар 7:14"},
                            {"Phil 4:13", "Фил 4:13"},
                            {"Jas 1:5", "Иак 1:5"},
                            {"Philem. 6", "Флм 1:6"},
                            {"3 John 2", "3Ин 1:2"},
                            {"Jude 24–25", "Иуда 1:24-25"},
                            {"Rev 22:21", "Откр 22:21"},
                            {"Eccl. 3:1–8", "Еккл 3:1-8"},
                            {"Song 2:1", "Песн 2:1"},
                        });
}

TEST_F(SynodalCitations, EnglishCitationsAreReadInTheEnglishNumbering) {
    const NumberingSystem* synodal = FindNumberingSystem("Synodal");
    // The rows below rest on conversion between numberings, and a reader without one would keep
    // "Ps 23" as psalm 23.
    ASSERT_NE(synodal, nullptr);
    const CitationReader reader(*books, *contents, synodal);
    // "Psalm 51:1" moves both numbers, to 50:3, as the Synodal text counts two heading verses.
    // "John 3:16" and the Russian "Пс 22:1" must come through unchanged.
    ExpectCases(reader, {
                            {"see Ps 23", "Пс 22:1-6"},
                            {"Psalm 23:1", "Пс 22:1"},
                            {"Psalm 51:1", "Пс 50:3"},
                            {"Ps 119:105", "Пс 118:105"},
                            {"John 3:16", "Ин 3:16"},
                            {"Пс 22:1", "Пс 22:1"},
                            {"Psalm 23 (22):1", "Пс 22:1"},
                        });
}

}  // namespace
}  // namespace oramiq
