// A version's numbering as a program of the package sees it: the system its
// settings file names for it, else the one its chapters and verses tell
// (NumberingInForce, version_numbering.h).  What is the settings' own is the
// name they give.
#pragma once

#include <filesystem>
#include <string>

#include "engine/numbering/version_numbering.h"
#include "engine/versions/version_in_use.h"
#include "texts/book_table.h"

namespace oramiq {

// The names of the numberings the settings file gives version files (a
// missing or empty path gives none), the file read when a name is first
// asked for: for VersionInUse.  Asking throws IoError.
VersionInUse::NumberingNames NumberingNamesIn(const std::filesystem::path& settingsFile);

}  // namespace oramiq
