/*
 * Checks what title and font are read straight from a version file, without building an index.
 * Each case is written to a temporary file and read back, with the expected text turned into
 * Windows-1251 for the comparison. The two readers differ in reach: the title counts only within
 * the header, while a font line is found in the body too. They also differ in strictness, as a
 * malformed title gives an empty string and a malformed size throws.
 */
#include "texts/version_header.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::TempDir;

const DisplayFont kDefaults{"Verdana", 8};

TEST(ReadVersionTitle, FromTheHeaderOnly) {
    struct Case {
        const char* text;
        const char* title;
    };
    // A title needs the comma that closes it, its key may be in either case, and the last one of
    // the header wins. An empty line or a chapter marker ends the header, so a title after either
    // is not seen.
    const Case cases[] = {
        {"#TITLE=Учебный перевод,\n#1=Бытие,Быт\n<1>1\n1\tx\n", "Учебный перевод"},
        {"#TITLE=Без запятой\n<1>1\n1\tx\n", ""},
        {"#title=Строчными,\n<1>1\n", "Строчными"},
        {"#TITLE=Первый,\n#TITLE=Второй,\n<1>1\n", "Второй"},
        {"#1=Бытие,Быт\n\n#TITLE=После пустой строки,\n", ""},
        {"#1=Бытие,Быт\n<1>1\n#TITLE=В тексте,\n", ""},
        {"", ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto file = dir.WriteVersion("v.txn", c.text);
        EXPECT_EQ(ReadVersionTitle(file), W1251(c.title)) << c.text;
    }
}

TEST(ReadVersionTitle, AFileWithAByteOrderMarkHasNoHeader) {
    TempDir dir;
    // The mark stands before the "#", so the first line does not begin as a header line and the
    // title after it is not taken.
    const auto file = dir.Write("bom.txn", "\xEF\xBB\xBF#TITLE=Title,\r\n<1>1\r\n1\tx\r\n");
    EXPECT_EQ(ReadVersionTitle(file), "");
}

TEST(ReadVersionFont, FirstFontLineAnywhereOrTheDefaults) {
    struct Case {
        const char* text;
        const char* name;
        int size;
    };
    // The first matching line decides: "#Fonts=Arial,9" wins over the "#Font=Tahoma,10" below it.
    // A space before the size is allowed.
    const Case cases[] = {
        {"#TITLE=T,\n#Font=Times New Roman,11\n<1>1\n", "Times New Roman", 11},
        {"#Font=Times New Roman, 14\n", "Times New Roman", 14},
        {"#TITLE=T,\n<1>1\n1\tx\n#Font=Arial,9\n", "Arial", 9},  // found in the body too
        {"#Fonts=Arial,9\n#Font=Tahoma,10\n", "Arial", 9},       // a key that begins with Font
        {"#Font=,12\n", "Verdana", 8},                           // empty name: the default name and size
        {"#font=Arial,12\n", "Verdana", 8},                      // "#Font" is matched with its case
        {"#TITLE=T,\n<1>1\n", "Verdana", 8},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto file = dir.WriteVersion("v.txn", c.text);
        const DisplayFont font = ReadVersionFont(file, kDefaults);
        EXPECT_EQ(font.Name, W1251(c.name)) << c.text;
        EXPECT_EQ(font.Size, c.size) << c.text;
    }
}

TEST(ReadVersionFont, ASizeThatIsNotAWholeNumberIsAConversionError) {
    TempDir dir;
    // Three ways to lack a whole number: letters after the digits, no comma at all, and nothing
    // after the comma.
    for (const char* text : {"#Font=Arial,14pt\n", "#Font=Arial\n", "#Font=Arial,\n"}) {
        const auto file = dir.WriteVersion("v.txn", text);
        EXPECT_THROW(ReadVersionFont(file, kDefaults), ConversionError) << text;
    }
    const auto file = dir.WriteVersion("v.txn", "#Font=Arial,14pt\n");
    // The message has to quote the offending text. The loop above has already required that this
    // same line throws.
    try {
        ReadVersionFont(file, kDefaults);
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("14pt"), std::string::npos);
    }
}

TEST(VersionHeaderReaders, MissingFileIsAnIoError) {
    TempDir dir;
    EXPECT_THROW(ReadVersionTitle(dir.path() / "gone.txn"), IoError);
    EXPECT_THROW(ReadVersionFont(dir.path() / "gone.txn", kDefaults), IoError);
}

}  // namespace
}  // namespace oramiq
