// The installed versions: every "*.txn" file of the program directory (and,
// for a program installed system-wide, of the user's own text folder).
#pragma once

#include <filesystem>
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
    std::string Error;  // UTF-8; one line for each file whose title could not be read
    // UTF-8: one line for each file left out because it is written in UTF-8,
    // saying what to do about it, or because it is larger than any Bible
    // (version_file_size.h).
    std::vector<std::string> Skipped;
    // The same as values, for the window to word: the files of Error, why
    // each could not be read, and the files of Skipped.
    std::vector<IoError> Unreadable;
    std::vector<std::filesystem::path> Utf8Files;
};

// Lists the version files and reads each one's title.  A file written in
// UTF-8, or too large, is left out and named in Skipped.  A file whose header cannot be read
// is left out and named in Error, once, and the scan goes on with the next.
// There is no limit on the number of versions.
VersionScan ScanVersions(const std::filesystem::path& dir);

// The same over several folders, one after the other.
VersionScan ScanVersions(const std::vector<std::filesystem::path>& dirs);

}  // namespace oramiq
