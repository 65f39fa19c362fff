// Sequential reader of the lines of a version file.
//
// A line ends at CR, and one LF right after that CR is skipped; an LF
// anywhere else is an ordinary character of the line.  The byte 0x1A ends the
// readable text wherever it stands.  Lines have no length limit.  The file is
// read in large blocks; a returned line is a view into the reader's buffer,
// valid until the next call of Next().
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

    // Opens the file; throws IoError when it cannot be opened.
    explicit LineReader(const std::filesystem::path& path, std::size_t blockSize = kDefaultBlockSize);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line; false at the end of the readable text.  Throws IoError
    // when the file cannot be read.
    bool Next(std::string_view& line);

    // The 1-based number of the line last returned by Next().
    std::uint64_t LineNumber() const { return lineNumber_; }

private:
    void Fill();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;   // usable bytes, the padding not counted
    std::size_t begin_ = 0;  // first unread byte
    std::size_t end_ = 0;    // end of the bytes read
    bool atEnd_ = false;     // nothing more comes from the file
    bool skipLf_ = false;    // the last line ended with a CR at the buffer's end
    std::uint64_t lineNumber_ = 0;
};

// Opens a file for binary reading or writing, with the path in the platform's
// own form.  Returns null with errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace oramiq
