// The running copy's socket on Linux: a Unix-domain socket in the user's own
// runtime folder (XDG_RUNTIME_DIR, which only the user can enter), so no
// other user can reach it or take its name.
#include <unistd.h>
#include <QDir>
#include <QStandardPaths>

#include "platform_qt/running_copy.h"

namespace oramiq {

QString RunningCopySocketName() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath("oramiq.socket");
    return QStringLiteral("oramiq-%1.socket").arg(getuid());
}

// Binding the socket's path succeeds for one copy only; nothing else is
// needed to tell a starting copy.
bool AnotherCopyMayBeStarting() { return false; }

void AllowRunningCopyToComeForward() {}

}  // namespace oramiq
