// Which numbering system a version follows, found from the version's own
// chapters and verses.
//
// The rule: a version is compared with every system whose mapping SWORD
// knows (Synodal, KJV, KJVA, NRSV, NRSVA, Vulg, Calvin, DarbyFr, Segond; the
// others SWORD maps as if they were KJVA) over the books it holds (those the
// book names identify; of two books identified as one, the first).  A chapter counts against a system when the version
// and the system give it a different number of verses, or only one of them
// has it; the system with the fewest such chapters is the version's.  Among
// equals, the one with the fewest chapters in books the version lacks wins (a
// version of 66 books is KJV, not KJV with the deuterocanon), and then the
// first in the list above.  A version none of whose books is identified, or
// whose closest system agrees with fewer than half of its chapters, has no
// numbering: its passages are never mapped.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbering/numbering.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"

namespace oramiq {

// The chapters of one book of a version: its identity (book_names.h) and the
// verses of chapter k at index k - 1 (0 for a chapter the version lacks).
struct BookChapters {
    int Book = -1;
    std::vector<int> Verses;
};

struct NumberingFit {
    const NumberingSystem* System = nullptr;  // nullptr: none is close
    int DifferingChapters = 0;
    int AgreeingChapters = 0;  // of the version's chapters
    int ChaptersOfMissingBooks = 0;
};

// The closest known system to the version's chapters, by the rule above.
NumberingFit ClosestNumbering(std::span<const BookChapters> version);

// The same for a version's book table and contents (VersionChapters of them).
NumberingFit ClosestNumbering(const BookTable& books, const VersionContents& contents);

// The chapters of a version's books as the look-ups read them, by book
// identity; `identities` is IdentifyVersionBooks of its book table (indexed
// by book number).  Books not identified are left out.
std::vector<BookChapters> VersionChapters(const VersionContents& contents, std::span<const int> identities);

// A version's numbering: the system the settings name for it, when they name
// a known one, else the closest.
struct VersionNumbering {
    const NumberingSystem* System = nullptr;
    bool Named = false;       // the settings' choice
    std::string UnknownName;  // a name the settings give that no system has
};

// `named` is the settings' name for the version (empty: none); `closest` is
// run only when it is needed.  Throws what `closest` throws.
template <typename Closest>
VersionNumbering ChooseNumbering(std::string_view named, Closest&& closest) {
    VersionNumbering chosen;
    if (!named.empty()) {
        chosen.System = FindNumberingSystem(named);
        chosen.Named = chosen.System != nullptr;
        if (!chosen.Named) chosen.UnknownName = std::string(named);
    }
    if (chosen.System == nullptr) chosen.System = closest().System;
    return chosen;
}

class OpenVersion;

// The numbering in force for an open version: the system `named` names (the
// settings' name for it; empty: none), else the closest
// (OpenVersion::Numbering).
VersionNumbering NumberingInForce(std::string_view named, const OpenVersion& version);

// The numbering in force for an open version as a caller that may ask for it
// knows it: what `asked` answers (the settings' choice, NumberingInForce
// above), asked only here, when the numbering is needed; without it, the
// closest.
using AskNumbering = std::function<const NumberingSystem*()>;
const NumberingSystem* NumberingInForce(const OpenVersion& version, const AskNumbering& asked);

// The closest system to a version file, opened for the purpose.  Throws
// IoError.
NumberingFit ReadVersionNumbering(const std::filesystem::path& file);

}  // namespace oramiq
