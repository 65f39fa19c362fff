/*
 * Builds the per-user folders from the system's known folders, and tests a folder by creating a
 * file that removes itself. The folders are only named here, not created.
 */
#include "platform/user_dirs.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

namespace oramiq {
namespace {

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::filesystem::path result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = std::filesystem::path(path) / L"Oramiq";
    // Must be called even when the lookup failed; null is allowed.
    CoTaskMemFree(path);
    return result;
}

}  // namespace

std::filesystem::path UserConfigDirectory() { return KnownFolder(FOLDERID_RoamingAppData); }

std::filesystem::path UserDataDirectory() { return KnownFolder(FOLDERID_RoamingAppData) / L"Texts"; }

std::filesystem::path UserCacheDirectory() {
    const std::filesystem::path local = KnownFolder(FOLDERID_LocalAppData);
    // Appending to an empty path would give the relative folder "Cache".
    return local.empty() ? local : local / L"Cache";
}

bool IsWritableDirectory(const std::filesystem::path& dir) {
    const std::filesystem::path probe = dir / (L".oramiq-write-test-" + std::to_wstring(GetCurrentProcessId()));
    // CREATE_NEW refuses an existing file, and closing the handle deletes the probe.
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

}  // namespace oramiq
