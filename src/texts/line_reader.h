// Sequential reader of the lines of a version file.
//
// A line ends at CR, and one LF right after that CR is skipped; an LF
// anywhere else is an ordinary character of the line.  The byte 0x1A ends the
// readable text wherever it stands.  Only regular files are read (a device or
// a pipe named like a text would never end), and a line may be as long as the
// reader's bound, which keeps a file without line ends from filling the
// memory.  The file is read in large blocks; a returned line or run of lines
// is a view into the reader's buffer, valid until the next call of Next() or
// NextLines().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace oramiq {

class LineReader {
public:
    // Bytes that may be read past the end of any returned line without
    // leaving the buffer (for word-at-a-time scanning).
    static constexpr std::size_t kPadding = 64;

    // Large enough that a whole Bible takes a few dozen reads, small enough
    // to stay in the processor's cache and cost no page faults to set up.
    static constexpr std::size_t kDefaultBlockSize = 64 * 1024;

    // For readers that stop at the end of the header: a few dozen short
    // lines, so a small block saves copying text that is never looked at.
    static constexpr std::size_t kHeaderBlockSize = 8 * 1024;

    // The longest line read, in bytes: a verse (a whole chapter on one line
    // still fits many times over), and a header line, which is a title, a
    // font or a book name.  A file with LF line ends reads as one line, and
    // past these bounds it is refused with a message instead.
    static constexpr std::size_t kMaxLineLength = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxHeaderLineLength = 64 * 1024;

    // Opens the file; throws IoError when it cannot be opened or is no
    // regular file.
    explicit LineReader(const std::filesystem::path& path, std::size_t blockSize = kDefaultBlockSize,
                        std::size_t maxLineLength = kMaxLineLength);

    // Tests and fuzzers: every reader made from now on reads in blocks of
    // this size, whatever it was asked for, so that small files cross block
    // boundaries; 0 restores the sizes asked for.
    static void SetBlockSizeForTesting(std::size_t blockSize);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line; false at the end of the readable text.  Throws IoError
    // when the file cannot be read or a line is longer than the bound.
    bool Next(std::string_view& line);

    // The buffered run of whole lines from the next unread line on: up to and
    // including the last line end in the buffer (its CR, and the LF after it
    // when that LF is buffered too), or at the end of the text all the rest,
    // whose last line then has no line end.  Never empty; false at the end of
    // the readable text.  The run always begins at the start of a line (an LF
    // skipped after a CR is never part of it), and kPadding bytes after its
    // end may be read.  Split it with TakeLine(), or scan it as a whole: a
    // line starts at the run's start and after each CR, or after a CR LF
    // pair.  Throws IoError when the file cannot be read or a line is longer
    // than the bound: a line is refused once more than the bound of it has
    // been read without its end, so no run holds a line longer than the bound
    // and one block (Next() holds to the bound exactly).
    bool NextLines(std::string_view& text);

    // Splits the first line off a non-empty run from NextLines(): returns it
    // and removes it from `run` together with its line end.
    static std::string_view TakeLine(std::string_view& run);

    // Scanning a run as a whole, between its start and `end`:
    //
    // The line end (the CR) of the line that `p` lies in, or `end` when that
    // line has none.
    static const char* LineEnd(const char* p, const char* end);

    // The start of the line after the line end `eol` (a CR, or `end`): one LF
    // right after the CR belongs to the line end.
    static const char* NextLineStart(const char* eol, const char* end);

    // The first line in [from, end) that begins with `c`, or `end`.  A line
    // starts at `lineStart`, a known line start at or before `from`, and
    // after each CR or CR LF pair; nothing before `lineStart` is read.
    static const char* FindLineStartingWith(char c, const char* lineStart, const char* from, const char* end);

private:
    void Fill();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t blockSize_;
    std::size_t maxLineLength_;
    std::size_t capacity_;      // usable bytes, the padding not counted
    std::size_t begin_ = 0;     // first unread byte
    std::size_t end_ = 0;       // end of the bytes read
    bool atEnd_ = false;        // nothing more comes from the file
    bool skipLf_ = false;       // the last line ended with a CR at the buffer's end
    std::string_view pending_;  // what Next() has not yet taken of its run
};

}  // namespace oramiq
