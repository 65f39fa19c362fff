#include "texts/text_errors.h"

#include <cerrno>
#include <cstring>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::string Reason(int e) {
    switch (e) {
        case ENOENT: return "файл не найден";
        case EACCES:
        case EPERM: return "нет доступа";
        case EISDIR: return "это папка, а не файл";
        case ENOSPC: return "нет места на диске";
        case EROFS: return "диск только для чтения";
        case EIO: return "ошибка ввода-вывода";
        case EBUSY: return "файл открыт другой программой";
        case kNotARegularFile: return "это не обычный файл, а устройство или канал";
        default: return std::strerror(e);
    }
}

}  // namespace

std::string DisplayPath(const std::filesystem::path& path) {
    const auto u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

std::string OpenFailureMessage(const std::filesystem::path& path, int e) {
    return "Не удалось открыть файл «" + DisplayPath(path) + "»: " + Reason(e);
}

std::string ReadFailureMessage(const std::filesystem::path& path, int e) {
    return "Не удалось прочитать файл «" + DisplayPath(path) + "»: " + Reason(e);
}

std::string LineTooLongMessage(const std::filesystem::path& path, std::size_t limit) {
    const std::string size = limit >= (1u << 20) && limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " МБ"
                             : limit >= 1024 && limit % 1024 == 0           ? std::to_string(limit >> 10) + " КБ"
                                                                            : std::to_string(limit) + " байт";
    return "Файл «" + DisplayPath(path) + "» не похож на текст версии: в нём строка длиннее " + size;
}

std::string NotANumberMessage(std::string_view text) { return "«" + Windows1251ToUtf8(text) + "» — не целое число"; }

}  // namespace oramiq
