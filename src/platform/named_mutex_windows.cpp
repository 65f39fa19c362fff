/*
 * Creates the named mutex, whose handle stays open until the process ends.
 */
#include "platform/named_mutex.h"

#include <windows.h>

namespace oramiq {

void CreateStartupMutex() { CreateMutexW(nullptr, FALSE, L"Oramiq"); }

}  // namespace oramiq
