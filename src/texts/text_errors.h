// Failures of reading the program's files, carried to the window (which shows
// them in an error box) or the console (which prints them).  Messages are
// UTF-8 and worded for the user.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "file_system/file_system.h"

namespace oramiq {

// Why a file could not be opened or read, as the user is told: the errno
// values the messages name, every other one as Other.
enum class FailureReason {
    NotFound,
    NoAccess,
    IsFolder,
    DiskFull,
    ReadOnlyDisk,
    InputOutput,
    Busy,
    NotRegularFile,
    Other
};

FailureReason ReasonOf(int errorNumber);

// What went wrong with which file: the window words it in its language, the
// console programs in Russian (FailureMessage).
struct FileFailure {
    enum class Kind {
        Open,         // the file cannot be opened: ErrorNumber
        Read,         // reading it failed: ErrorNumber
        LineTooLong,  // it holds a line longer than Limit bytes: no version text
    };
    Kind What = Kind::Open;
    std::filesystem::path File;
    int ErrorNumber = 0;
    std::size_t Limit = 0;
};

FileFailure OpenFailure(const std::filesystem::path& path, int errorNumber);
FileFailure ReadFailure(const std::filesystem::path& path, int errorNumber);
FileFailure LineTooLong(const std::filesystem::path& path, std::size_t limit);

// The failure in Russian, as the Open..., Read... and LineTooLongMessage below.
std::string FailureMessage(const FileFailure& failure);

// A file that cannot be opened or read.  Thrown by the readers with the
// failure as a value, its what() the Russian message.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit IoError(const FileFailure& failure);

    // What went wrong with which file; none for an error worded where it
    // was thrown.
    const std::optional<FileFailure>& Failure() const { return failure_; }

private:
    std::optional<FileFailure> failure_;
};

// A text that should hold a whole number and does not.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // "«text» — не целое число", text given in Windows-1251 and kept as
    // NotANumber.
    static ConversionError NotANumber(std::string_view windows1251Text);

    // The text that is no number (Windows-1251); none for an error worded
    // where it was thrown.
    const std::optional<std::string>& NotANumberText() const { return text_; }

private:
    std::optional<std::string> text_;
};

// kNotARegularFile, the reason given for a path that names no regular file,
// is the platform's (file_system/file_system.h).

// The file's path as the user would recognise it, for messages.
std::string DisplayPath(const std::filesystem::path& path);

// "Не удалось открыть файл «...»: <reason>" from an errno value.
std::string OpenFailureMessage(const std::filesystem::path& path, int errorNumber);
std::string ReadFailureMessage(const std::filesystem::path& path, int errorNumber);

// "Файл «...» не похож на текст версии: в нём строка длиннее <limit>".
std::string LineTooLongMessage(const std::filesystem::path& path, std::size_t limit);

// "«text» — не целое число", text given in Windows-1251.
std::string NotANumberMessage(std::string_view windows1251Text);

}  // namespace oramiq
