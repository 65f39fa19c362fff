#include "app/profile_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

using testing::ReadAll;
using testing::TempDir;

class ProfileFileTest : public ::testing::Test {
protected:
    std::filesystem::path Ini(std::string_view bytes) { return dir.Write("pelvar.ini", bytes); }
    std::filesystem::path IniPath() const { return dir.path() / "pelvar.ini"; }
    std::vector<std::string> DirectoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempDir dir;
};

TEST_F(ProfileFileTest, IntegerAndBooleanForms) {
    struct Case {
        const char* value;
        int integer;  // read with default 80
        bool flag;    // read with default true
    };
    const Case cases[] = {
        {"5", 5, true},     {"0", 0, false},     {" -7 ", -7, true},   {"2", 2, true},    {"0x10", 16, true},
        {"0X1f", 31, true}, {"$10", 16, true},   {"\"12\"", 12, true}, {"ten", 80, true}, {"true", 80, true},
        {"", 80, true},     {"10 px", 80, true}, {"0x", 80, true},     {"1.5", 80, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ProfileFile file(Ini(std::string("[Window]\r\nKey=") + c.value + "\r\n"));
        EXPECT_EQ(file.ReadInteger("Window", "Key", 80), c.integer);
        EXPECT_EQ(file.ReadBool("Window", "Key", true), c.flag);
        // A word is the default whichever it is; a number decides by itself.
        EXPECT_EQ(file.ReadBool("Window", "Key", false), c.integer == 80 ? false : c.flag);
    }
}

TEST_F(ProfileFileTest, StringValueIsTrimmedUnquotedAndCapped) {
    struct Case {
        std::string raw;
        std::string expected;
    };
    const std::string longValue(3000, 'x');
    const Case cases[] = {
        {"  plain text \t", "plain text"},
        {"\"quoted\"", "quoted"},
        {"'single'", "single"},
        {" \" inner blanks \" ", " inner blanks "},
        {"\"\"", ""},
        {"\"", "\""},
        {"\"mixed'", "\"mixed'"},
        {"\"\"twice\"\"", "\"twice\""},
        {"a=b", "a=b"},
        {"", ""},
        {longValue, std::string(2047, 'x')},
        {"\"" + longValue + "\"", std::string(2047, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.substr(0, 20));
        ProfileFile file(Ini("[Text]\nTitle=" + c.raw + "\n"));
        EXPECT_EQ(file.ReadString("Text", "Title", "default"), c.expected);
    }
}

TEST_F(ProfileFileTest, NamesMatchWithoutRegardToCaseOrBlanks) {
    const std::string cyrillic = W1251("[ Окно ]\r\n  Ключ  = значение\r\n");
    ProfileFile file(Ini("[window]\r\nalwaysontop=0\r\n" + cyrillic));
    EXPECT_FALSE(file.ReadBool("Window", "AlwaysOnTop", true));
    EXPECT_FALSE(file.ReadBool("WINDOW", "ALWAYSONTOP", true));
    EXPECT_EQ(file.ReadString(W1251("ОКНО"), W1251("ключ"), ""), W1251("значение"));

    // A write finds the key too and keeps the file's own spelling of it.
    file.WriteBool("WINDOW", "AlwaysOnTop", true);
    EXPECT_EQ(ReadAll(IniPath()), "[window]\r\nalwaysontop=1\r\n" + cyrillic);
}

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesDefault) {
    ProfileFile missing(IniPath());
    EXPECT_EQ(missing.ReadString("Window", "FontName", "Verdana"), "Verdana");
    EXPECT_EQ(missing.ReadInteger("Window", "XPos", 80), 80);
    EXPECT_FALSE(missing.ValueExists("Window", "XPos"));
    EXPECT_FALSE(std::filesystem::exists(IniPath()));  // reading creates nothing

    ProfileFile file(Ini("[Text]\nXPos=1\n[Window]\nYPos=2\n"));
    EXPECT_EQ(file.ReadInteger("Window", "XPos", 80), 80);
    EXPECT_EQ(file.ReadInteger("Other", "YPos", 80), 80);
    EXPECT_TRUE(file.ValueExists("Window", "YPos"));
}

TEST_F(ProfileFileTest, CommentsJunkAndStrayKeysDoNotConfuseReading) {
    ProfileFile file(
        Ini("XPos=1\n"   // before any section
            "[Window\n"  // no closing bracket: not a section
            "[Window]\n"
            ";XPos=2\n"
            "  ; YPos=3\n"
            "XPos\n"
            "garbage \x01\xff\n"
            "  XPos  =  7  \n"
            "XPos=8\n"  // only the first one counts
            "[Window]\n"
            "YPos=9\n"));  // a second section of the name is not read
    EXPECT_EQ(file.ReadInteger("Window", "XPos", 80), 7);
    EXPECT_EQ(file.ReadInteger("Window", "YPos", 80), 80);
}

TEST_F(ProfileFileTest, BinaryContentReadsAsDefaultsAndSurvivesWrites) {
    constexpr char kJunk[] = "\x00\xff\xfe[\x00]=\x1a\r\r\n=\n[]\n\x7f\x80=\x81";
    const std::string junk(kJunk, sizeof kJunk - 1);
    ProfileFile file(Ini(junk));
    EXPECT_EQ(file.ReadInteger("Window", "XPos", 80), 80);
    file.WriteInteger("Window", "XPos", 5);
    EXPECT_EQ(ReadAll(IniPath()), junk + "\r\n[Window]\r\nXPos=5\r\n");
    EXPECT_EQ(file.ReadInteger("Window", "XPos", 80), 5);
}

TEST_F(ProfileFileTest, FirstWriteCreatesTheFileWithCrLf) {
    ProfileFile file(IniPath());
    file.WriteString("Text", "Title", W1251("Синодальный"));
    file.WriteInteger("Window", "XPos", -3);
    EXPECT_EQ(ReadAll(IniPath()), W1251("[Text]\r\nTitle=Синодальный\r\n[Window]\r\nXPos=-3\r\n"));
}

// The same edits on a file with either line ending: the new lines take the
// file's own ending, and every line not written keeps its bytes.
TEST_F(ProfileFileTest, WritesEditInPlaceAndKeepTheFilesLineEnding) {
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(eol == "\r" ? "CR" : eol == "\n" ? "LF" : "CR LF");
        const auto lines = [&eol](std::initializer_list<std::string_view> list) {
            std::string text;
            for (std::string_view line : list) text.append(line).append(eol);
            return text;
        };
        ProfileFile file(Ini(lines({"; settings", "[Window]", "XPos = 10 ", "Unknown=keep me", "YPos=", "Width=   ",
                                    "; end of window", "", "", "[Other]", "Foo=bar", "[Text]", "Title=old"})));
        file.WriteInteger("Window", "XPos", 20);     // keeps " = " around the value
        file.WriteInteger("Window", "YPos", 30);     // empty value
        file.WriteInteger("Window", "Width", 500);   // blanks only
        file.WriteInteger("Window", "Height", 280);  // new: after the section's last line
        file.WriteString("Text", "Title", "new");
        file.WriteBool("Text", "LoadDefaultText", false);  // new in the last section
        file.WriteString("Fresh", "Key", "v");             // new section at the end
        EXPECT_EQ(ReadAll(IniPath()), lines({"; settings", "[Window]", "XPos = 20", "Unknown=keep me", "YPos=30",
                                             "Width=500", "; end of window", "Height=280", "", "", "[Other]", "Foo=bar",
                                             "[Text]", "Title=new", "LoadDefaultText=0", "[Fresh]", "Key=v"}));
    }
}

TEST_F(ProfileFileTest, CrOnlyLineEndsAndAUtf8MarkAreReadAndKept) {
    // As saved by an old Mac editor, and by Notepad "as UTF-8": every key is
    // found, and writes keep the file's form instead of adding sections.
    struct Case {
        const char* name;
        std::string mark;
        std::string eol;
    };
    for (const Case& c : {Case{"CR", "", "\r"}, Case{"BOM", "\xEF\xBB\xBF", "\r\n"},
                          Case{"BOM, CR", "\xEF\xBB\xBF", "\r"}, Case{"BOM, LF", "\xEF\xBB\xBF", "\n"}}) {
        SCOPED_TRACE(c.name);
        // A UTF-8 file holds its Cyrillic as UTF-8.
        const std::string title = c.mark.empty() ? W1251("Синодальный") : "Синодальный";
        ProfileFile file(
            Ini(c.mark + "[Window]" + c.eol + "XPos=10" + c.eol + "[Text]" + c.eol + "Title=" + title + c.eol));
        EXPECT_EQ(file.ReadInteger("Window", "XPos", 80), 10);
        EXPECT_EQ(file.ReadString("Text", "Title", ""), W1251("Синодальный"));

        file.WriteInteger("Window", "XPos", 20);
        file.WriteInteger("Window", "YPos", 30);
        file.WriteString("Text", "Title", W1251("Новый"));
        const std::string updated = c.mark.empty() ? W1251("Новый") : "Новый";
        EXPECT_EQ(ReadAll(IniPath()), c.mark + "[Window]" + c.eol + "XPos=20" + c.eol + "YPos=30" + c.eol + "[Text]" +
                                          c.eol + "Title=" + updated + c.eol);
        EXPECT_EQ(file.ReadString("Text", "Title", ""), W1251("Новый"));
    }
}

// What a value should read back as once written: one line, cut to the
// longest value a read returns.
std::string AsStored(std::string value) {
    value = value.substr(0, ProfileFile::kMaxValueLength);
    for (char& ch : value)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return value;
}

TEST_F(ProfileFileTest, WhatIsWrittenReadsBackAndSavingAgainChangesNothing) {
    // Random values rich in what a line and a read treat specially: blanks
    // and tabs at either end, quotation marks, line breaks, "=" and "[",
    // Cyrillic, now and then longer than a read returns.  Written into files
    // of each line ending, with and without a UTF-8 mark.
    std::mt19937 rng(1251);
    const std::string alphabet = W1251("аЯ") + " \t\"'=[];\r\nxX0";
    for (int round = 0; round < 600; ++round) {
        std::string value;
        const size_t length = round % 100 == 7 ? 2040 + rng() % 20 : rng() % 12;
        for (size_t i = 0; i < length; ++i) value += alphabet[rng() % alphabet.size()];
        const std::string start[] = {"", "[Text]\r\nTitle=  old  \r\n", "[Text]\nTitle=\"q\"\n",
                                     "[Text]\rTitle=\r[Other]\rA=1\r", "\xEF\xBB\xBF[Text]\r\nTitle=x\r\n"};
        ProfileFile file(Ini(start[round % 5]));
        file.WriteString("Text", "Title", value);
        file.WriteString("Text", "Next", "after");
        ASSERT_EQ(file.ReadString("Text", "Title", "?"), AsStored(value)) << "round " << round;
        ASSERT_EQ(file.ReadString("Text", "Next", "?"), "after") << "round " << round;
        ASSERT_EQ(file.ReadString("Other", "A", "1"), "1") << "round " << round;

        // Saving what was read changes nothing, however often.
        const std::string once = ReadAll(IniPath());
        for (int again = 0; again < 3; ++again) {
            file.WriteString("Text", "Title", file.ReadString("Text", "Title", "?"));
            file.WriteString("Text", "Title", value);
        }
        ASSERT_EQ(ReadAll(IniPath()), once) << "round " << round;
    }
}

TEST_F(ProfileFileTest, FileWithoutFinalLineBreak) {
    ProfileFile file(Ini("[Window]\r\nXPos=1"));
    EXPECT_EQ(file.ReadInteger("Window", "XPos", 80), 1);
    file.WriteInteger("Window", "XPos", 2);
    EXPECT_EQ(ReadAll(IniPath()), "[Window]\r\nXPos=2");
    file.WriteInteger("Window", "YPos", 3);
    EXPECT_EQ(ReadAll(IniPath()), "[Window]\r\nXPos=2\r\nYPos=3\r\n");

    ProfileFile other(Ini("[Window]\nXPos=1"));
    other.WriteString("Text", "Title", "t");
    EXPECT_EQ(ReadAll(IniPath()), "[Window]\nXPos=1\n[Text]\nTitle=t\n");
}

TEST_F(ProfileFileTest, WritesGoToTheFirstSectionAndKeyOfTheName) {
    ProfileFile file(Ini("[Window]\nA=1\nA=2\n[Text]\n[Window]\nB=3\n"));
    file.WriteInteger("Window", "A", 5);
    file.WriteInteger("Window", "B", 6);
    EXPECT_EQ(ReadAll(IniPath()), "[Window]\nA=5\nA=2\nB=6\n[Text]\n[Window]\nB=3\n");
    EXPECT_EQ(file.ReadInteger("Window", "B", 0), 6);
}

TEST_F(ProfileFileTest, BatchEqualsWritingOneByOne) {
    const std::string start = "[Text]\nTitle=x\n\n[Window]\r\nA=1";
    const std::vector<ProfileEntry> entries = {
        {"Window", "B", "2"}, {"Text", "Title", "y"}, {"New", "K", "v"},
        {"window", "a", "3"}, {"Text", "Z", ""},      {"NEW", "K", "w"},
    };
    ProfileFile file(Ini(start));
    for (const ProfileEntry& e : entries) file.WriteString(e.Section, e.Key, e.Value);
    const std::string oneByOne = ReadAll(IniPath());

    ProfileFile batch(Ini(start));
    batch.WriteBatch(entries);
    EXPECT_EQ(ReadAll(IniPath()), oneByOne);
    EXPECT_EQ(oneByOne, "[Text]\nTitle=y\nZ=\n\n[Window]\r\nA=3\nB=2\n[New]\nK=w\n");
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheFileAndNoTemporary) {
    const std::string original = "[Window]\r\nXPos=1\r\n; mine\r\n";
    ProfileFile file(Ini(original));
    // A disk that fills up halfway through the new content.
    file.SetContentWriter([](std::FILE* f, std::string_view content) {
        const std::size_t half = std::fwrite(content.data(), 1, content.size() / 2, f);
        return half > content.size();  // never: the rest does not fit
    });
    const std::vector<ProfileEntry> entries = {{"Window", "XPos", "2"}, {"Window", "YPos", "3"}};
    try {
        file.WriteBatch(entries);
        FAIL() << "no error";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + DisplayPath(IniPath()));
    }
    EXPECT_EQ(ReadAll(IniPath()), original);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"pelvar.ini"});

    file.SetContentWriter(nullptr);  // the disk has room again
    file.WriteInteger("Window", "XPos", 2);
    EXPECT_EQ(ReadAll(IniPath()), "[Window]\r\nXPos=2\r\n; mine\r\n");
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"pelvar.ini"});
}

#ifndef _WIN32  // pipes, devices, processes killed mid-way
TEST_F(ProfileFileTest, AWriteKilledAtAnyMomentLeavesTheOldOrTheNewFileAndTheNextStartSweepsUp) {
    // A writer process saving two contents in turn is killed at random
    // moments: the file is whole every time, and what the write left beside
    // it is gone after the sweep the program makes when it starts.
    const std::string titleA(1500, 'a'), titleB(900, 'b');
    std::string contentA, contentB;
    {
        ProfileFile file(IniPath());
        file.WriteString("Text", "Title", titleA);
        contentA = ReadAll(IniPath());
        file.WriteString("Text", "Title", titleB);
        contentB = ReadAll(IniPath());
    }
    std::mt19937 rng(20261216);
    int leftovers = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ProfileFile file(IniPath());
            for (unsigned i = 0;; ++i) {
                try {
                    file.WriteString("Text", "Title", i % 2 == 0 ? titleA : titleB);
                } catch (...) {
                    _exit(3);
                }
            }
        }
        usleep(static_cast<useconds_t>(200 + rng() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own, round " << round;

        const std::string now = ReadAll(IniPath());
        ASSERT_TRUE(now == contentA || now == contentB) << "round " << round << ": " << now.size() << " bytes";
        if (DirectoryNames().size() > 1) ++leftovers;
        ProfileFile(IniPath()).RemoveLeftovers();
        ASSERT_EQ(DirectoryNames(), std::vector<std::string>{"pelvar.ini"}) << "round " << round;
    }
    RecordProperty("kills that left a temporary file", leftovers);
}

#endif

TEST_F(ProfileFileTest, TheSweepLeavesRunningSavesAndOtherFilesAlone) {
    ProfileFile file(Ini("[Text]\r\nTitle=x\r\n"));
    // What the sweep must not take: files of other names, and a folder.
    for (const char* name : {"pelvar.ini.tmp", "pelvar.ini.0123456789ab.tmp.bak", "pelvar.ini.0123456789xy.tmp",
                             "other.ini.0123456789ab.tmp", "pelvar.ini.0123456789ab"})
        dir.Write(name, "keep");
    std::filesystem::create_directory(dir.path() / "pelvar.ini.fedcba987654.tmp");
    auto sortedNames = [&] {
        auto names = DirectoryNames();
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> kept = sortedNames();
    dir.Write("pelvar.ini.0123456789ab.tmp", "left over");
    dir.Write("pelvar.ini.ABCDEF012345.tmp", "left over");

    // The sweep comes while a save is under way (another copy of the
    // program starting, say): that save's new file stays, and the save ends
    // well.
    int sweeps = 0;
    file.SetContentWriter([&](std::FILE* f, std::string_view content) {
        ProfileFile(IniPath()).RemoveLeftovers();
        ++sweeps;
        return std::fwrite(content.data(), 1, content.size(), f) == content.size();
    });
    file.WriteString("Text", "Title", "y");

    EXPECT_EQ(sweeps, 1);
    EXPECT_EQ(file.ReadString("Text", "Title", ""), "y");
    EXPECT_EQ(sortedNames(), kept);
}

TEST_F(ProfileFileTest, UnwritablePlacesRaiseTheWriteError) {
    const auto noDir = dir.path() / "missing" / "pelvar.ini";
    ProfileFile inMissingDir(noDir);
    EXPECT_EQ(inMissingDir.ReadInteger("Window", "XPos", 80), 80);
    try {
        inMissingDir.WriteInteger("Window", "XPos", 1);
        FAIL() << "no error";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + DisplayPath(noDir));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));

    // A directory where the file should be is neither read nor replaced.
    std::filesystem::create_directory(IniPath());
    ProfileFile isDir(IniPath());
    EXPECT_EQ(isDir.ReadInteger("Window", "XPos", 80), 80);
    EXPECT_THROW(isDir.WriteInteger("Window", "XPos", 1), SettingsWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(IniPath()));
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"pelvar.ini"});
}

}  // namespace
}  // namespace oramiq
