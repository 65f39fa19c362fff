// What the fuzz targets share: taking an input apart, a scratch folder per
// process, and stopping with a message when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace oramiq::fuzz {

// Reads an input from its front: small numbers and pieces of bytes.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    // The next byte; 0 once the input is used up.
    unsigned Byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }

    // A piece of at most `limit` bytes whose length the next byte gives.
    std::string_view Piece(std::size_t limit) {
        // The length byte is taken first: what is left after it bounds the piece.
        const std::size_t wanted = Byte() % (limit + 1);
        const std::size_t n = std::min<std::size_t>(wanted, rest_.size());
        const std::string_view piece = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return piece;
    }

    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// A file of this process's own, written anew for each input: in memory
// (/dev/shm) where the system has it, so that no input waits for a disk;
// else in the temporary folder.
inline std::filesystem::path ScratchFile(const char* name) {
    // The folder goes when the process ends normally.
    struct Folder {
        std::filesystem::path path;
        Folder() {
            const std::string own = "oramiq-fuzz-" + std::to_string(::getpid());
            std::error_code ec;
            const std::filesystem::path shm = "/dev/shm";
            if (std::filesystem::is_directory(shm, ec) && std::filesystem::create_directories(shm / own, ec)) {
                path = shm / own;
                return;
            }
            path = std::filesystem::temp_directory_path() / own;
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path / name;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (f == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

// Stops the run, saying which property failed; the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void Require(bool holds, const char* what) {
    if (!holds) Broken(what);
}

}  // namespace oramiq::fuzz
