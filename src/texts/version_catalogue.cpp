/*
 * Builds the list of installed versions from one or more folders. ListVersionFiles collects and
 * sorts the names in a folder, and ScanVersions puts each file through the size check, the
 * encoding check and the reading of its title, in that order. A file that fails goes to the
 * matching list of VersionScan and the loop moves on. Order is by folder first, then by name, and
 * the same name in two folders gives two entries.
 */
#include "texts/version_catalogue.h"

#include <algorithm>

#include "texts/text_encoding.h"
#include "texts/text_errors.h"
#include "texts/utf8.h"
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

// A file name as Windows compares names when it lists a folder: UTF-16 code
// units, each upper-cased (here the letters of Latin and Cyrillic names).
std::u16string NameOrderKey(const std::filesystem::path& name) {
    const auto u8 = name.u8string();
    const std::string_view text(reinterpret_cast<const char*>(u8.data()), u8.size());
    std::u16string key;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = DecodeUtf8(text, pos);
        // These ranges lie 0x20 above their capitals. 0xF7 is the division sign, which has no
        // capital.
        if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) {
            c -= 0x20;
        } else if (c >= 0x450 && c <= 0x45F) {
            // ѐ to џ lie 0x50 above their capitals: ё, 0x451, becomes 0x401.
            c -= 0x50;
        } else if (c == 0xFF) {
            // The capital of ÿ lies outside Latin-1, so no fixed distance fits.
            c = 0x178;
        }
        // Split into surrogates so that keys compare by code unit: these characters then sort
        // before U+E000 to U+FFFF, unlike by code point.
        if (c >= 0x10000) {
            key += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            key += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            key += static_cast<char16_t>(c);
        }
    }
    return key;
}

}  // namespace

bool ListedBefore(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::u16string keyA = NameOrderKey(a), keyB = NameOrderKey(b);
    if (keyA != keyB) return keyA < keyB;
    // Without this, the sort would see such names as equal and their order could follow the file
    // system's.
    return a.native() < b.native();  // names that differ in letter case alone
}

std::vector<std::filesystem::path> ListVersionFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    // An error ends the listing without throwing: a folder that cannot be opened gives an empty
    // list, and names found before a later error are kept.
    for (; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename();
        if (!HasVersionExtension(name)) continue;
        // A separate error code, so that one entry whose type cannot be told is passed over
        // without ending the loop.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;  // follows links
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), ListedBefore);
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
                    // Only the files in UTF-8 are noted here; those too large appear in Skipped
                    // alone.
                    scan.Utf8Files.push_back(dir / name);
                    continue;
                }
                // The title is read before the entry is added, so a throw leaves no half-made
                // entry in Versions.
                scan.Versions.push_back({ReadVersionTitle(dir / name), name, dir});
            } catch (const IoError& e) {
                // The line break goes between messages, so Error neither begins nor ends with one
                // added here.
                if (!scan.Error.empty()) scan.Error += '\n';
                scan.Error += e.what();
                scan.Unreadable.push_back(e);
            }
        }
    }
    return scan;
}

}  // namespace oramiq
