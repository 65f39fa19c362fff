/*
 * Finds a replacement for a vanished version by walking its old neighbours, matched by full path,
 * until one is still listed.
 */
#include "texts/successor_version.h"

#include <algorithm>
#include <optional>

namespace oramiq {
namespace {

std::optional<std::size_t> PositionOf(const std::vector<VersionEntry>& versions, const std::filesystem::path& path) {
    const auto it =
        std::find_if(versions.begin(), versions.end(), [&](const VersionEntry& v) { return v.Path() == path; });
    if (it == versions.end()) return std::nullopt;
    return static_cast<std::size_t>(it - versions.begin());
}

}  // namespace

std::size_t SuccessorVersion(const std::vector<VersionEntry>& before, const std::filesystem::path& gone,
                             const std::vector<VersionEntry>& now) {
    const std::optional<std::size_t> was = PositionOf(before, gone);
    if (!was) return 0;
    // Later neighbours first: with A B C D before, B gone and A D now, C is missing and D gives 1.
    for (std::size_t i = *was + 1; i < before.size(); ++i)
        if (const auto at = PositionOf(now, before[i].Path())) return *at;
    // The test precedes the decrement, so the unsigned index stops after 0 without wrapping.
    for (std::size_t i = *was; i-- > 0;)
        if (const auto at = PositionOf(now, before[i].Path())) return *at;
    return 0;
}

}  // namespace oramiq
