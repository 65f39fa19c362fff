// Writing a version file ("*.txn") and reading it back with the program's own
// readers before it takes the place of the file named.
//
// The file: Windows-1251, CR LF; the title line "#TITLE=<title>,"; an
// optional font line "#Font=<name>,<size>"; one book line "#n=<name>,<abbrev>"
// per book, numbered 1..N in order; then for each chapter its marker "<n>k"
// and one line per verse slot, "v<TAB>text" (an empty verse keeps its line,
// "v<TAB>", so that every later verse keeps its position).
//
// The new content goes to a fresh file in the target's directory, is flushed
// to the disk, read back and compared, and only then renamed over the target:
// the target is always either the old file or the complete new one.  On any
// failure the fresh file is removed and the target is left as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "texts/version_header.h"

namespace oramiq {

// All texts in Windows-1251.
struct VersionBook {
    std::string Name;
    std::string Abbrev;
    std::vector<std::vector<std::string>> Chapters;  // chapter k, verse v at [k-1][v-1]; text without number
};

// What a version file holds, as the importer writes it.
struct VersionFileContent {
    std::string Title;
    std::optional<DisplayFont> Font;
    std::vector<VersionBook> Books;
};

// What cannot be written as a version file, in words for the user (UTF-8):
// a title or name with a comma or line break, no books or more than 100, a
// book without chapters, a chapter without verses, a verse with a line break
// or a Ctrl-Z.  Empty when the content is fine.
std::string CheckVersionText(const VersionFileContent& text);

// The header lines and the body, each line ended by CR LF.
std::string VersionHeader(const VersionFileContent& text);

// Writes a run of bytes to the open file; false (with errno set) on failure.
// Tests replace it to simulate a full disk or a damaged write.
using ChunkWriter = std::function<bool(std::FILE* file, std::string_view bytes)>;

struct WriteOptions {
    ChunkWriter Writer;  // fwrite when empty
};

// What the read-back found, for the report.
struct VersionCheck {
    std::string Title;                 // as ReadVersionTitle reads it
    int BookCount = 0;                 // as LoadBookTable counts them
    std::vector<int> ChaptersPerBook;  // by scanning the body
    std::vector<std::uint64_t> VersesPerBook;
    std::uint64_t EmptyVerses = 0;
};

class VersionWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the version to `target` as described above.  Throws
// VersionWriteError (UTF-8 message naming the file and the reason) when the
// content cannot be written, the file cannot be created or written, or the
// read-back differs; `target` is then untouched and nothing else is left.
VersionCheck WriteVersionFile(const VersionFileContent& text, const std::filesystem::path& target,
                              const WriteOptions& options = {});

// Writes the lines as they are, each ended by CR LF, in the same safe way:
// a fresh file, flushed, read back and only then put in the target's place.
// The read-back finds every line as written, and the program's readers find
// in it at least one book, a readable font line if there is one, and chapter
// markers they can read; otherwise VersionWriteError names the fault and the
// target is untouched.  The counts are those of the chapter markers and the
// non-empty lines after them; the title is what ReadVersionTitle reads.
VersionCheck WriteVersionLines(const std::vector<std::string>& lines, const std::filesystem::path& target,
                               const WriteOptions& options = {});

// Reads a written version file back with the program's readers and compares
// it with the content: the title (ReadVersionTitle), the books and their
// names (LoadBookTable), the font (ReadVersionFont: the one written, or none
// anywhere in the file), every marker and verse line in order (LineReader),
// and the first and the last chapter as passage retrieval finds them
// (ReadChapter).  Throws VersionWriteError on the first difference.
VersionCheck VerifyVersionFile(const std::filesystem::path& file, const VersionFileContent& text);

}  // namespace oramiq
