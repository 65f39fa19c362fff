/*
 * Checks a file's size against the limit and words the refusal, turning the limit from bytes into
 * megabytes with a shift by 20.
 */
#include "texts/version_file_size.h"

#include "texts/text_errors.h"

namespace oramiq {

std::string VersionFileTooLargeMessage(const std::filesystem::path& file) {
    return "Файл «" + DisplayPath(file) + "» слишком велик для текста версии (больше " +
           std::to_string(kMaxVersionFileBytes >> 20) + " МБ) и не читается";
}

bool VersionFileTooLarge(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A file of exactly the limit is still accepted.
    return !ec && size > kMaxVersionFileBytes;
}

}  // namespace oramiq
