// Passage retrieval: a chapter found in the version file and the verses of
// the selection taken from it, with the canonical reference of what is shown.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbering/version_numbering.h"
#include "texts/book_table.h"

namespace oramiq {

// The words that, typed as the whole reference in any case, show the system
// report or one of the program's documents instead of a passage.
enum class ReservedWord { None, Ver, About, Help, Logo };

ReservedWord ClassifyReservedWord(std::string_view currentRef);

// "About.pvr", "Help.pvr", "Logo.pvr"; empty for the others.
std::string DocumentFileName(ReservedWord word);

// The verse lines of a chapter in file order: the lines after its marker up
// to the next marker line, an empty line, or the end of the text.  Empty when
// the chapter is not in the file.  Throws IoError.
std::vector<std::string> ReadChapter(const std::filesystem::path& file, int book, int chapter);

class OpenVersion;

// "Бытие 51:1 не существует!": the message of a first verse beyond its
// chapter (or a chapter the version lacks).
std::string MissingVerseMessage(const BookTable& books, int book, int chapter, int verse1);

struct PassageLookup {
    bool Found = false;
    std::string Message;  // "Бытие 51:1 не существует!" when not found
    // When not found, the place that does not exist, for the window to word
    // in its language: the book's name (Windows-1251; empty when no book is
    // selected), the chapter and the first verse.
    std::string MissingBook;
    int MissingChapter = 0;
    int MissingVerse = 0;
    std::vector<std::string> Lines;  // the verse lines shown, as stored; empty verses as empty_verse.h shows them
    int Verse2 = 0;                  // the last verse, lowered to the chapter's end
    std::string CanonicalRef;        // "Abbrev k:v1[-v2]"
};

// Looks up verses verse1..verse2 of chapter k of book b (0 when no book is
// selected) in the open version.  `numbering` tells the numbering in force
// for it (NumberingInForce), asked only when an empty verse is shown.
PassageLookup LookupPassage(const OpenVersion& version, int book, int chapter, int verse1, int verse2,
                            const AskNumbering& numbering = nullptr);

}  // namespace oramiq
