// The nine lines of the system report shown for the reserved word VER.
#pragma once

#include <QStringList>

namespace oramiq {

QStringList SystemReportLines();

}  // namespace oramiq
