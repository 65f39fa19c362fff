// The pictures of the program's skin, drawn by our own code.  Each is sized
// in device-independent pixels and drawn at the given device pixel ratio, so
// it stays crisp on high-density screens.
#pragma once

#include <QColor>
#include <QPixmap>

namespace oramiq {

// The primary screen's device pixel ratio; 1 without a running application.
qreal DefaultDevicePixelRatio();

QPixmap BackgroundTile(qreal dpr = DefaultDevicePixelRatio());    // 30 x 30, light grey pinstripes
QPixmap HeaderTile(qreal dpr = DefaultDevicePixelRatio());        // 23 x 22, stripes between dark lines
QPixmap PinButton(qreal dpr = DefaultDevicePixelRatio());         // 13 x 15, grey, dark square
QPixmap PinButtonOn(qreal dpr = DefaultDevicePixelRatio());       // 13 x 15, blue, light square: on top
QPixmap HideButton(qreal dpr = DefaultDevicePixelRatio());        // 13 x 15, red, minus
QPixmap RollUpButton(qreal dpr = DefaultDevicePixelRatio());      // 13 x 15, orange, black bar
QPixmap CloseButton(qreal dpr = DefaultDevicePixelRatio());       // 13 x 15, green, cross
QPixmap FindButton(qreal dpr = DefaultDevicePixelRatio());        // 77 x 25, blue, "открыть"
QPixmap SearchButton(qreal dpr = DefaultDevicePixelRatio());      // 77 x 25, green, "поиск"
QPixmap VersionBarLeft(qreal dpr = DefaultDevicePixelRatio());    // 10 x 18
QPixmap VersionBarRight(qreal dpr = DefaultDevicePixelRatio());   // 10 x 18
QPixmap VersionBarCenter(qreal dpr = DefaultDevicePixelRatio());  // 10 x 18, stretched between the ends
QPixmap ConfigButton(qreal dpr = DefaultDevicePixelRatio());      // 40 x 19, magenta, ticked box
QPixmap HelpButton(qreal dpr = DefaultDevicePixelRatio());        // 40 x 19, yellow, question mark
QPixmap CheckBoxUnticked(qreal dpr = DefaultDevicePixelRatio());  // 15 x 17, empty blue box
// 17 x 19: the same box, drawn 2 pixels lower so that the picture placed 2
// pixels higher shows it in the same place, with a tick running out past
// its top-right corner.
QPixmap CheckBoxTicked(qreal dpr = DefaultDevicePixelRatio());
QPixmap TrayIconImage(qreal dpr = DefaultDevicePixelRatio());  // 32 x 32, a dark book with a light cross

// The colour of the ring round the control that has the keyboard focus: the
// deep blue of the check boxes' frame, clear on the grey background, on the
// header strip and beside every button.
QColor FocusMarkColour();

}  // namespace oramiq
