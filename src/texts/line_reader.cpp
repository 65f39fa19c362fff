#include "texts/line_reader.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "texts/text_errors.h"

namespace oramiq {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

LineReader::LineReader(const std::filesystem::path& path, std::size_t blockSize)
    : path_(path), capacity_(blockSize < 16 ? 16 : blockSize) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw IoError(OpenFailureMessage(path, EISDIR));
    errno = 0;
    file_ = OpenFile(path, "rb");
    if (file_ == nullptr) throw IoError(OpenFailureMessage(path, errno ? errno : ENOENT));
    std::setvbuf(file_, nullptr, _IONBF, 0);  // we read in blocks of our own
    buffer_ = std::make_unique<char[]>(capacity_ + kPadding);
}

LineReader::~LineReader() {
    if (file_ != nullptr) std::fclose(file_);
}

void LineReader::Fill() {
    // Keep the unfinished line, moved to the front; grow when it fills more
    // than half of the buffer, so that a block read always has room.
    const std::size_t kept = end_ - begin_;
    if (kept > capacity_ / 2) {
        const std::size_t bigger = capacity_ * 2;
        auto grown = std::make_unique<char[]>(bigger + kPadding);
        std::memcpy(grown.get(), buffer_.get() + begin_, kept);
        buffer_ = std::move(grown);
        capacity_ = bigger;
    } else if (begin_ != 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    }
    begin_ = 0;
    end_ = kept;

    const std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
    if (got == 0) {
        if (std::ferror(file_)) throw IoError(ReadFailureMessage(path_, errno ? errno : EIO));
        atEnd_ = true;
        return;
    }
    if (const void* stop = std::memchr(buffer_.get() + end_, 0x1A, got)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.get());
        atEnd_ = true;
    } else {
        end_ += got;
    }
    std::memset(buffer_.get() + end_, 0, kPadding);
}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        if (skipLf_ && begin_ < end_) {
            if (buffer_[begin_] == '\n') ++begin_;
            skipLf_ = false;
        }
        if (begin_ < end_) {
            const char* start = buffer_.get() + begin_;
            if (const void* cr = std::memchr(start, '\r', end_ - begin_)) {
                const auto len = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
                line = std::string_view(start, len);
                begin_ += len + 1;
                if (begin_ < end_) {
                    if (buffer_[begin_] == '\n') ++begin_;
                } else {
                    skipLf_ = true;
                }
                ++lineNumber_;
                return true;
            }
            if (atEnd_) {  // the last line, without a line end
                line = std::string_view(start, end_ - begin_);
                begin_ = end_;
                ++lineNumber_;
                return true;
            }
        } else if (atEnd_) {
            return false;
        }
        Fill();
    }
}

}  // namespace oramiq
