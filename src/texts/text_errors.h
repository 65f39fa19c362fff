// Failures of reading the program's files, carried to the window (which shows
// them in an error box) or the console (which prints them).  Messages are
// UTF-8 and worded for the user.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/file_system.h"

namespace oramiq {

// A file that cannot be opened or read.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a whole number and does not.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// kNotARegularFile, the reason given for a path that names no regular file,
// is the platform's (platform/file_system.h).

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
