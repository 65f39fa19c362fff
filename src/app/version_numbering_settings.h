// A version's numbering as a program of the package sees it: the system its
// settings file names for it, else the one its chapters and verses tell.
#pragma once

#include <filesystem>

#include "engine/numbering/version_numbering.h"
#include "texts/book_table.h"

namespace oramiq {

// Reads the settings file (a missing one names nothing) and, when it names no
// known system for the version, the version file.  Throws IoError.
VersionNumbering NumberingForVersion(const std::filesystem::path& settingsFile,
                                     const std::filesystem::path& versionFile);

struct Options;

class OpenVersion;

// The same with the options in memory, for an open version: the closest
// system is the one it has found (OpenVersion::Numbering).
VersionNumbering NumberingForVersion(const Options& options, const OpenVersion& version);

// The same for an open version, the options read from the settings file (a
// missing one names nothing).  Throws IoError.
VersionNumbering NumberingForVersion(const std::filesystem::path& settingsFile, const OpenVersion& version);

// The same with the options in memory, and the version's contents already read.
VersionNumbering NumberingForVersion(const Options& options, const std::filesystem::path& versionFile,
                                     const BookTable& books, const VersionContents& contents);

}  // namespace oramiq
