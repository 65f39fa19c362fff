// How the installed versions are told apart where they are listed by title.
#pragma once

#include <vector>

#include "texts/version_catalogue.h"

namespace oramiq {

// For each version, in order: true when another version has the same title
// (compared as stored, letter case counting), so that its file name must be
// shown beside the title.
std::vector<bool> TitlesShared(const std::vector<VersionEntry>& versions);

}  // namespace oramiq
