// The version that takes over when the version in use is no longer among
// those installed (its file deleted or moved away).
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "texts/version_catalogue.h"

namespace oramiq {

// The position in `now` (which must not be empty) of the version that came
// next after `gone` in `before` and is still listed; when none after it is,
// the nearest one before it that is; else the first listed.
std::size_t SuccessorVersion(const std::vector<VersionEntry>& before, const std::filesystem::path& gone,
                             const std::vector<VersionEntry>& now);

}  // namespace oramiq
