// The files the program keeps for the user beside its settings file: the
// history of the passages read and the bookmarks.  Both are plain UTF-8 text
// a person can read and edit: a first line naming the file and its format,
// then one entry a line.  They are read whole and written whole, through the
// safe replacement, so a kill at any moment leaves the old file or the new.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace oramiq {

// Where the kept files of a copy whose settings file is `settingsFile` lie:
// in the same folder (beside the program in a portable copy, in the user's
// folder of an installed one).
std::filesystem::path HistoryFilePath(const std::filesystem::path& settingsFile);
std::filesystem::path BookmarksFilePath(const std::filesystem::path& settingsFile);

// The format the program writes; a file of a later one is read as far as
// its lines are understood but never written over.
inline constexpr int kKeptFileFormat = 1;

// What reading a kept file found wrong with it.
struct KeptFileState {
    enum class Problem {
        None,
        Damaged,       // some lines could not be read: kept as they are, unread
        FutureFormat,  // written by a later version of the program
        Unreadable,    // the file is there but could not be read
    };
    Problem What = Problem::None;
    std::size_t BadLines = 0;  // Damaged: how many
    int Format = 0;            // FutureFormat: the format the file names
    int Error = 0;             // Unreadable: an errno value

    // The file holds what the program would lose by writing over it.
    bool WriteProtected() const { return What == Problem::FutureFormat || What == Problem::Unreadable; }
};

// The lines of a kept file, its first line read and taken off; blank lines
// and a leading UTF-8 mark dropped, line ends (LF or CR LF) cut off.
struct KeptLines {
    std::vector<std::string> Lines;
    KeptFileState State;
};

// Reads the file whose first line names `what` ("history", "bookmarks").
// A missing file reads as empty; a file without the first line is read as
// the current format (a list typed by hand).
KeptLines ReadKeptLines(const std::filesystem::path& file, std::string_view what);
KeptLines SplitKeptLines(std::string_view text, std::string_view what);

// The first line of a kept file of `what`, with its line end.
std::string KeptFileHeading(std::string_view what);

// Writes the whole text safely: 0, or an errno value when it failed (the
// old file is then as it was).  The folder is made when it is missing.
int WriteKeptFile(const std::filesystem::path& file, std::string_view text);

// Whether a line is valid UTF-8 that Windows-1251 can hold (the texts'
// encoding), and the line converted when it is.
bool FromKeptText(std::string_view utf8, std::string& windows1251);
std::string ToKeptText(std::string_view windows1251);

}  // namespace oramiq
