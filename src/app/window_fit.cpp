/*
 * Fits a stored window rectangle to one screen: the size is raised to the minimum, the screen is
 * chosen by overlapping area, then size and position are limited to it. The size is settled before
 * the position, which is computed from it.
 */
#include "app/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace oramiq {
namespace {

std::int64_t Overlap(const ScreenArea& s, const WindowPlacement& w) {
    // The edges are added in 64 bits, since a stored position plus a size can exceed int.
    const std::int64_t left = std::max<std::int64_t>(s.Left, w.XPos);
    const std::int64_t top = std::max<std::int64_t>(s.Top, w.YPos);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{s.Left} + s.Width, std::int64_t{w.XPos} + w.Width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{s.Top} + s.Height, std::int64_t{w.YPos} + w.Height);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

// The position along one axis that keeps [pos, pos + size) inside
// [start, start + length), the start winning when it cannot.
int Inside(int pos, int size, int start, int length) {
    // On a screen from 0 to 1000 a size of 800 gives 200, so position 500 becomes 200; a size of
    // 1200 gives -200, and the start wins.
    const std::int64_t last = std::int64_t{start} + length - size;
    return static_cast<int>(std::max<std::int64_t>(start, std::min<std::int64_t>(pos, last)));
}

}  // namespace

WindowPlacement FitOnScreens(const WindowPlacement& stored, const std::vector<ScreenArea>& screens, int minimumWidth,
                             int minimumHeight) {
    WindowPlacement w = stored;
    w.Width = std::max(w.Width, minimumWidth);
    w.Height = std::max(w.Height, minimumHeight);
    if (screens.empty()) return w;

    const ScreenArea* best = nullptr;
    std::int64_t most = 0;
    for (const ScreenArea& s : screens) {
        const std::int64_t overlap = Overlap(s, w);
        // Strictly greater: the earlier screen keeps a tie, and no overlap at all leaves best
        // null.
        if (overlap > most) most = overlap, best = &s;
    }
    if (best == nullptr) {
        const WindowPlacement defaults;
        w.XPos = defaults.XPos;
        w.YPos = defaults.YPos;
        best = &screens.front();
        for (const ScreenArea& s : screens)
            if (Overlap(s, w) > Overlap(*best, w)) best = &s;
    }
    w.Width = std::max(std::min(w.Width, best->Width), minimumWidth);
    w.Height = std::max(std::min(w.Height, best->Height), minimumHeight);
    w.XPos = Inside(w.XPos, w.Width, best->Left, best->Width);
    w.YPos = Inside(w.YPos, w.Height, best->Top, best->Height);
    return w;
}

}  // namespace oramiq
