#include "app/tray_tip.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

struct TipCase {
    const char* passageTitle;
    std::size_t limit;
    const char* tip;
};

TEST(TrayTip, ShortensThePassageTitleAndKeepsTheProgramsName) {
    const TipCase cases[] = {
        // Fits: the application title as it is.
        {"Иоанна 3:16", 63, "Иоанна 3:16 - Oramiq"},
        {"Иоанна 3:16", 20, "Иоанна 3:16 - Oramiq"},
        // A list of references loses its last ones whole, never half of one.
        {"Ин 3:16; Рим 8:28; Деян 4:12", 30, "Ин 3:16; Рим 8:28… - Oramiq"},
        {"Ин 3:16; Рим 8:28; Деян 4:12", 28, "Ин 3:16; Рим 8:28… - Oramiq"},
        {"Ин 3:16; Рим 8:28; Деян 4:12", 27, "Ин 3:16; Рим 8:28… - Oramiq"},
        {"Ин 3:16; Рим 8:28; Деян 4:12", 26, "Ин 3:16… - Oramiq"},
        // Verses of one chapter go one by one.
        {"Ин 3:1,3,5,7", 20, "Ин 3:1,3,5… - Oramiq"},
        {"Ин 3:1,3,5,7", 19, "Ин 3:1,3… - Oramiq"},
        // One word longer than the room: cut inside it.
        {"Иоанна 3:16", 15, "Иоанн… - Oramiq"},
        // No room even for the name: the plain cut.
        {"Иоанна 3:16", 8, "Иоанна 3"},
    };
    for (const TipCase& c : cases) {
        const std::string tip = ComposeTrayTip(W1251(c.passageTitle), c.limit);
        EXPECT_EQ(Windows1251ToUtf8(tip), c.tip) << c.passageTitle << " in " << c.limit;
        EXPECT_LE(tip.size(), c.limit);
    }
}

TEST(TrayTip, TwelveReferencesFitSixtyThreeCharacters) {
    const std::string title = W1251(
        "Ин 3:16; Рим 8:28; 1Кор 13:4; Мф 5:3; Пс 22:1; Быт 1:1; Ис 53:5; Еф 2:8; Флп 4:13; Евр 11:1; Иак 1:5; "
        "Деян 4:12");
    const std::string tip = ComposeTrayTip(title, 63);
    EXPECT_LE(tip.size(), 63u);
    EXPECT_TRUE(tip.ends_with(W1251("… - Oramiq"))) << Windows1251ToUtf8(tip);
    EXPECT_TRUE(tip.starts_with(W1251("Ин 3:16; Рим 8:28;")));
}

}  // namespace
}  // namespace oramiq
