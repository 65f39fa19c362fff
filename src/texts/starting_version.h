// The version a start opens on before the stored default version applies:
// the first one listed, except that a Russian-speaking user gets the first
// Russian text among them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "texts/version_catalogue.h"

namespace oramiq {

// True for a version whose title is written in Cyrillic letters (Windows-1251),
// as the titles of Russian texts are.
bool HasCyrillicTitle(const VersionEntry& version);

// The index into `versions` (at least one) of the version to open on.
// `userLanguage`: the user's language as an ISO 639 code ("ru", "en"), empty
// when unknown; letter case does not count.  Russian: the first version with
// a Cyrillic title, when there is one; otherwise, and for every other
// language, the first version.
std::size_t StartingVersion(const std::vector<VersionEntry>& versions, std::string_view userLanguage);

}  // namespace oramiq
