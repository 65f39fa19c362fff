// A verse line that holds its number and no text ("25\t"), as a version
// imported into a numbering that places a verse elsewhere keeps it: the
// imported World English Bible leaves Romans 16:25-27 empty (their text
// ends Romans 14), 3 John 1:15 (in 1:14), Acts 8:37 (left out of its text).
//
// The pane shows such a verse as its number and a dash, and after a run of
// them a line that points to where their text stands when the numberings
// tell it, worded in the version's language (version_language.h): "see Rom
// 14:23" in an English text, «см. Рим 14:23» in a Russian one.  So does each
// column when versions are read side by side (parallel_passages.h).
//
// The rule: the other numbering (the Synodal for a version not numbered so,
// the KJV for one that is) puts the verses elsewhere in the book (KJV Romans
// 16:25-27 are Synodal Romans 14:24-26); where the version has those verses
// with text, the line points to them; where its chapter ends before them, to
// its last verse, to which an import into a numbering without them appends
// their text (the WEB's Romans 14:23).  A verse the other numbering keeps in
// its place, or lacks, gets no such line.
//
// The quotation copy leaves both kinds of line out: a dash is not Scripture
// and the pointer is the program's own note.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbering/version_numbering.h"

namespace oramiq {

class OpenVersion;

// A verse line of the version with nothing but blanks after its number.
bool IsEmptyVerseLine(std::string_view line);

// The pane's lines for verse lines `lines` of chapter `chapter` of book
// `book`, the first of them verse `firstVerse`: each empty verse as its
// number, a tab and a dash, and after each run of them its pointer line
// ("\tsee Rom 14:23") where there is one; the others as stored.
// `numbering` tells the numbering in force for the version (NumberingInForce).
std::vector<std::string> ShownVerseLines(const OpenVersion& version, const AskNumbering& numbering, int book,
                                         int chapter, int firstVerse, std::span<const std::string_view> lines);

// The pane's line for one empty verse line: its number, a tab and a dash.
std::string EmptyVersePaneLine(std::string_view line);

// The pointer line after the run of empty verses `first` to `last` of
// chapter `chapter` of book `book` ("\tsee Rom 14:23"); empty when the
// numberings do not tell where their text stands.  `numbering` as for
// ShownVerseLines.
std::string EmptyVersesPointer(const OpenVersion& version, const AskNumbering& numbering, int book, int chapter,
                               int first, int last);

// A line ShownVerseLines writes for empty verses: a dash line or a pointer.
bool IsEmptyVersePaneLine(std::string_view line);

}  // namespace oramiq
