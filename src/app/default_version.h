// The version the settings name as the default text: taken at start-up and
// by a rescan when the settings ask for it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/settings.h"
#include "texts/version_catalogue.h"

namespace oramiq {

// The listed version whose title is the stored default title (the last one
// when several share it); nothing when the settings do not ask for the
// default text or no listed version has that title.
std::optional<std::size_t> DefaultVersionIndex(const std::vector<VersionEntry>& versions, const Options& options);

}  // namespace oramiq
