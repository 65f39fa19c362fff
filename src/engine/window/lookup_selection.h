// What the look-up row of the main window holds: the book selected in the
// book list and the three spin edits, with the coupling of the last verse's
// minimum to the first verse.  The reference parser writes it; passage
// retrieval reads it; the window owns one and its controls show it.
#pragma once

#include "engine/window/spin_edit_model.h"

namespace oramiq {

class LookupSelection {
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

private:
    SpinEditModel verse1_;
    SpinEditModel verse2_;
};

}  // namespace oramiq
