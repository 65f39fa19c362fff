// A passage in another version, as the engine answers it: the passage on
// show when another version is chosen (mapped through the numberings, or
// carried over by its book, chapter and verses), the passages of a look-up
// beside the versions read with it, and a reference carried into another
// version for the command line's map and --also.  The window and the
// command line present the answers; they decide nothing of them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbering/passage_mapping.h"
#include "engine/passages/lookup.h"
#include "engine/passages/parallel_passages.h"
#include "engine/references/citation_reader.h"
#include "engine/versions/version_switch.h"
#include "texts/book_table.h"

namespace oramiq {

// The passage on show as the look-up row names it: book (0: none), chapter
// and verses, and the reference as written (Windows-1251).
struct PassageOnShow {
    int Book = 0, Chapter = 0, Verse1 = 0, Verse2 = 0;
    std::string Reference;
};

// What the passage on show becomes in the version switched to.
struct SwitchAnswer {
    enum class Kind {
        Nothing,  // nothing was on show: no passage, a reserved word
        Mapped,   // carried into the new numbering, or a list: Mapped
        Carried,  // the same book, chapter and verses: Carried
    };
    Kind What = Kind::Nothing;
    CarriedReference Mapped;
    CarriedPassage Carried;
};

// Whether a switch carries the passage on show over: not when no passage is
// on show, nor a document or the report a reserved word showed.
bool CarriesOver(const PassageOnShow& shown);

// The passage on show (read with `shownBooks`, the books it was shown
// with) in the version switched to, `to`.  `left` is the version left, with
// its numbering; null when it can no longer be read: the passage is then
// carried over without the mapping.  Throws IoError when `to` cannot be
// read.
SwitchAnswer AnswerSwitch(const PassageOnShow& shown, const BookTable& shownBooks, const NumberedVersion* left,
                          const NumberedVersion& to);

// A reference of `from`, read as a look-up reads it (reference_reading.h),
// in version `to`.
struct ReferenceInVersion {
    bool Read = false;       // the reference names a passage of `from`
    PassageMapping Mapping;  // the passages in `to`
    std::string Note;        // MappingNote, with the title of `to`
};
ReferenceInVersion MapReference(std::string_view reference, const NumberedVersion& from, const NumberedVersion& to);

// The passages a look-up shows in `current` beside the same passages in
// each of `others`; no columns when there are no others or no passages
// (a document, the report, a message).
ParallelPassages PassagesBeside(const LookupAnswer& answer, const NumberedVersion& current,
                                std::span<const NumberedVersion> others);

}  // namespace oramiq
