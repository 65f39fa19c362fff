// The installed versions: every "*.txn" file of the program directory (and,
// for a program installed system-wide, of the user's own text folder).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "texts/text_errors.h"

namespace oramiq {

struct VersionEntry {
    std::string Title;                // Windows-1251, may be empty
    std::filesystem::path FileName;   // the name alone, without directory
    std::filesystem::path Directory;  // the folder it was found in

    std::filesystem::path Path() const { return Directory / FileName; }
};

// The names of the version files in `dir`: regular files, or links to them
// (hidden and read-only ones included; directories, devices, pipes and
// dangling links not), whose name ends in ".txn" without regard to case, in
// the order of their names (ListedBefore), whatever order the file system
// keeps.
std::vector<std::filesystem::path> ListVersionFiles(const std::filesystem::path& dir);

// The order of file names as Windows lists a folder (NTFS keeps them so):
// compared without regard to letter case, character by character in UTF-16,
// so that "B10.txn" comes before "b2.txn", "Zeta.txn" before "_notes.txn"
// and Latin names before Cyrillic ones.  Names that differ in letter case
// alone, which only other systems allow, keep a fixed order.
bool ListedBefore(const std::filesystem::path& a, const std::filesystem::path& b);

struct VersionScan {
    std::vector<VersionEntry> Versions;
    // The files left out, each with why as a value (IoError::Failure) for
    // the programs to word: one that cannot be read, one larger than any
    // Bible (version_file_size.h), one written in UTF-8.
    std::vector<IoError> Refused;
};

// How a scan reads a version file that passed its size: the version's title,
// or nothing when the file is written in UTF-8.  Throws IoError.
using VersionFileReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

// The one walk over the version files of `dirs`, in the catalogue's order:
// a file too large is refused unread, every other one is given to `read`; a
// file `read` cannot read or finds in UTF-8 is refused, and the walk goes on
// with the next.  With `firstOnly` it ends at the first version found.
VersionScan ScanVersionFiles(const std::vector<std::filesystem::path>& dirs, const VersionFileReader& read,
                             bool firstOnly);

// Lists the version files and reads each one's header for its title.  There
// is no limit on the number of versions.
VersionScan ScanVersions(const std::filesystem::path& dir);

// The same over several folders, one after the other.
VersionScan ScanVersions(const std::vector<std::filesystem::path>& dirs);

}  // namespace oramiq
