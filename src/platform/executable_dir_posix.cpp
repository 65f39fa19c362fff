/*
 * Follows the /proc/self/exe link to the running executable and returns its parent folder.
 */
#include "platform/executable_dir.h"

#include <system_error>

namespace oramiq {

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace oramiq
