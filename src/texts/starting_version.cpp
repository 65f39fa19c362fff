/*
 * Picks the index of the opening version by looking for Cyrillic bytes in the titles when the
 * user's language is Russian.
 */
#include "texts/starting_version.h"

#include <algorithm>

namespace oramiq {

bool HasCyrillicTitle(const VersionEntry& version) {
    // Windows-1251: А..я at 0xC0..0xFF, Ё at 0xA8, ё at 0xB8.
    return std::any_of(version.Title.begin(), version.Title.end(), [](char c) {
        // char may be signed, which would make 0xC0 negative and fail the comparisons.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
    });
}

std::size_t StartingVersion(const std::vector<VersionEntry>& versions, std::string_view userLanguage) {
    // Only the bare two-letter code counts: "RU" matches, "rus" and "ru-RU" do not.
    const bool russian = userLanguage.size() == 2 && (userLanguage[0] == 'r' || userLanguage[0] == 'R') &&
                         (userLanguage[1] == 'u' || userLanguage[1] == 'U');
    if (russian) {
        const auto found = std::find_if(versions.begin(), versions.end(), HasCyrillicTitle);
        if (found != versions.end()) return static_cast<std::size_t>(found - versions.begin());
    }
    return 0;
}

}  // namespace oramiq
