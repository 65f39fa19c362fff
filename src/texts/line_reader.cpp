#include "texts/line_reader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "texts/open_file.h"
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

LineReader::LineReader(const std::filesystem::path& path, std::size_t blockSize, std::size_t maxLineLength)
    : path_(path), maxLineLength_(maxLineLength) {
    if (const std::size_t forced = blockSizeForTesting) blockSize = forced;
    blockSize_ = std::max<std::size_t>(blockSize, 16);
    capacity_ = blockSize_;
    int error = 0;
    file_ = OpenRegularFile(path, error);
    if (file_ == nullptr) throw IoError(OpenFailure(path, error));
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
    if (kept > maxLineLength_) throw IoError(LineTooLong(path_, maxLineLength_));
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
        if (std::ferror(file_)) throw IoError(ReadFailure(path_, errno ? errno : EIO));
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
                if (end_ - begin_ > maxLineLength_) throw IoError(LineTooLong(path_, maxLineLength_));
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
    const char* const start = run.data();
    const char* const end = start + run.size();
    const char* const eol = LineEnd(start, end);
    const char* const next = NextLineStart(eol, end);
    run = std::string_view(next, static_cast<std::size_t>(end - next));
    return std::string_view(start, static_cast<std::size_t>(eol - start));
}

const char* LineReader::LineEnd(const char* p, const char* end) {
    if (p == end) return end;
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
    return cr != nullptr ? static_cast<const char*>(cr) : end;
}

const char* LineReader::NextLineStart(const char* eol, const char* end) {
    if (eol == end) return end;
    ++eol;
    return eol != end && *eol == '\n' ? eol + 1 : eol;
}

const char* LineReader::FindLineStartingWith(char c, const char* lineStart, const char* from, const char* end) {
    for (const char* q = from; q < end; ++q) {
        q = static_cast<const char*>(std::memchr(q, c, static_cast<std::size_t>(end - q)));
        if (q == nullptr) break;
        if (q == lineStart || q[-1] == '\r' || (q[-1] == '\n' && q - 1 > lineStart && q[-2] == '\r')) return q;
    }
    return end;
}

bool LineReader::Next(std::string_view& line) {
    if (pending_.empty() && !NextLines(pending_)) return false;
    line = TakeLine(pending_);
    if (line.size() > maxLineLength_) throw IoError(LineTooLong(path_, maxLineLength_));
    return true;
}

}  // namespace oramiq
