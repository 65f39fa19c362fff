/*
 * Moves the last verse's minimum along whenever the first verse changes.
 */
#include "engine/window/lookup_selection.h"

namespace oramiq {

void LookupSelection::SetVerse1(int value) {
    if (verse1_.SetValue(value)) FirstVerseChanged();
}

}  // namespace oramiq
