#include "texts/version_catalogue.h"

#include "texts/text_encoding.h"
#include "texts/text_errors.h"
#include "texts/version_file_encoding.h"
#include "texts/version_file_size.h"
#include "texts/version_header.h"

namespace oramiq {
namespace {

bool HasVersionExtension(const std::filesystem::path& name) {
    const auto u8 = name.u8string();
    if (u8.size() < 4) return false;
    const auto tail = u8.substr(u8.size() - 4);
    auto lower = [](char8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    return lower(tail[0]) == '.' && lower(tail[1]) == 't' && lower(tail[2]) == 'x' && lower(tail[3]) == 'n';
}

}  // namespace

std::vector<std::filesystem::path> ListVersionFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename();
        if (!HasVersionExtension(name)) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;  // follows links
        names.push_back(name);
    }
    return names;
}

VersionScan ScanVersions(const std::filesystem::path& dir) { return ScanVersions(std::vector{dir}); }

VersionScan ScanVersions(const std::vector<std::filesystem::path>& dirs) {
    VersionScan scan;
    for (const auto& dir : dirs) {
        for (auto& name : ListVersionFiles(dir)) {
            try {
                if (VersionFileTooLarge(dir / name)) {
                    scan.Skipped.push_back(VersionFileTooLargeMessage(dir / name));
                    continue;
                }
                if (!HeldAsVersion(EncodingOfVersionFile(dir / name))) {
                    scan.Skipped.push_back(Utf8VersionFileMessage(dir / name));
                    scan.Utf8Files.push_back(dir / name);
                    continue;
                }
                scan.Versions.push_back({ReadVersionTitle(dir / name), name, dir});
            } catch (const IoError& e) {
                if (!scan.Error.empty()) scan.Error += '\n';
                scan.Error += e.what();
                scan.Unreadable.push_back(e);
            }
        }
    }
    return scan;
}

}  // namespace oramiq
