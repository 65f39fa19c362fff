// The same passage in another version: its verses carried from one
// version's numbering into the other's (numbering.h), verse by verse, and
// written as that version's passages.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/numbering/numbering.h"
#include "engine/references/citation_reader.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"

namespace oramiq {

class OpenVersion;

// An open version with the numbering in force for it (nullptr: none known,
// its numbers are kept).  The version must outlive what is made with it.
struct NumberedVersion {
    const OpenVersion& Version;
    const NumberingSystem* Numbering = nullptr;
};

// A version as the mapping sees it.  The book table and contents must outlive it.
struct MappedVersion {
    MappedVersion(const BookTable& books, const VersionContents& contents, const NumberingSystem* numbering);
    // An open version's books and contents.
    explicit MappedVersion(const NumberedVersion& version);

    const BookTable& Books;
    const VersionContents& Contents;
    const NumberingSystem* Numbering;  // nullptr: none known, numbers are kept
    std::vector<int> Identities;       // IdentifyVersionBooks(Books)
    // The version's own citation reader, when it has one ready (an open
    // version's); otherwise one is made for each reference carried.
    const CitationReader* Reader = nullptr;
};

struct PassageMapping {
    std::vector<CitedPassage> Passages;  // in the other version, in order
    // A verse shown holds more than the passage asked for: the passage is
    // part of it (Synodal 3 John 1:15 is part of the English 1:14).
    bool Partial = false;
    int Missing = 0;  // verses of the passage with no verse in the other version
};

// A verse by its book number in its version.
struct PlacedVerse {
    int Book = 0, Chapter = 0, Verse = 0;
    bool operator==(const PlacedVerse&) const = default;
};

// The verses of a passage, chapter after chapter, as far as the version has them.
std::vector<PlacedVerse> PassageVerses(const CitedPassage& passage, const VersionContents& contents);

// What a heading (verse 0 of the other numbering: a psalm's title, which
// the English numbering leaves without a number) is carried to.
enum class HeadingPlace { FirstVerse, Nowhere };

// The verses of `to` that a verse of `from` stands for, in order; none where
// `to` lacks it.  Books, numberings and headings as MapPassage takes them,
// save that `headings` says where a heading goes.
std::vector<PlacedVerse> MapVerseInto(const PlacedVerse& verse, const MappedVersion& from, const MappedVersion& to,
                                      HeadingPlace headings = HeadingPlace::FirstVerse);

// The passage (of `from`, checked against its contents) in `to`.  Books are
// matched by what their names tell (SameBookIn); where both versions'
// numberings are known and differ, each verse goes where the mapping puts
// it, a psalm heading to the psalm's first verse; otherwise it keeps its
// numbers.  Verses that land together are written as one range, across
// chapters too.
PassageMapping MapPassage(const CitedPassage& passage, const MappedVersion& from, const MappedVersion& to);

// Every passage of a list, the mappings' passages one after the other.
PassageMapping MapPassages(std::span<const CitedPassage> passages, const MappedVersion& from, const MappedVersion& to);

// What the mapping did not carry whole: nothing, the whole place, some of
// its verses, or verses that are part of a verse of the other version.
enum class MappingLack { None, Place, SomeVerses, PartOfVerse };

MappingLack LackOf(const PassageMapping& mapping);

// The line that tells it (Windows-1251); empty when it carried every verse
// to verses of its own.  `title` is the other version's.
std::string MappingNote(const PassageMapping& mapping, std::string_view title);

// A reference (a look-up's canonical reference or a list) carried into
// another version.
struct CarriedReference {
    // The numberings differ, or the reference holds several passages, and
    // something of it is in the other version.
    bool Carried = false;
    std::string Reference;                 // PassageListReference in the other version
    std::string Note;                      // MappingNote
    MappingLack Lack = MappingLack::None;  // what Note says, for the window to word
};

// Reads the reference in `from` as a look-up does (ReferencePassages).
CarriedReference CarryReference(std::string_view reference, const MappedVersion& from, const MappedVersion& to,
                                std::string_view toTitle);

}  // namespace oramiq
