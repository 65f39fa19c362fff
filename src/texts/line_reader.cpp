#include "texts/line_reader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "texts/text_errors.h"

namespace oramiq {
namespace {

// The last CR in [start, stop), or null.  Usually a line's length from the
// end, so a plain backward loop serves where memrchr() is missing.
const char* LastCr(const char* start, const char* stop) {
#ifdef __GLIBC__
    return static_cast<const char*>(memrchr(start, '\r', static_cast<std::size_t>(stop - start)));
#else
    for (const char* p = stop; p != start;)
        if (*--p == '\r') return p;
    return nullptr;
#endif
}

std::atomic<std::size_t> blockSizeForTesting{0};

}  // namespace

void LineReader::SetBlockSizeForTesting(std::size_t blockSize) { blockSizeForTesting = blockSize; }

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error) {
    error = 0;
#ifdef _WIN32
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = EISDIR;
        return nullptr;
    }
    if (!ec && !std::filesystem::is_regular_file(status)) {
        error = kNotARegularFile;
        return nullptr;
    }
    errno = 0;
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) error = errno != 0 ? errno : ENOENT;
    return file;
#else
    // O_NONBLOCK: opening a pipe that no one writes to would otherwise wait
    // for ever.  Reading a regular file ignores it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno != 0 ? errno : ENOENT;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        error = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    return file;
#endif
}

LineReader::LineReader(const std::filesystem::path& path, std::size_t blockSize, std::size_t maxLineLength)
    : path_(path), maxLineLength_(maxLineLength) {
    if (const std::size_t forced = blockSizeForTesting) blockSize = forced;
    blockSize_ = std::max<std::size_t>(blockSize, 16);
    capacity_ = blockSize_;
    int error = 0;
    file_ = OpenRegularFile(path, error);
    if (file_ == nullptr) throw IoError(OpenFailureMessage(path, error));
    std::setvbuf(file_, nullptr, _IONBF, 0);  // we read in blocks of our own
    // Left uninitialised: every byte is written by a read before it is looked
    // at, and clearing it would only cost time.
    buffer_.reset(new char[capacity_ + kPadding]);
}

LineReader::~LineReader() {
    if (file_ != nullptr) std::fclose(file_);
}

void LineReader::Fill() {
    // Keep the unfinished line, moved to the front; grow when it fills more
    // than half of the buffer, so that a block read always has room, but
    // never beyond one block past the longest line.
    const std::size_t kept = end_ - begin_;
    if (kept > maxLineLength_) throw IoError(LineTooLongMessage(path_, maxLineLength_));
    if (kept > capacity_ / 2) {
        const std::size_t bigger = std::min(capacity_ * 2, maxLineLength_ + blockSize_);
        std::unique_ptr<char[]> grown(new char[bigger + kPadding]);
        std::memcpy(grown.get(), buffer_.get() + begin_, kept);
        buffer_ = std::move(grown);
        capacity_ = bigger;
    } else if (begin_ != 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    }
    begin_ = 0;
    end_ = kept;

    // fread() returns less than asked for only at the end of the file or on
    // an error, so a short read spares the call that would return nothing.
    const std::size_t wanted = capacity_ - end_;
    const std::size_t got = std::fread(buffer_.get() + end_, 1, wanted, file_);
    if (got < wanted) {
        if (std::ferror(file_)) throw IoError(ReadFailureMessage(path_, errno ? errno : EIO));
        atEnd_ = true;
    }
    if (const void* stop = std::memchr(buffer_.get() + end_, 0x1A, got)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.get());
        atEnd_ = true;
    } else {
        end_ += got;
    }
    std::memset(buffer_.get() + end_, 0, kPadding);
}

bool LineReader::NextLines(std::string_view& text) {
    if (!pending_.empty()) {  // the rest of the run Next() was taking lines from
        text = pending_;
        pending_ = {};
        return true;
    }
    for (;;) {
        if (skipLf_ && begin_ < end_) {
            if (buffer_[begin_] == '\n') ++begin_;
            skipLf_ = false;
        }
        if (begin_ < end_) {
            const char* start = buffer_.get() + begin_;
            const char* stop = buffer_.get() + end_;
            if (const char* cr = LastCr(start, stop)) {
                const char* runEnd = cr + 1;
                if (runEnd < stop) {
                    if (*runEnd == '\n') ++runEnd;
                } else if (!atEnd_) {
                    skipLf_ = true;  // its LF, if any, comes with the next block
                }
                text = std::string_view(start, static_cast<std::size_t>(runEnd - start));
                begin_ = static_cast<std::size_t>(runEnd - buffer_.get());
                return true;
            }
            if (atEnd_) {  // the last line, without a line end
                if (end_ - begin_ > maxLineLength_) throw IoError(LineTooLongMessage(path_, maxLineLength_));
                text = std::string_view(start, end_ - begin_);
                begin_ = end_;
                return true;
            }
        } else if (atEnd_) {
            return false;
        }
        Fill();
    }
}

std::string_view LineReader::TakeLine(std::string_view& run) {
    const std::size_t cr = run.find('\r');
    if (cr == std::string_view::npos) {  // the last line of the text
        const std::string_view line = run;
        run = {};
        return line;
    }
    const std::string_view line = run.substr(0, cr);
    std::size_t next = cr + 1;
    if (next < run.size() && run[next] == '\n') ++next;
    run.remove_prefix(next);
    return line;
}

bool LineReader::Next(std::string_view& line) {
    if (pending_.empty() && !NextLines(pending_)) return false;
    line = TakeLine(pending_);
    if (line.size() > maxLineLength_) throw IoError(LineTooLongMessage(path_, maxLineLength_));
    return true;
}

}  // namespace oramiq
