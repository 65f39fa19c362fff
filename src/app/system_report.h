// The system report shown for the reserved word VER: nine lines, a label and
// a value each, in fixed forms, worded from the facts the platform and the
// window gather (platform/system_facts.h).
#pragma once

#include <string>
#include <vector>

#include "platform/system_facts.h"

namespace oramiq {

// The nine lines, UTF-8.
std::vector<std::string> FormatSystemReport(const SystemFacts& facts);

}  // namespace oramiq
