// A passage looked up in a version opened from its file, for tests whose own
// headers cannot sit beside the open version's (the importer has a
// VersionText of its own).
#pragma once

#include <filesystem>

#include "engine/passages/passage_retrieval.h"

namespace oramiq::testing {

// Opens the version file and looks up verses verse1..verse2 of chapter k of
// book b in it.  Throws IoError.
PassageLookup LookupPassageInFile(const std::filesystem::path& file, int book, int chapter, int verse1, int verse2);

}  // namespace oramiq::testing
