#include "engine/versions/cache_file.h"

#include <cstdio>
#include <exception>
#include <system_error>

#include "texts/file_replacement.h"

namespace oramiq {

std::filesystem::path VersionCacheFile(const std::filesystem::path& folder, const std::filesystem::path& versionFile,
                                       std::u8string_view suffix) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(versionFile, ec);
    if (ec) whole = versionFile;
    const std::u8string text = whole.generic_u8string();
    const std::uint64_t h = CacheHash(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    char hex[17];
    for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 0xF];
    hex[16] = '\0';
    std::u8string name = versionFile.filename().u8string();
    name += u8"-";
    name.append(hex, hex + 16);
    name += suffix;
    return folder / std::filesystem::path(name);
}

std::uint64_t CacheHash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

void PutCacheKind(std::string& out, const CacheFileKind& kind) {
    out.append(kind.Magic, sizeof kind.Magic);
    PutCacheValue(out, kind.Format);
}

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
