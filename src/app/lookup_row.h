// The look-up row of the main window: the book chosen in the book list and
// the three spin edits (chapter, first and last verse), with the coupling of
// the last verse's minimum to the first verse.  A typed reference is put into
// it as the notation read it; the look-up takes the passage it holds, and
// the passage a look-up answered is shown in it.  The window owns one and
// its controls show it; oramiq-cli's parse shows a fresh one.
#pragma once

#include <string>

#include "app/spin_edit_model.h"
#include "engine/references/reference.h"
#include "texts/book_table.h"

namespace oramiq {

class LookupRow {
public:
    // List position of the selected book; -1 when nothing is selected.
    int BookIndex = 0;
    SpinEditModel Chapter;

    const SpinEditModel& Verse1() const { return verse1_; }
    const SpinEditModel& Verse2() const { return verse2_; }

    // Sets the first verse; every change of its value moves the last verse's
    // minimum to it (which may raise the last verse).
    void SetVerse1(int value);
    void SetVerse2(int value) { verse2_.SetValue(value); }

    // The two verses for controls that show and edit them in place.  A
    // control that changed the first verse calls FirstVerseChanged().
    SpinEditModel& Verse1Field() { return verse1_; }
    SpinEditModel& Verse2Field() { return verse2_; }

    // The coupling: the last verse's minimum follows the first verse, which
    // may raise the last verse.  True when the last verse changed.
    bool FirstVerseChanged() { return verse2_.SetMinimum(verse1_.Value()); }

    // What a typed reference asks of the row: selects its book (or none) and
    // puts its numbers into the spin edits, which clamp them; a number that
    // is missing or does not convert leaves its spin edit as it is.
    void Take(const TypedReference& typed, const BookTable& books);

    // The passage the row holds (book 0 when none is selected).
    CitedPassage Passage(const BookTable& books) const;

    // Shows a passage within its first chapter.
    void Show(const CitedPassage& passage, const BookTable& books);

private:
    SpinEditModel verse1_;
    SpinEditModel verse2_;
};

// The passage title of the row after it took a typed reference: "Name k:v1",
// and "-v2" where the reference typed two different verse texts.
std::string RowTitle(const LookupRow& row, const TypedReference& typed, const BookTable& books);

}  // namespace oramiq
