#include "texts/text_encoding.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "texts/open_file.h"
#include "texts/text_errors.h"
#include "texts/utf8.h"

namespace oramiq {
namespace {

constexpr std::size_t kBlock = 64 * 1024;

bool SmallCyrillicLetter(unsigned char byte) { return byte >= 0xE0 || byte == 0xB8; }

bool HasHighByte(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes, bool more) {
    if (bytes.starts_with(kUtf8Bom)) return TextEncoding::Utf8;
    if (!HasHighByte(bytes)) return TextEncoding::Windows1251;
    // Windows-1251 text breaks the rules of UTF-8 at its first letters: the
    // letters are counted only in a sample that keeps them.
    const std::size_t invalid = FirstInvalidUtf8(bytes);
    // A sequence cut by the end of a sample says nothing.
    const bool cut = more && invalid != std::string_view::npos && bytes.size() - invalid < 4 &&
                     static_cast<unsigned char>(bytes[invalid]) >= 0xC2;
    if (invalid != std::string_view::npos && !cut) return TextEncoding::Windows1251;
    std::size_t high = 0, small = 0;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) continue;
        ++high;
        if (SmallCyrillicLetter(byte)) ++small;
    }
    // Russian text in Windows-1251 is mostly small letters; in UTF-8 its
    // bytes beyond ASCII read as capitals Р and С each followed by a sign.
    return small * 2 > high ? TextEncoding::Windows1251 : TextEncoding::Utf8;
}

TextEncoding DetectFileEncoding(const std::filesystem::path& file) {
    std::FILE* f = OpenFile(file, "rb");
    if (f == nullptr) throw IoError(OpenFailure(file, errno));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
    std::string block(kBlock, '\0');
    bool first = true;
    for (;;) {
        const std::size_t read = std::fread(block.data(), 1, block.size(), f);
        if (read < block.size() && std::ferror(f)) throw IoError(ReadFailure(file, errno != 0 ? errno : EIO));
        const std::string_view bytes(block.data(), read);
        const bool more = read == block.size();
        if (first && bytes.starts_with(kUtf8Bom)) return TextEncoding::Utf8;
        first = false;
        if (HasHighByte(bytes)) return DetectTextEncoding(bytes, more);
        if (!more) return TextEncoding::Windows1251;
    }
}

TextEncoding DetectWholeTextEncoding(std::string_view text) {
    if (text.starts_with(kUtf8Bom)) return TextEncoding::Utf8;
    for (std::size_t at = 0; at < text.size(); at += kBlock) {
        const std::string_view bytes = text.substr(at, kBlock);
        if (HasHighByte(bytes)) return DetectTextEncoding(bytes, at + kBlock < text.size());
    }
    return TextEncoding::Windows1251;
}

std::string Utf8VersionFileMessage(const std::filesystem::path& file) {
    const std::string name = DisplayPath(file);
    return "Файл «" + name +
           "» записан в кодировке UTF-8, а тексты читаются в Windows-1251, поэтому он не показан: сохраните его "
           "в кодировке Windows-1251 или преобразуйте командой oramiq-import --from-text \"" +
           name + "\" \"" + name + "\".";
}

}  // namespace oramiq
