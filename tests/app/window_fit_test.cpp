/*
 * Checks how a stored window rectangle is fitted to the screens present now. The size is settled
 * first, then the screen, then the position, and with no screens known the rectangle is returned
 * as stored.
 */
#include "app/window_fit.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

// These match the default window size, so a smaller stored size grows to it.
constexpr int kMinW = 480, kMinH = 280;

TEST(FitOnScreens, TheWholeWindowLandsOnOneScreen) {
    // A 1920 x 1040 area, as at 100 %, and the same screen at 200 %; a second
    // screen to the right of the first.
    const std::vector<ScreenArea> full{{0, 0, 1920, 1040}};
    // At 200 % the same screen measures half as much in window units.
    const std::vector<ScreenArea> doubled{{0, 0, 960, 520}};
    const std::vector<ScreenArea> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    const std::vector<ScreenArea> small{{0, 0, 400, 250}};
    const struct {
        const char* what;
        WindowPlacement stored;
        std::vector<ScreenArea> screens;
        WindowPlacement expected;
    } cases[] = {
        {"well inside stays", {100, 200, 480, 280}, full, {100, 200, 480, 280}},
        {"saved at 100 %, opened at 200 %", {800, 400, 480, 280}, doubled, {480, 240, 480, 280}},
        {"saved at 100 %, wholly off the screen at 200 %", {1400, 700, 480, 280}, doubled, {80, 80, 480, 280}},
        {"too large for the screen is made smaller", {0, 0, 1600, 900}, doubled, {0, 0, 960, 520}},
        {"the size limits apply first", {10, 10, 100, 22}, full, {10, 10, 480, 280}},
        {"over the left and top edges", {-300, -50, 480, 280}, full, {0, 0, 480, 280}},
        {"straddling two screens goes to the one it covers most", {1800, 100, 480, 280}, two, {1920, 100, 480, 280}},
        {"on the second screen stays there", {2000, 700, 480, 280}, two, {2000, 700, 480, 280}},
        {"a screen that is gone: the default place", {2500, 300, 480, 280}, full, {80, 80, 480, 280}},
        {"a screen smaller than the minimum: the top-left corner shows", {50, 50, 480, 280}, small, {0, 0, 480, 280}},
        {"no screens known: as stored", {5000, 5000, 480, 280}, {}, {5000, 5000, 480, 280}},
    };
    for (const auto& c : cases) {
        // Two cases traced: at 200 % a left edge of 800 moves to 960 - 480 = 480; the straddling
        // window covers 120 of the first screen and 360 of the second, so it moves to 1920.
        const WindowPlacement got = FitOnScreens(c.stored, c.screens, kMinW, kMinH);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.XPos << "," << got.YPos << " " << got.Width << "x"
                                   << got.Height;
    }
}

TEST(FitOnScreens, ExtremeNumbersDoNotOverflow) {
    const std::vector<ScreenArea> full{{0, 0, 1920, 1040}};
    // Left plus width is far beyond an int here. Cut to the full screen size, the window can only
    // sit at 0, 0.
    const WindowPlacement got = FitOnScreens({2147483000, -2147483000, 2147483647, 2147483647}, full, kMinW, kMinH);
    EXPECT_EQ(got, (WindowPlacement{0, 0, 1920, 1040}));
}

}  // namespace
}  // namespace oramiq
