/*
 * Reads RTF, plain Windows-1251 bytes and unreadable RTF through one function and checks the
 * flags, text or error each one yields.
 */
#include "rich_text/program_document.h"

#include <gtest/gtest.h>

#include <string>

namespace oramiq {
namespace {

TEST(ProgramDocument, RichTextIsADocumentAnythingElseWindows1251Text) {
    const ProgramDocument rich = ReadProgramDocument("{\\rtf1 \\b x\\b0}");
    EXPECT_TRUE(rich.Read);
    EXPECT_TRUE(rich.Rich);
    EXPECT_FALSE(rich.Document.paragraphs.empty());

    // Привет, мир: a final line break ends the last line, one inside starts another.
    for (const char* end : {"\r\n", "\n", "\r", ""}) {
        const ProgramDocument plain =
            ReadProgramDocument(std::string("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0") + end);
        EXPECT_TRUE(plain.Read);
        EXPECT_FALSE(plain.Rich);
        EXPECT_EQ(plain.Text, u"Привет\r\nмир") << end;
    }
    EXPECT_EQ(ReadProgramDocument("").Text, u"");
    // The second break only ends the second empty line, so two empty lines remain, joined by one
    // CR LF.
    EXPECT_EQ(ReadProgramDocument("\r\n\r\n").Text, u"\r\n");
}

TEST(ProgramDocument, ARichTextDocumentBeyondReadingSaysWhy) {
    // The input opens as RTF, so its failure must be reported and not fall back to plain text.
    const ProgramDocument broken = ReadProgramDocument("{\\rtf1 " + std::string(100000, '{'));
    EXPECT_FALSE(broken.Read);
    EXPECT_FALSE(broken.Rich);
    EXPECT_FALSE(broken.Error.empty());
}

}  // namespace
}  // namespace oramiq
