// A verse of a SWORD module made into the text of one verse line: plain text
// without notes, markup or line breaks, in UTF-8.
//
// The module's entry goes through two steps around the module's own renderer
// (which turns its markup into plain text):
//
//  1. PrepareRawEntry, on the entry as stored: every note (footnote, cross-
//     reference; OSIS and ThML <note>, GBF <RF>...<Rf>) is taken out and its
//     place marked, every heading (OSIS <title>, GBF <TS>...<Ts>: section
//     headings and psalm titles, which the renderer would otherwise keep in
//     a text handed to it) is taken out, whatever follows the milestone that
//     ends the book is dropped (a module may append a glossary to the last
//     verse), and character entities outside tags are turned into marks
//     that the renderer passes through unchanged (it would drop them).  Marks
//     are ASCII control characters, so they survive any of the module
//     encodings.
//  2. CleanVerseText, on the rendered text: markup the renderer left is
//     removed, the marks are resolved, and whitespace is collapsed: every run
//     of blanks, tabs and line breaks becomes one blank, and the text is
//     trimmed.  A note's place becomes a blank only where two words would
//     otherwise be glued together ("God<note/>created" gives "God created",
//     "Christ,<note/>the" gives "Christ, the", "said<note/>." gives "said.").
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

std::string PrepareRawEntry(std::string_view raw);

std::string CleanVerseText(std::string_view rendered);

// Both steps without a renderer: for markup that needs none, and for tests.
std::string PlainVerseText(std::string_view markup);

}  // namespace oramiq
