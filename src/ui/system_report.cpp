#include "ui/system_report.h"

namespace oramiq {

// The labels of the report; the values that need the operating system are
// not gathered yet, and show as unknown.
QStringList SystemReportLines() {
    return {"System: (Unknown)",        "Version: 0.0",          "Build: 0",
            "Processor type: 0",        "Total memory: 0 KB",    "Free memory: 0",
            "Screen properties: 0x0 (0bit)", "Default language: ", "Verdana font installed: 0"};
}

}  // namespace oramiq
