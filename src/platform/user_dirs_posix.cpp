/*
 * Builds the per-user folders from the XDG variables, falling back to HOME, and tests a folder by
 * creating a file in it. The folders are only named here, not created.
 */
#include "platform/user_dirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace oramiq {
namespace {

std::filesystem::path XdgDirectory(const char* variable, const char* fallbackUnderHome) {
    // A relative value counts as unset, as the XDG rules require.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        return std::filesystem::path(value) / "oramiq";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / fallbackUnderHome / "oramiq";
    return {};
}

}  // namespace

std::filesystem::path UserConfigDirectory() { return XdgDirectory("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserDataDirectory() { return XdgDirectory("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserCacheDirectory() { return XdgDirectory("XDG_CACHE_HOME", ".cache"); }

bool IsWritableDirectory(const std::filesystem::path& dir) {
    // mkstemp overwrites the six X's with a unique name, which unlink then needs.
    std::string probe = (dir / ".oramiq-write-test-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd == -1) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace oramiq
