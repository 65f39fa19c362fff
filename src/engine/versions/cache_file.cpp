#include "engine/versions/cache_file.h"

#include <cstdio>
#include <exception>
#include <system_error>

#include "texts/file_replacement.h"

namespace oramiq {

bool WriteCacheFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    try {
        return ReplaceFileContent(file, [&](std::FILE* f) { return WriteAll(f, bytes); }).Succeeded();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace oramiq
