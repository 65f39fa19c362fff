/*
 * Tallies every title first, then marks each version whose title occurs more than once, so all
 * holders of a shared title are marked.
 */
#include "texts/version_titles.h"

#include <map>
#include <string>

namespace oramiq {

std::vector<bool> TitlesShared(const std::vector<VersionEntry>& versions) {
    std::map<std::string, int> uses;
    for (const VersionEntry& v : versions) ++uses[v.Title];
    std::vector<bool> shared;
    shared.reserve(versions.size());
    for (const VersionEntry& v : versions) shared.push_back(uses[v.Title] > 1);
    return shared;
}

}  // namespace oramiq
