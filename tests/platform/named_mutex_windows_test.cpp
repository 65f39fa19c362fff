#include "platform/named_mutex.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace oramiq {
namespace {

TEST(StartupMutexWindows, ExistsUnderItsNameOnceCreated) {
    CreateStartupMutex();
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Oramiq");
    ASSERT_NE(mutex, nullptr) << "error " << GetLastError();
    CloseHandle(mutex);
    CreateStartupMutex();  // a second claim is quiet
}

}  // namespace
}  // namespace oramiq
