/*
 * Feeds short RTF strings, fixture files and mutated bytes to the RTF parser and checks the
 * document, formats and flags that come back. Most tests go through Parse, which passes no limits
 * of its own, and then either flatten the document to text or find a run by its text and check its
 * format. The tests of bounds call ParseRtf with small limits, so that little input is enough to
 * reach them. Three outcomes are told apart: input refused with an error, a whole document, and a
 * truncated one that still holds what was read before the stop.
 */
#include "rich_text/rtf_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace oramiq::rtf {
namespace {

// Reads in binary mode, so that line ends and raw 8-bit bytes reach the parser unchanged. A file
// that can't be opened is recorded as a failure, but the function still returns, so the calling
// test goes on.
std::string Fixture(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(ORAMIQ_RTF_FIXTURES) / name;
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The document's text: paragraphs joined by '\n', a picture as U+FFFC.
std::u16string PlainText(const Document& document) {
    std::u16string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        // The separator goes before each paragraph but the first, so n paragraphs give n - 1
        // separators. An expected text that ends in '\n' therefore means a last paragraph without
        // text.
        if (i > 0) text += u'\n';
        for (const rtf::Run& run : document.paragraphs[i].runs)
            text += run.picture ? std::u16string(u"\uFFFC") : run.text;
    }
    return text;
}

// Unlike PlainText, this puts no mark where a picture stands: text around one simply joins, as in
// "Рисунок:  конец." with its two spaces.
std::u16string ParagraphText(const Paragraph& paragraph) {
    std::u16string text;
    for (const rtf::Run& run : paragraph.runs) text += run.text;
    return text;
}

// The run holding the text, or null.
const rtf::Run* RunWith(const Document& document, std::u16string_view text) {
    for (const Paragraph& paragraph : document.paragraphs) {
        for (const rtf::Run& run : paragraph.runs) {
            // The text must lie within one run: words split by a change of format are not found.
            // The first match in document order wins, so tests use marker texts that occur once.
            // The pointer leads into the document, which must outlive it.
            if (run.text.find(text) != std::u16string::npos) return &run;
        }
    }
    return nullptr;
}

RtfParseResult Parse(std::string_view bytes) { return ParseRtf(bytes); }

std::u16string TextOf(std::string_view bytes) {
    const RtfParseResult result = Parse(bytes);
    // EXPECT and not ASSERT, which can't be used in a function that returns a value; the text is
    // compared even after a failed parse.
    EXPECT_TRUE(result.ok) << result.error;
    return PlainText(result.document);
}

// ---- recognising the format ----

TEST(RtfReader, RecognisesRtfByItsFirstBytes) {
    EXPECT_TRUE(IsRtf("{\\rtf1\\ansi hello}"));
    // The five signature bytes are enough: neither a version number nor a closing brace is needed.
    // One byte less, or a space in front, and it is not RTF.
    EXPECT_TRUE(IsRtf("{\\rtf"));
    EXPECT_FALSE(IsRtf(" {\\rtf1}"));
    EXPECT_FALSE(IsRtf("{\\rt"));
    EXPECT_FALSE(IsRtf(""));
    EXPECT_FALSE(IsRtf("\xcf\xf0\xe8\xe2\xe5\xf2"));

    const RtfParseResult notRtf = Parse("plain text");
    EXPECT_FALSE(notRtf.ok);
    EXPECT_FALSE(notRtf.error.empty());
}

// ---- text and characters ----

TEST(RtfReader, ParagraphsLinesAndTabs) {
    EXPECT_EQ(TextOf("{\\rtf1 one\\par two\\line three\\tab four\\par}"), u"one\ntwo\u2028three\tfour");
    // A trailing paragraph mark makes no empty last paragraph; empty ones
    // between stay.
    EXPECT_EQ(TextOf("{\\rtf1 a\\par\\par b\\par}"), u"a\n\nb");
    // Line ends in the source are not text; an escaped one is a paragraph.
    EXPECT_EQ(TextOf("{\\rtf1 a\r\nb\\\r\nc}"), u"ab\nc");
    EXPECT_EQ(TextOf("{\\rtf1 }"), u"");
}

TEST(RtfReader, DelimiterSpaceAndLiteralSymbols) {
    // One space after a control word belongs to the word. Of the two after \b0 the first is
    // dropped and the second is text.
    EXPECT_EQ(TextOf("{\\rtf1 \\b bold\\b0  plain}"), u"bold plain");
    EXPECT_EQ(TextOf("{\\rtf1 a\\{b\\}c\\\\d}"), u"a{b}c\\d");
    // \~ is a no-break space and \_ a non-breaking hyphen; \- marks only a possible break and
    // leaves nothing in the text.
    EXPECT_EQ(TextOf("{\\rtf1 x\\~y\\-z\\_w}"), u"x\u00A0yz\u2011w");
    EXPECT_EQ(TextOf("{\\rtf1 \\lquote a\\rquote  \\ldblquote b\\rdblquote  \\bullet  \\endash  \\emdash }"),
              u"\u2018a\u2019 \u201Cb\u201D \u2022 \u2013 \u2014");
    // An unknown word goes together with its number and its delimiter space, and the text after it
    // stays.
    EXPECT_EQ(TextOf("{\\rtf1 \\unknownword42 kept}"), u"kept");
}

TEST(RtfReader, CodePage1251IsTheDefaultAndAnsicpgChangesIt) {
    EXPECT_EQ(TextOf("{\\rtf1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}"), u"Привет");
    EXPECT_EQ(TextOf("{\\rtf1\\ansi\\ansicpg1251 \\'a8\\'b8\\'b9}"), u"Ёё№");
    // In 1251 the bytes e9 and 80 would be й and Ђ, so this line fails if \ansicpg is ignored.
    EXPECT_EQ(TextOf("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\'93x\\'94}"), u"café € “x”");
    // Raw 8-bit bytes are read in the same code page.
    EXPECT_EQ(TextOf("{\\rtf1 \xcc\xe8\xf0}"), u"Мир");
}

TEST(RtfReader, FontCharsetChoosesTheCodePageOfEscapes) {
    // The document's code page is 1252, but charset 204 of \f1 selects 1251: \'e4\'e0 must give
    // "да", where 1252 would give "äà".
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
        "\\f0 caf\\'e9 \\f1 \\'e4\\'e0\\par}";
    EXPECT_EQ(TextOf(rtf), u"café да");
}

TEST(RtfReader, UnicodeWithFallbackSkipping) {
    EXPECT_EQ(TextOf("{\\rtf1 \\u1046?\\u1078?}"), u"Жж");
    // Negative values are taken modulo 65536; a surrogate pair makes one
    // character.
    EXPECT_EQ(TextOf("{\\rtf1 \\u-10179\\'3f\\u-8704\\'3f!}"), u"\U0001F600!");
    // \ucN sets how many fallback characters follow; an escape counts as one.
    EXPECT_EQ(TextOf("{\\rtf1 \\uc2\\u1041\\'c1\\'c1x\\uc0\\u1042 y}"), u"БxВy");
    // The count belongs to the group.
    EXPECT_EQ(TextOf("{\\rtf1 {\\uc3 \\u1041abc}\\u1042?d}"), u"БВd");
    // The fallback ends at a group brace.
    EXPECT_EQ(TextOf("{\\rtf1\\uc5 \\u1041ab}"), u"Б");
    // A lone half of a pair becomes the replacement character.
    EXPECT_EQ(TextOf("{\\rtf1 \\u-10179?x\\u-8704?}"), u"\uFFFDx\uFFFD");
    // Zero and a value far out of range give no character, yet the fallback after each is still
    // skipped.
    EXPECT_EQ(TextOf("{\\rtf1 \\u0?a\\u99999999999?b}"), u"ab");
}

TEST(RtfReader, SkipsDestinationsItDoesNotShow) {
    // A skipped group goes as a whole, nested groups included. Of the field only the result is
    // text, not the instruction. The space before "body" follows a brace and not a control word,
    // so it is kept.
    const std::string rtf =
        "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator G;}"
        "{\\header H\\par}{\\footer F}{\\*\\themedata 0102}{\\*\\latentstyles x}{\\*\\rsidtbl \\rsid1}"
        "{\\*\\unknown secret {nested} more}{\\*\\listtable{\\list x}}"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} body}";
    EXPECT_EQ(TextOf(rtf), u"link body");
}

// Hiding ends with its group or with \v0: "b" shows after the closing brace and "d" after \v0.
TEST(RtfReader, HiddenTextIsNotShown) { EXPECT_EQ(TextOf("{\\rtf1 a{\\v hidden}b\\v c\\v0 d}"), u"abd"); }

// ---- formatting ----

TEST(RtfReader, FontTableNamesAndSizes) {
    // The table mixes two forms: \f0 and \f1 have groups of their own, \f2 stands directly in the
    // table. The nested \falt name must not leak into "Times New Roman". \deff1 makes Arial the
    // font of text before any \f, and \plain returns to it.
    const std::string rtf =
        "{\\rtf1\\deff1{\\fonttbl{\\f0\\froman Times New Roman{\\*\\falt Times};}{\\f1\\fswiss Arial;}"
        "\\f2\\fmodern Courier New;}"
        "default \\f0\\fs28 times\\f2\\fs16 courier\\plain plain}";
    const RtfParseResult result = Parse(rtf);
    ASSERT_TRUE(result.ok);
    const rtf::Run* def = RunWith(result.document, u"default");
    const rtf::Run* times = RunWith(result.document, u"times");
    const rtf::Run* courier = RunWith(result.document, u"courier");
    const rtf::Run* plain = RunWith(result.document, u"plain");
    // RunWith gives null for text it doesn't find, so this must stop the test before the pointers
    // are used.
    ASSERT_TRUE(def && times && courier && plain);
    EXPECT_EQ(def->format.fontName, "Arial");
    // Sizes are in half-points, as \fs gives them: without \fs a run gets 24, which is 12 points.
    EXPECT_EQ(def->format.fontSize, 24);
    EXPECT_EQ(times->format.fontName, "Times New Roman");
    EXPECT_EQ(times->format.fontSize, 28);
    EXPECT_EQ(courier->format.fontName, "Courier New");
    EXPECT_EQ(courier->format.fontSize, 16);
    EXPECT_EQ(plain->format.fontName, "Arial");
    EXPECT_EQ(plain->format.fontSize, 24);
}

TEST(RtfReader, CyrillicFontName) {
    const RtfParseResult result = Parse("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f2;}}\\f0 x}");
    ASSERT_TRUE(result.ok);
    // The name is a narrow string, unlike the UTF-16 text of runs, and the ';' that closes the
    // table entry is not part of it.
    EXPECT_EQ(RunWith(result.document, u"x")->format.fontName, "Шрифт");
}

TEST(RtfReader, StylesAndTheirOffForms) {
    // Each style is switched on around one marker and off again before the next, so a style that
    // leaks shows in a later run. Underline and strike are each tested in a single and a double
    // form, which set the same flag.
    const std::string rtf =
        "{\\rtf1 \\b B\\b0 \\i I\\i0 \\ul U\\ulnone \\uldb D\\ul0 \\strike S\\strike0 \\striked1 T\\striked0 "
        "\\b\\i both{\\b0 inner}outer\\plain none}";
    const RtfParseResult result = Parse(rtf);
    ASSERT_TRUE(result.ok);
    const Document& d = result.document;
    EXPECT_TRUE(RunWith(d, u"B")->format.bold);
    EXPECT_FALSE(RunWith(d, u"I")->format.bold);
    EXPECT_TRUE(RunWith(d, u"I")->format.italic);
    EXPECT_TRUE(RunWith(d, u"U")->format.underline);
    EXPECT_TRUE(RunWith(d, u"D")->format.underline);
    EXPECT_TRUE(RunWith(d, u"S")->format.strike);
    EXPECT_FALSE(RunWith(d, u"S")->format.underline);
    EXPECT_TRUE(RunWith(d, u"T")->format.strike);
    EXPECT_TRUE(RunWith(d, u"both")->format.bold);
    // \b0 holds only inside the braces: "inner" loses bold but keeps the italic it inherited, and
    // "outer" is bold again.
    EXPECT_FALSE(RunWith(d, u"inner")->format.bold);
    EXPECT_TRUE(RunWith(d, u"inner")->format.italic);
    EXPECT_TRUE(RunWith(d, u"outer")->format.bold);
    const CharFormat none = RunWith(d, u"none")->format;
    EXPECT_FALSE(none.bold || none.italic || none.underline || none.strike);
}

TEST(RtfReader, ColoursAndHighlight) {
    // The empty entry before the first ';' is index 0, the automatic colour, so \cf1 is the navy
    // entry and \highlight2 the yellow one. \cf0, \highlight0 and an index past the table, such as
    // \cf9, all leave the colour unset.
    const std::string rtf =
        "{\\rtf1{\\colortbl;\\red0\\green0\\blue128;\\red255\\green255\\blue0;}"
        "\\cf1 navy\\cf0 auto\\highlight2 marked\\highlight0 clear\\cf9 beyond}";
    const RtfParseResult result = Parse(rtf);
    ASSERT_TRUE(result.ok);
    const Document& d = result.document;
    EXPECT_EQ(RunWith(d, u"navy")->format.colour, (Rgb{0, 0, 128}));
    EXPECT_FALSE(RunWith(d, u"auto")->format.colour.has_value());
    EXPECT_EQ(RunWith(d, u"marked")->format.highlight, (Rgb{255, 255, 0}));
    EXPECT_FALSE(RunWith(d, u"clear")->format.highlight.has_value());
    EXPECT_FALSE(RunWith(d, u"beyond")->format.colour.has_value());
}

TEST(RtfReader, ParagraphFormats) {
    // A paragraph takes the format in force at its \par. "grouped" ends inside the braces and is
    // centred; the closing brace then brings \ql back for "left". \pard clears the indents of the
    // paragraph before.
    const std::string rtf =
        "{\\rtf1\\pard\\qc centre\\par\\pard\\qr\\li100\\ri200\\fi-50\\sb40\\sa60 right\\par"
        "\\pard\\qj just\\par\\pard\\ql{\\qc grouped\\par}left\\par}";
    const RtfParseResult result = Parse(rtf);
    ASSERT_TRUE(result.ok);
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].format.alignment, Alignment::Center);
    EXPECT_EQ(p[1].format.alignment, Alignment::Right);
    EXPECT_EQ(p[1].format.leftIndent, 100);
    EXPECT_EQ(p[1].format.rightIndent, 200);
    EXPECT_EQ(p[1].format.firstLineIndent, -50);
    EXPECT_EQ(p[1].format.spaceBefore, 40);
    EXPECT_EQ(p[1].format.spaceAfter, 60);
    EXPECT_EQ(p[2].format.alignment, Alignment::Justify);
    EXPECT_EQ(p[2].format.leftIndent, 0);
    EXPECT_EQ(p[3].format.alignment, Alignment::Center);
    EXPECT_EQ(p[4].format.alignment, Alignment::Left);
}

TEST(RtfReader, TabStopsBelongToTheParagraph) {
    // Stops keep the order of the source and are clamped, not dropped: -5 becomes 0 and the huge
    // one 31680 twips, 22 inches. \pard clears them, so the second paragraph starts from none.
    std::string rtf = "{\\rtf1\\pard\\li300\\fi-200\\tx300\\tx-5\\tx99999999999 a\\tab b\\par\\pard c";
    // A hundred stops, given after the text "c", still belong to its paragraph, since \par comes
    // later; those past the limit are dropped.
    for (int i = 0; i < 100; ++i) rtf += "\\tx" + std::to_string(i * 10);
    rtf += "\\par}";
    const RtfParseResult result = Parse(rtf);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.document.paragraphs.size(), 2u);
    EXPECT_EQ(result.document.paragraphs[0].format.tabStops, (std::vector<int>{300, 0, 31680}));
    EXPECT_EQ(result.document.paragraphs[1].format.tabStops.size(), RtfLimits{}.maxTabStops);
}

TEST(RtfReader, EmptyParagraphKeepsTheFormatOfItsMark) {
    // \fs40 comes between two paragraph marks with no text, so the size can be kept only on the
    // mark: the middle paragraph has no run to carry it.
    const RtfParseResult result = Parse("{\\rtf1 a\\par\\fs40\\par b}");
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.document.paragraphs.size(), 3u);
    EXPECT_TRUE(result.document.paragraphs[1].runs.empty());
    EXPECT_EQ(result.document.paragraphs[1].markFormat.fontSize, 40);
}

// ---- pictures ----

TEST(RtfReader, PicturesFromHexAndBinaryData) {
    const RtfParseResult result = Parse(Fixture("pictures.rtf"));
    ASSERT_TRUE(result.ok) << result.error;
    const auto& p = result.document.paragraphs;
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(p.size(), 4u);

    ASSERT_EQ(p[0].runs.size(), 1u);
    ASSERT_TRUE(p[0].runs[0].picture.has_value());
    const Picture& png = *p[0].runs[0].picture;
    EXPECT_EQ(png.type, PictureType::Png);
    EXPECT_EQ(png.data.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.data.size(), 104u);
    // Width and height are in pixels, the goal sizes in twips, here 20 to a pixel (32 * 20 = 640),
    // and the scales in percent. Scaling is kept apart and not multiplied into the goal size.
    EXPECT_EQ(png.width, 32);
    EXPECT_EQ(png.height, 20);
    EXPECT_EQ(png.goalWidth, 640);
    EXPECT_EQ(png.goalHeight, 400);
    EXPECT_EQ(png.scaleX, 150);
    EXPECT_EQ(png.scaleY, 50);
    EXPECT_EQ(p[0].format.alignment, Alignment::Center);

    // JPEG bytes given with \bin, braces among them; the metafile twin is skipped.
    ASSERT_EQ(p[1].runs.size(), 1u);
    ASSERT_TRUE(p[1].runs[0].picture.has_value());
    EXPECT_EQ(p[1].runs[0].picture->type, PictureType::Jpeg);
    EXPECT_EQ(p[1].runs[0].picture->data, std::string("\xff\xd8\xff\xe0}{"));

    // Other kinds of pictures are left out; the text after them stays.
    EXPECT_EQ(PlainText(result.document), u"\uFFFC\n\uFFFC\nТекст\n");
}

// ---- documents written by real programs ----

TEST(RtfReader, DocumentWrittenByLibreOffice) {
    const RtfParseResult result = Parse(Fixture("writer_sample.rtf"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.truncated);
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 6u);

    EXPECT_EQ(ParagraphText(p[0]), u"Заголовок по центру");
    EXPECT_EQ(p[0].format.alignment, Alignment::Center);
    const CharFormat& heading = p[0].runs.at(0).format;
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.fontSize, 32);
    EXPECT_EQ(heading.fontName, "DejaVu Sans");
    EXPECT_EQ(heading.colour, (Rgb{0, 0, 128}));

    EXPECT_EQ(ParagraphText(p[1]),
              u"Обычный текст, жирный, курсив, подчёркнутый, зачёркнутый и красный; выделенный фон.");
    const Document& d = result.document;
    EXPECT_EQ(RunWith(d, u"Обычный")->format.fontName, "DejaVu Serif");
    EXPECT_EQ(RunWith(d, u"Обычный")->format.fontSize, 22);
    EXPECT_FALSE(RunWith(d, u"Обычный")->format.bold);
    EXPECT_TRUE(RunWith(d, u"жирный")->format.bold);
    EXPECT_TRUE(RunWith(d, u"курсив")->format.italic);
    EXPECT_TRUE(RunWith(d, u"подчёркнутый")->format.underline);
    EXPECT_TRUE(RunWith(d, u"зачёркнутый")->format.strike);
    EXPECT_EQ(RunWith(d, u"красный")->format.colour, (Rgb{192, 0, 0}));
    EXPECT_EQ(RunWith(d, u"выделенный")->format.highlight, (Rgb{255, 255, 0}));

    EXPECT_EQ(ParagraphText(p[2]), u"Справа — «кавычки» и ё.");
    EXPECT_EQ(p[2].format.alignment, Alignment::Right);
    EXPECT_EQ(p[3].format.alignment, Alignment::Justify);
    // Indents are in twips: 720 is half an inch, and the first line starts a further 360 in.
    EXPECT_EQ(p[3].format.leftIndent, 720);
    EXPECT_EQ(p[3].format.firstLineIndent, 360);

    // The picture, kept by the program inside a drawing shape.
    EXPECT_EQ(ParagraphText(p[4]), u"Рисунок:  конец.");
    // Counting the pictures catches one that is lost as well as one shown twice.
    int pictures = 0;
    for (const rtf::Run& run : p[4].runs) {
        if (!run.picture) continue;
        ++pictures;
        EXPECT_EQ(run.picture->type, PictureType::Png);
        EXPECT_EQ(run.picture->data.substr(0, 4), "\x89PNG");
        EXPECT_EQ(run.picture->width, 32);
        EXPECT_GT(run.picture->goalWidth, 600);
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(ParagraphText(p[5]), u"Последняя строка.");
}

TEST(RtfReader, DocumentInCodePage1251) {
    const RtfParseResult result = Parse(Fixture("cyrillic_1251.rtf"));
    ASSERT_TRUE(result.ok) << result.error;
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(ParagraphText(p[0]), u"Заголовок");
    EXPECT_EQ(p[0].format.alignment, Alignment::Center);
    EXPECT_TRUE(p[0].runs[0].format.bold);
    EXPECT_EQ(p[0].runs[0].format.colour, (Rgb{0, 0, 128}));
    EXPECT_EQ(p[0].runs[0].format.fontName, "Arial");
    EXPECT_EQ(p[0].runs[0].format.fontSize, 32);

    EXPECT_EQ(ParagraphText(p[1]), u"Ин 3:16 Ибо так возлюбил Бог мир, что отдал Сына.");
    EXPECT_EQ(p[1].format.leftIndent, 240);
    // A hanging indent: 240 - 240 puts the first line at the margin and the lines after it 240
    // twips in.
    EXPECT_EQ(p[1].format.firstLineIndent, -240);
    EXPECT_EQ(p[1].format.spaceAfter, 120);
    EXPECT_TRUE(RunWith(result.document, u"Ибо")->format.italic);
    EXPECT_TRUE(RunWith(result.document, u"что")->format.underline);
    EXPECT_TRUE(RunWith(result.document, u"отдал")->format.strike);
    EXPECT_EQ(RunWith(result.document, u"Сына")->format.colour, (Rgb{192, 0, 0}));

    EXPECT_EQ(ParagraphText(p[2]), u"Ёж – —\u00A0ёж\t•\u2028строка");
    EXPECT_EQ(p[2].format.alignment, Alignment::Right);
    EXPECT_EQ(p[2].runs[0].format.fontName, "Courier New");
    EXPECT_EQ(ParagraphText(p[3]), u"Ж\U0001F600 Б xy\u2011z");
    EXPECT_EQ(ParagraphText(p[4]), u"Конец");
}

// ---- hostile input ----

TEST(RtfReader, DeepNestingIsRefused) {
    // The braces balance, so depth alone is the reason for the refusal. Unlike the bounds on
    // paragraphs, runs and text, which cut the document short and set truncated, this one fails
    // the whole parse.
    const std::string rtf = "{\\rtf1 " + std::string(100'000, '{') + "x" + std::string(100'000, '}') + "}";
    const RtfParseResult result = Parse(rtf);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());

    // Nesting within the bound is fine.
    const std::string fine = "{\\rtf1 " + std::string(200, '{') + "x" + std::string(200, '}') + "}";
    EXPECT_EQ(TextOf(fine), u"x");
}

TEST(RtfReader, BinaryLengthBeyondTheFileStopsCleanly) {
    // \bin999 promises far more bytes than are left. The unfinished picture is dropped, and the
    // text before it stays.
    const RtfParseResult result = Parse("{\\rtf1 abc{\\pict\\pngblip\\bin999 xy}}");
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(PlainText(result.document), u"abc");

    // A negative or absent length counts as no data, so "b" is still text.
    EXPECT_EQ(TextOf("{\\rtf1 a\\bin-5 b}"), u"ab");
    EXPECT_EQ(TextOf("{\\rtf1 a\\bin b}"), u"ab");
    // Twenty digits don't fit in 64 bits. The length must stay huge and not wrap to a small or
    // negative one: the rest of the input is taken as data and "b" is not shown.
    const RtfParseResult huge = Parse("{\\rtf1 a\\bin99999999999999999999 b}");
    ASSERT_TRUE(huge.ok);
    EXPECT_EQ(PlainText(huge.document), u"a");
}

TEST(RtfReader, HugeNumbersAreClamped) {
    // Apart from \sb-5 these numbers don't fit in 32 bits. Sizes end at 2 and 3276 half-points,
    // indents at 31680 twips either way, and spacing can't go below 0. The \cf and \f numbers
    // match no table entry and must merely do no harm.
    const std::string rtf =
        "{\\rtf1\\ansicpg99999999999999\\uc99999999999 \\fs999999999999 big\\fs-99999999999 small"
        "\\li999999999999\\fi-999999999999\\sb-5\\cf99999999999\\f-99999999999 x\\par}";
    const RtfParseResult result = Parse(rtf);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(RunWith(result.document, u"big")->format.fontSize, 3276);
    EXPECT_EQ(RunWith(result.document, u"small")->format.fontSize, 2);
    const ParagraphFormat& format = result.document.paragraphs.at(0).format;
    EXPECT_EQ(format.leftIndent, 31680);
    EXPECT_EQ(format.firstLineIndent, -31680);
    EXPECT_EQ(format.spaceBefore, 0);
}

TEST(RtfReader, LongControlWordsAndBrokenEscapes) {
    const std::string word(5000, 'a');
    // The word must be consumed to its last letter; if reading it stopped at some length, the
    // remaining letters would appear as text.
    EXPECT_EQ(TextOf("{\\rtf1 \\" + word + " x}"), u"x");
    // When no hex digits follow, only the \' is dropped and "zz" stays as text; a single digit
    // before the brace gives nothing.
    EXPECT_EQ(TextOf("{\\rtf1 a\\'zzb\\'4}"), u"azzb");
    // Here the input itself ends inside the escape, which counts as truncation.
    const RtfParseResult cut = Parse("{\\rtf1 a\\'4");
    ASSERT_TRUE(cut.ok);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(PlainText(cut.document), u"a");
}

TEST(RtfReader, TextAfterTheRootGroupIsIgnored) {
    EXPECT_EQ(TextOf("{\\rtf1 in}out{more}"), u"in");
    // The first brace closes the root group and completes the document, so the surplus ones are
    // neither an error nor a truncation.
    const RtfParseResult result = Parse("{\\rtf1 in}}}}");
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.truncated);
}

TEST(RtfReader, BoundsOnParagraphsRunsAndText) {
    // The limits are lowered to keep the inputs small; each input below goes past one of them.
    RtfLimits limits;
    limits.maxParagraphs = 1000;
    limits.maxRuns = 2000;
    limits.maxTextUnits = 5000;

    std::string paragraphs = "{\\rtf1 ";
    for (std::size_t i = 0; i < limits.maxParagraphs + 10; ++i) paragraphs += "\\par";
    paragraphs += "}";
    const RtfParseResult many = ParseRtf(paragraphs, limits);
    ASSERT_TRUE(many.ok);
    EXPECT_TRUE(many.truncated);
    EXPECT_EQ(many.document.paragraphs.size(), limits.maxParagraphs);

    std::string runs = "{\\rtf1 ";
    // Each pass adds two runs, as bold goes on and off: 1010 passes make 2020 runs against 2000
    // allowed. Their 2020 characters stay under the text bound of 5000, so only the run bound can
    // act.
    for (std::size_t i = 0; i < limits.maxRuns / 2 + 10; ++i) runs += "\\b a\\b0 b";
    runs += "}";
    const RtfParseResult manyRuns = ParseRtf(runs, limits);
    ASSERT_TRUE(manyRuns.ok);
    EXPECT_TRUE(manyRuns.truncated);
    EXPECT_EQ(manyRuns.document.paragraphs.at(0).runs.size(), limits.maxRuns);

    const RtfParseResult longText = ParseRtf("{\\rtf1 " + std::string(limits.maxTextUnits + 10, 'x') + "}", limits);
    ASSERT_TRUE(longText.ok);
    EXPECT_TRUE(longText.truncated);
    EXPECT_EQ(PlainText(longText.document).size(), limits.maxTextUnits);
}

TEST(RtfReader, BoundsOnPicturesFontsAndColours) {
    RtfLimits limits;
    limits.maxPictures = 2;
    limits.maxFonts = 3;
    limits.maxColours = 2;
    limits.maxFontNameUnits = 4;
    // One table entry, or two pictures, too many for each limit: \f3 is the fourth font of three
    // allowed, and "Arial Long" is cut to four units. The empty first colour counts towards its
    // limit, so \cf1 still works and \cf2 doesn't.
    std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial Long;}{\\f1 B;}{\\f2 C;}{\\f3 D;}}"
        "{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;}";
    for (int i = 0; i < 4; ++i) rtf += "{\\pict\\pngblip 89504e47}";
    rtf += "\\f0 a\\f3 b\\cf1 c\\cf2 d}";
    const RtfParseResult result = ParseRtf(rtf, limits);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(PlainText(result.document), u"\uFFFC\uFFFCabcd");
    EXPECT_EQ(RunWith(result.document, u"a")->format.fontName, "Aria");
    EXPECT_EQ(RunWith(result.document, u"b")->format.fontName, "");
    EXPECT_EQ(RunWith(result.document, u"c")->format.colour, (Rgb{1, 2, 3}));
    // \f3 is still in force here: changing the colour doesn't bring back the earlier font.
    EXPECT_EQ(RunWith(result.document, u"c")->format.fontName, "");
    EXPECT_FALSE(RunWith(result.document, u"d")->format.colour.has_value());
}

TEST(RtfReader, OversizedPicturesAreLeftOut) {
    RtfLimits limits;
    limits.maxPictureBytes = 1000;
    limits.maxAllPictureBytes = 1500;
    const auto picture = [](std::size_t size) {
        // The single space after the length is the delimiter of \bin and is not counted as data.
        return "{\\pict\\pngblip\\bin" + std::to_string(size) + " " + std::string(size, '\x89') + "}";
    };
    const auto hexPicture = [](std::size_t size) {
        std::string hex;
        // Two hex digits make one byte, so size is the decoded length, the same measure as for
        // \bin.
        for (std::size_t i = 0; i < size; ++i) hex += "89";
        return "{\\pict\\pngblip " + hex + "}";
    };
    // Only pictures that are kept count towards the total of 1500. After the one of 1000 bytes,
    // 600 more would make 1600 and are left out, while 400 make 1400 and fit.
    const std::string rtf = "{\\rtf1 a" + picture(1001) + "b" + hexPicture(1001) + "c" + picture(1000) + "d" +
                            hexPicture(600) + "e" + picture(400) + "}";
    const RtfParseResult result = ParseRtf(rtf, limits);
    ASSERT_TRUE(result.ok);
    // Too large alone, too large alone, shown, beyond the bound on all, shown.
    EXPECT_EQ(PlainText(result.document), u"abc\uFFFCde\uFFFC");
}

TEST(RtfReader, TruncatedFilesGiveTheTextReadSoFar) {
    for (const char* name : {"writer_sample.rtf", "cyrillic_1251.rtf", "pictures.rtf"}) {
        const std::string full = Fixture(name);
        const std::u16string fullText = PlainText(Parse(full).document);
        for (std::size_t cut = 0; cut < full.size(); cut += 97) {
            const RtfParseResult result = Parse(std::string_view(full).substr(0, cut));
            // Shorter than the signature, the input isn't RTF at all and is refused, not
            // truncated.
            if (cut < 5) {
                EXPECT_FALSE(result.ok);
                continue;
            }
            ASSERT_TRUE(result.ok) << name << " cut at " << cut;
            EXPECT_TRUE(result.truncated) << name << " cut at " << cut;
            // A control word cut short may yield one stray character at the end.
            std::u16string text = PlainText(result.document);
            if (!text.empty() && fullText.compare(0, text.size(), text) != 0) text.pop_back();
            EXPECT_EQ(fullText.compare(0, text.size(), text), 0) << name << " cut at " << cut;
        }
    }
}

TEST(RtfReader, RandomMutationsEndCleanly) {
    // Small documents keep the test quick under the sanitizers; the fuzz
    // target (fuzz/run) goes much further.
    const std::string originals[] = {Fixture("cyrillic_1251.rtf"), Fixture("pictures.rtf")};
    // The fixed seed gives the same numbers on each run, so a failure can be repeated with the
    // same build.
    std::mt19937 random(20240611);
    // Characters that mean something in RTF: they hit braces, escapes and numbers far more often
    // than random bytes do.
    const char interesting[] = "{}\\'*;0123456789-abinupctf ";
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = originals[round % 2];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
                case 0: bytes[at] = static_cast<char>(random() % 256); break;
                // The - 1 leaves out the literal's terminating zero.
                case 1: bytes[at] = interesting[random() % (sizeof interesting - 1)]; break;
                case 2: bytes.erase(at, 1 + random() % 16); break;
                // substr makes a copy, so the string can be inserted into itself; up to 63 bytes
                // are repeated, which may duplicate braces or control words.
                default: bytes.insert(at, bytes.substr(random() % bytes.size(), random() % 64)); break;
            }
            // An erase can empty the string, and the next edit takes a remainder by its size,
            // which must not be zero.
            if (bytes.empty()) bytes = "{";
        }
        const RtfParseResult result = Parse(bytes);
        // Either outcome is fine, but a refusal must give its reason; beyond that, the test is
        // that parsing returns at all.
        EXPECT_TRUE(result.ok || !result.error.empty());
    }
    // The bound covers all the rounds together and catches damage that makes parsing very slow.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
}  // namespace oramiq::rtf
