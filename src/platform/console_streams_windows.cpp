/*
 * Puts a std::ostream over each standard handle, with a buffer that gathers UTF-8 text in
 * pending_. Flush passes the text on when 64 KiB have gathered, when the stream is flushed and
 * when the buffer is destroyed. Streams and buffers are function-local statics, built on first
 * use.
 */
#include "platform/console_streams.h"

#include <windows.h>

#include <streambuf>
#include <string>

#include "platform/utf16.h"

namespace oramiq {
namespace {

// Collects the text and hands it to the system on flush: as UTF-16 to a
// console, as bytes to anything else.  A character cut by a flush waits for
// its remaining bytes.
class StandardHandleBuffer final : public std::streambuf {
public:
    explicit StandardHandleBuffer(DWORD which) : handle_(GetStdHandle(which)) {
        DWORD mode = 0;
        valid_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
        // GetConsoleMode succeeds only on a console handle, so its failure marks a file or pipe.
        console_ = valid_ && GetConsoleMode(handle_, &mode) != 0;
    }
    ~StandardHandleBuffer() override { Flush(); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_ += traits_type::to_char_type(c);
        if (pending_.size() >= kFlushSize && !Flush()) return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        if (pending_.size() >= kFlushSize && !Flush()) return 0;
        return n;
    }

    int sync() override { return Flush() ? 0 : -1; }

private:
    static constexpr std::size_t kFlushSize = 1 << 16;

    // The length of the text's longest part that does not end inside a
    // UTF-8 sequence.
    static std::size_t CompletePart(const std::string& text) {
        // Walks back over continuation bytes to the last lead byte and compares the length it
        // announces with what is there. "A" followed by 0xD0 gives 1: the lead byte needs one more
        // and waits. If the last four bytes hold no lead byte, the text goes out whole.
        std::size_t start = text.size();
        for (int back = 0; back < 4 && start > 0; ++back) {
            const auto byte = static_cast<unsigned char>(text[start - 1]);
            if ((byte & 0xC0) != 0x80) {
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
                return start - 1 + length <= text.size() ? text.size() : start - 1;
            }
            --start;
        }
        return text.size();
    }

    bool Flush() {
        if (pending_.empty()) return true;
        // With no usable handle the text is dropped and success reported, so the stream stays
        // usable.
        if (!valid_) {
            pending_.clear();
            return true;
        }
        bool ok = true;
        if (console_) {
            const std::size_t n = CompletePart(pending_);
            const std::wstring wide = Utf8ToUtf16(std::string_view(pending_).substr(0, n));
            for (std::size_t done = 0; ok && done < wide.size();) {
                DWORD written = 0;
                ok = WriteConsoleW(handle_, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written,
                                   nullptr) != 0 &&
                     written > 0;
                // One call may take just part of the text, so the loop goes on from there; a call
                // that writes nothing counts as failure, which rules out an endless loop.
                done += written;
            }
            // Keeps a cut character's first bytes for the next flush. Text that failed to go out
            // is removed as well.
            pending_.erase(0, n);
        } else {
            for (std::size_t done = 0; ok && done < pending_.size();) {
                DWORD written = 0;
                ok = WriteFile(handle_, pending_.data() + done, static_cast<DWORD>(pending_.size() - done), &written,
                               nullptr) != 0 &&
                     written > 0;
                done += written;
            }
            pending_.clear();
        }
        return ok;
    }

    HANDLE handle_;
    bool valid_ = false;
    bool console_ = false;
    std::string pending_;
};

}  // namespace

std::ostream& StandardOutput() {
    // Declared before the stream, so it is destroyed after it.
    static StandardHandleBuffer buffer(STD_OUTPUT_HANDLE);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& StandardError() {
    static StandardHandleBuffer buffer(STD_ERROR_HANDLE);
    static std::ostream stream(&buffer);
    // Flushes after each output operation, so messages appear at once.
    stream.setf(std::ios::unitbuf);
    return stream;
}

}  // namespace oramiq
