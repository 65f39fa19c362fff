/*
 * Checks how a verse entry with OSIS or GBF markup becomes one line of plain text. PlainVerseText
 * does it in one call. PrepareRawEntry and CleanVerseText do it in two, with room for a renderer
 * between them that strips tags, so what the first step leaves for the second has to survive as
 * text. Most tests are tables of markup and the expected line.
 */
#include "import/verse_text.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

struct Case {
    const char* markup;
    const char* plain;
};

// A removed note must not join two words, nor add a blank where none belongs.
// "in<note>…</note>his" has a letter on both sides and becomes "in his"; "said<note>…</note>."
// meets a full stop and becomes "said."; "one <note>x</note> two" already has its blanks and keeps
// a single one. A note that is never closed swallows the rest of the entry.
TEST(VerseText, NotesLeaveABlankOnlyBetweenWords) {
    const Case cases[] = {
        // The note stands between two words with nothing around it.
        {"<w>God</w><note placement=\"foot\"><reference>1:1 </reference>Elohim.</note><w>created</w> the heavens",
         "God created the heavens"},
        {"Jesus Christ,<note>Messiah</note><w>the</w> son", "Jesus Christ, the son"},
        {"as Moses declared in<note>See Deuteronomy 31:21.</note>his song", "as Moses declared in his song"},
        // Before punctuation, after an opening bracket, beside blanks: nothing.
        {"he said<note>Or, spoke</note>.", "he said."},
        {"(<note>x</note>word)", "(word)"},
        {"“Yes<note>x</note>”", "“Yes”"},
        {"one <note>x</note> two", "one two"},
        {"one<note>x</note> two", "one two"},
        {"<note>only a note</note>", ""},
        {"  <note>lead</note>Text", "Text"},
        // Cross-references, self-closing and nested notes, GBF notes.
        {"a<note type=\"crossReference\"><reference osisRef=\"Gen.1.1\">Gen 1:1</reference></note>b", "a b"},
        {"a<note n=\"1\"/>b", "a b"},
        {"a<note>outer <note>inner</note> still</note>b", "a b"},
        {"a<note>never closed", "a"},
        {"word<RF>a GBF note<Rf>word", "word word"},
        {"Upper<NOTE>x</NOTE>case", "Upper case"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainVerseText(c.markup), c.plain) << c.markup;
}

TEST(VerseText, WhitespaceCollapsesAndTrims) {
    // Some literals are split before "b" because b is a hex digit: written together, "\x7Fb" would
    // be read as one longer escape.
    const Case cases[] = {
        {"a  b", "a b"},
        {" \t a\r\n\r\nb \n", "a b"},
        {"Yahweh, how my adversaries have increased!\nMany are those who rise up against me. \n",
         "Yahweh, how my adversaries have increased! Many are those who rise up against me."},
        {"a\xE2\x80\x83\xE2\x80\xA8"
         "b",
         "a b"},  // an em space and a line separator
        {"a\x01\x1A\x7F"
         "b",
         "a b"},  // control characters are blanks
        {"a\xC2\xA0"
         "b",
         "a\xC2\xA0"
         "b"},  // a no-break space stays
        {"", ""},
        {" \n\t ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainVerseText(c.markup), c.plain) << c.markup;
}

// What stands in place of a tag depends on the tag. Inline markup such as hi leaves nothing, so
// "G" and "od" join to "God", while a line break, a division or a heading leaves a blank. A
// heading goes together with its text, unlike a w element, whose text stays.
TEST(VerseText, MarkupAndHeadingsGo) {
    const Case cases[] = {
        {"<w lemma=\"strong:H0430\">In</w> <w lemma=\"strong:H0853\">the</w> beginning", "In the beginning"},
        {"<hi type=\"italic\">G</hi>od", "God"},         // inline markup joins
        {"line one<lb/>line two", "line one line two"},  // breaks separate
        {"end.<div eID=\"x\" type=\"x-p\"/><div sID=\"y\" type=\"x-p\"/>Next", "end. Next"},
        {"<title canonical=\"true\" type=\"psalm\">A Psalm by David.</title> <l>Yahweh</l>", "Yahweh"},
        {"a<title>Heading</title>b", "a b"},
        {"<TS>A GBF heading<Ts>Text", "Text"},
        {"Amen.  <chapter eID=\"Rev.22\"/><div canonical=\"true\" eID=\"g1\" osisID=\"Rev\" type=\"book\"/> "
         "<div sID=\"g2\" type=\"glossary\"/> <title>Glossary</title> Abaddon is Hebrew for destruction.",
         "Amen."},                               // nothing after the book's end
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},  // no tag: text
    };
    for (const Case& c : cases) EXPECT_EQ(PlainVerseText(c.markup), c.plain) << c.markup;
}

// Entities are decoded after the tags are gone. Decoded earlier, "&lt;b&gt;" would turn into a tag
// and vanish instead of being shown as "<b>". An unknown entity and a lone ampersand stay as they
// are written.
TEST(VerseText, EntitiesBecomeTheirCharacters) {
    const Case cases[] = {
        {"Tom &amp; Jerry", "Tom & Jerry"},           {"&lt;b&gt; is no tag", "<b> is no tag"},
        {"&quot;q&quot; &apos;a&apos;", "\"q\" 'a'"}, {"caf&#233; &#x2014; &#X2014;", "café — —"},
        {"&mdash;&laquo;x&raquo;", "—«x»"},           {"&unknown; & alone", "&unknown; & alone"},
        {"<w gloss=\"&amp;\">word</w>", "word"},  // entities inside tags are the tag's
    };
    for (const Case& c : cases) EXPECT_EQ(PlainVerseText(c.markup), c.plain) << c.markup;
}

TEST(VerseText, MarksSurviveARendererThatStripsMarkup) {
    // What a renderer does between the two steps: tags out, text through.
    const auto render = [](const std::string& prepared) {
        // Drops everything from "<" to ">", so a blank that the first step marked with a tag would
        // be lost here.
        std::string out;
        bool inTag = false;
        for (char c : prepared) {
            if (c == '<')
                inTag = true;
            else if (c == '>')
                inTag = false;
            else if (!inTag)
                out += c;
        }
        return out;
    };
    const std::string prepared = PrepareRawEntry("<w>God</w><note>n</note><w>said</w> &lt;x&gt; &amp; &#233;");
    // The note and its text must be gone before rendering, since a renderer that removes tags
    // alone would let the "n" through into the verse.
    EXPECT_EQ(prepared.find("note"), std::string::npos);
    // The blank between "God" and "said" comes from what the note left behind. That "<x>" is still
    // there shows the entities stayed encoded until this last step.
    EXPECT_EQ(CleanVerseText(render(prepared)), "God said <x> & é");
}

}  // namespace
}  // namespace oramiq
