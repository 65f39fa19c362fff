/*
 * Goes through the whole list without stopping at a match, comparing each title's stored form with
 * the title in the options.
 */
#include "app/default_version.h"

namespace oramiq {

std::optional<std::size_t> DefaultVersionIndex(const std::vector<VersionEntry>& versions, const Options& options) {
    if (!options.LoadDefaultText) return std::nullopt;
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < versions.size(); ++i)
        if (TitleAsStored(versions[i].Title) == options.Title) found = i;
    return found;
}

}  // namespace oramiq
