/*
 * Asks Windows for the executable's path, growing the buffer until it fits.
 */
#include "platform/executable_dir.h"

#include <windows.h>

#include <vector>

namespace oramiq {

std::filesystem::path ExecutableDirectory() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A truncated path gives n equal to the buffer size.
        if (n < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), n)).parent_path();
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace oramiq
