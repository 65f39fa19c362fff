/*
 * Stores the new place before telling the observers, in the order they were added, so Now()
 * already agrees with what they receive.
 */
#include "app/on_show.h"

namespace oramiq {

void OnShow::Show(const ShownPlace& place, ShowCause cause) {
    now_ = place;
    Tell(cause);
}

void OnShow::Scrolled(int scroll) {
    if (now_.Scroll == scroll) return;
    now_.Scroll = scroll;
    Tell(ShowCause::Scroll);
}

void OnShow::Tell(ShowCause cause) {
    for (const Observer& observer : observers_) observer(now_, cause);
}

}  // namespace oramiq
