// Where there is no X server and no Windows (the offscreen platform, a build
// without XCB), the window keeps Qt's own flag.
#include "platform_qt/stay_on_top.h"

namespace oramiq {

bool StaysOnTopNatively() { return false; }

void SetStayOnTopNatively(QWindow&, bool) {}

}  // namespace oramiq
