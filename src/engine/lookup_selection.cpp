/*
 * Raises or lowers verse2_'s minimum along with verse1_ when SetValue reports true.
 */
#include "engine/lookup_selection.h"

namespace oramiq {

void LookupSelection::SetVerse1(int value) {
    if (verse1_.SetValue(value)) verse2_.SetMinimum(verse1_.Value());
}

}  // namespace oramiq
