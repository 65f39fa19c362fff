// The running copy on Windows: a named pipe per user and session, and the
// start-up mutex "Oramiq" (session-local) telling a copy that is still
// starting.
#include <windows.h>

#include <iterator>

#include "platform_qt/running_copy.h"

namespace oramiq {

QString RunningCopySocketName() {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    wchar_t user[256 + 1] = {};
    DWORD length = static_cast<DWORD>(std::size(user));
    if (!GetUserNameW(user, &length)) user[0] = L'\0';
    return QStringLiteral("Oramiq-%1-%2").arg(session).arg(QString::fromWCharArray(user));
}

bool AnotherCopyMayBeStarting() {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Oramiq");
    if (mutex == nullptr) return false;
    CloseHandle(mutex);
    return true;
}

void AllowRunningCopyToComeForward() { AllowSetForegroundWindow(ASFW_ANY); }

}  // namespace oramiq
