// On Windows: the version from RtlGetVersion (which, unlike GetVersionEx,
// is not capped by the compatibility shims), the processor and the memory
// from the system's own calls.
#include <windows.h>

#include "platform/system_facts.h"

namespace oramiq {
namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

}  // namespace

void ReadSystemFacts(SystemFacts& facts) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        // GetProcAddress's FARPROC goes through the generic function pointer
        // type, the one conversion between function types that is meant.
        const auto address = reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "RtlGetVersion"));
        if (auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(address)) rtlGetVersion(&version);
    }
    switch (version.dwPlatformId) {
        case VER_PLATFORM_WIN32s: facts.Family = PlatformFamily::Win32s; break;
        case VER_PLATFORM_WIN32_WINDOWS: facts.Family = PlatformFamily::Windows95; break;
        case VER_PLATFORM_WIN32_NT: facts.Family = PlatformFamily::WindowsNT; break;
        default: facts.Family = PlatformFamily::Unknown; break;
    }
    facts.MajorVersion = version.dwMajorVersion;
    facts.MinorVersion = version.dwMinorVersion;
    facts.BuildNumber = version.dwBuildNumber;

    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    facts.ProcessorType = info.dwProcessorType;

    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory)) {
        facts.TotalMemoryBytes = memory.ullTotalPhys;
        facts.AvailableMemoryBytes = memory.ullAvailPhys;
    }
}

}  // namespace oramiq
