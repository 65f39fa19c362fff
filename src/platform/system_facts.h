// What the operating system tells about itself for the system report: the
// platform, its version and build, the processor and the memory.  The screen,
// the language and the fonts come from the window toolkit.
#pragma once

#include "engine/system_report.h"

namespace oramiq {

// Fills the platform, version, build, processor and memory fields.
void ReadSystemFacts(SystemFacts& facts);

}  // namespace oramiq
