/*
 * Turns errno values and file failures into Russian messages in UTF-8, and builds the exceptions
 * that carry them. A FileFailure keeps the facts; FailureMessage picks the wording by its kind,
 * and Reason words the errno after sorting it through ReasonOf. IoError holds both forms, so a
 * catcher can print what() or word the failure itself.
 */
#include "texts/text_errors.h"

#include <cerrno>
#include <cstring>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::string Reason(int e) {
    switch (ReasonOf(e)) {
        case FailureReason::NotFound: return "файл не найден";
        case FailureReason::NoAccess: return "нет доступа";
        case FailureReason::IsFolder: return "это папка, а не файл";
        case FailureReason::DiskFull: return "нет места на диске";
        case FailureReason::ReadOnlyDisk: return "диск только для чтения";
        case FailureReason::InputOutput: return "ошибка ввода-вывода";
        case FailureReason::Busy: return "файл открыт другой программой";
        case FailureReason::NotRegularFile: return "это не обычный файл, а устройство или канал";
        case FailureReason::Other: break;
    }
    // Errors without a wording of their own get the C library's text, which need not be Russian.
    return std::strerror(e);
}

}  // namespace

FailureReason ReasonOf(int e) {
    switch (e) {
        case ENOENT: return FailureReason::NotFound;
        case EACCES:
        case EPERM: return FailureReason::NoAccess;
        case EISDIR: return FailureReason::IsFolder;
        case ENOSPC: return FailureReason::DiskFull;
        case EROFS: return FailureReason::ReadOnlyDisk;
        case EIO: return FailureReason::InputOutput;
        case EBUSY: return FailureReason::Busy;
        // kNotARegularFile shares this switch with the errno values, so it must differ from each
        // of them: two equal case labels do not compile.
        case kNotARegularFile: return FailureReason::NotRegularFile;
        default: return FailureReason::Other;
    }
}

FileFailure OpenFailure(const std::filesystem::path& path, int errorNumber) {
    return {FileFailure::Kind::Open, path, errorNumber, 0};
}

FileFailure ReadFailure(const std::filesystem::path& path, int errorNumber) {
    return {FileFailure::Kind::Read, path, errorNumber, 0};
}

FileFailure LineTooLong(const std::filesystem::path& path, std::size_t limit) {
    // No system call failed here, so the error number stays 0 and only the limit counts.
    return {FileFailure::Kind::LineTooLong, path, 0, limit};
}

std::string FailureMessage(const FileFailure& f) {
    switch (f.What) {
        case FileFailure::Kind::Open: return OpenFailureMessage(f.File, f.ErrorNumber);
        case FileFailure::Kind::Read: return ReadFailureMessage(f.File, f.ErrorNumber);
        case FileFailure::Kind::LineTooLong: break;
    }
    return LineTooLongMessage(f.File, f.Limit);
}

// The message is composed once, at construction, because the base class is initialised first and
// keeps the text for what().
IoError::IoError(const FileFailure& failure) : std::runtime_error(FailureMessage(failure)), failure_(failure) {}

// The inherited constructors leave text_ empty; this is the one place that fills it, next to a
// message made from the same text.
ConversionError ConversionError::NotANumber(std::string_view windows1251Text) {
    ConversionError error(NotANumberMessage(windows1251Text));
    error.text_ = std::string(windows1251Text);
    return error;
}

std::string DisplayPath(const std::filesystem::path& path) {
    const auto u8 = path.u8string();
    // u8string gives char8_t characters, so the bytes are copied one by one into a plain string
    // that can be joined to the messages.
    return std::string(u8.begin(), u8.end());
}

std::string OpenFailureMessage(const std::filesystem::path& path, int e) {
    return "Не удалось открыть файл «" + DisplayPath(path) + "»: " + Reason(e);
}

std::string ReadFailureMessage(const std::filesystem::path& path, int e) {
    return "Не удалось прочитать файл «" + DisplayPath(path) + "»: " + Reason(e);
}

std::string LineTooLongMessage(const std::filesystem::path& path, std::size_t limit) {
    // The largest unit that divides the limit evenly is used: 1048576 gives "1 МБ", 65536 gives
    // "64 КБ" and 1536 stays "1536 байт". The lower bounds keep 0, which every unit divides, in
    // bytes.
    const std::string size = limit >= (1u << 20) && limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " МБ"
                             : limit >= 1024 && limit % 1024 == 0           ? std::to_string(limit >> 10) + " КБ"
                                                                            : std::to_string(limit) + " байт";
    return "Файл «" + DisplayPath(path) + "» не похож на текст версии: в нём строка длиннее " + size;
}

// The text arrives in Windows-1251 and must be converted before it joins the UTF-8 wording around
// it.
std::string NotANumberMessage(std::string_view text) { return "«" + Windows1251ToUtf8(text) + "» — не целое число"; }

}  // namespace oramiq
