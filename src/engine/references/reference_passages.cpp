/*
 * Turns a typed reference into passages the version holds, passing the notation's reading through
 * a fresh look-up selection and cutting it to the chapter's verse count.
 */
#include "engine/references/reference_passages.h"

#include <algorithm>

#include "engine/references/reference.h"
#include "engine/references/reference_reading.h"
#include "engine/window/lookup_selection.h"
#include "engine/window/ref_change.h"

namespace oramiq {

std::vector<CitedPassage> ReferencePassages(std::string_view reference, const CitationReader& reader) {
    const ReferenceReading reading = ChooseReading(reference, reader);
    if (!reading.Notation) return reading.Passages;
    const BookTable& books = reader.Books();
    LookupSelection selection;
    RefChange(reference, books, selection);
    const ReferenceParts parts = SplitReference(reference);
    // With no verse typed, the last verse goes to the control's maximum, and the min below brings
    // it down: a chapter of 36 verses ends at 36.
    if (parts.VerseFromText.empty() && parts.VerseToText.empty()) selection.SetVerse2(SpinEditModel::kMaximum);
    const int book = books.BookAtPosition(selection.BookIndex);
    const int chapter = selection.Chapter.Value();
    const int count = reader.Contents().VerseCount(book, chapter);
    const int first = selection.Verse1().Value();
    if (book <= 0 || first > count) return {};
    const int last = std::min(selection.Verse2().Value(), count);
    if (last < first) return {};
    return {CitedPassage{book, chapter, first, chapter, last}};
}

}  // namespace oramiq
