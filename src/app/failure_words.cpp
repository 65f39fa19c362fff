/*
 * Turns failures into UTF-8 sentences for the user. FailureWords looks at what an exception
 * carries and hands a file's failure to FileFailureWords and a text that is no number to
 * NotANumberWords; an exception with neither keeps its own wording. FileFailureWords builds its
 * sentence around the path, taking the cause from ReasonWords and a limit from SizeWords. English
 * needs exactly "en" as the language, so "EN" or an empty one gives Russian.
 */
#include "app/failure_words.h"

#include <cstring>

#include "engine/references/reference.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

bool English(std::string_view language) { return language == "en"; }

std::string ReasonWords(int errorNumber, bool english) {
    // The switch has no default, so a compiler that warns of unhandled enumerators points out a
    // FailureReason added without words.
    switch (ReasonOf(errorNumber)) {
        case FailureReason::NotFound: return english ? "the file is not found" : "файл не найден";
        case FailureReason::NoAccess: return english ? "access denied" : "нет доступа";
        case FailureReason::IsFolder: return english ? "it is a folder, not a file" : "это папка, а не файл";
        case FailureReason::DiskFull: return english ? "the disk is full" : "нет места на диске";
        case FailureReason::ReadOnlyDisk: return english ? "the disk is read-only" : "диск только для чтения";
        case FailureReason::InputOutput: return english ? "input/output error" : "ошибка ввода-вывода";
        case FailureReason::Busy:
            return english ? "another program has the file open" : "файл открыт другой программой";
        case FailureReason::NotRegularFile:
            return english ? "it is a device or a pipe, not a regular file"
                           : "это не обычный файл, а устройство или канал";
        case FailureReason::Other: break;
    }
    // The C library's own text, which does not follow the language asked for.
    return std::strerror(errorNumber);
}

// Takes the largest unit that divides the limit exactly, so nothing is rounded: 2097152 gives 2
// MB, 1572864 gives 1536 KB and 1500 stays 1500 bytes.
std::string SizeWords(std::size_t limit, bool english) {
    if (limit >= (1u << 20) && limit % (1u << 20) == 0) return std::to_string(limit >> 20) + (english ? " MB" : " МБ");
    if (limit >= 1024 && limit % 1024 == 0) return std::to_string(limit >> 10) + (english ? " KB" : " КБ");
    return std::to_string(limit) + (english ? " bytes" : " байт");
}

}  // namespace

// ErrorNumber is looked at only for Open and Read, and Limit only for TooLarge and LineTooLong.
std::string FileFailureWords(const FileFailure& failure, std::string_view language) {
    const bool english = English(language);
    const std::string file = DisplayPath(failure.File);
    const std::string quoted = "«" + file + "»";
    switch (failure.What) {
        case FileFailure::Kind::Open:
            return (english ? "Could not open the file " : "Не удалось открыть файл ") + quoted + ": " +
                   ReasonWords(failure.ErrorNumber, english);
        case FileFailure::Kind::Read:
            return (english ? "Could not read the file " : "Не удалось прочитать файл ") + quoted + ": " +
                   ReasonWords(failure.ErrorNumber, english);
        case FileFailure::Kind::TooLarge:
            if (english)
                return "The file " + quoted + " is too large for a version text (over " +
                       SizeWords(failure.Limit, true) + ") and is not read";
            return "Файл " + quoted + " слишком велик для текста версии (больше " + SizeWords(failure.Limit, false) +
                   ") и не читается";
        case FileFailure::Kind::Utf8Text:
            if (english)
                return "The file " + quoted +
                       " is written in UTF-8, but texts are read in Windows-1251, so it is not shown: save it in "
                       "Windows-1251 or convert it with oramiq-import --from-text \"" +
                       file + "\" \"" + file + "\".";
            return "Файл " + quoted +
                   " записан в кодировке UTF-8, а тексты читаются в Windows-1251, поэтому он не показан: сохраните "
                   "его в кодировке Windows-1251 или преобразуйте командой oramiq-import --from-text \"" +
                   file + "\" \"" + file + "\".";
        // The sentence for this kind stands after the switch, so the function ends in a return
        // whatever the kind.
        case FileFailure::Kind::LineTooLong: break;
    }
    if (english)
        return "The file " + quoted + " does not look like a version text: it holds a line longer than " +
               SizeWords(failure.Limit, true);
    return "Файл " + quoted + " не похож на текст версии: в нём строка длиннее " + SizeWords(failure.Limit, false);
}

std::string NotANumberWords(std::string_view windows1251Text, std::string_view language) {
    const std::string text = Windows1251ToUtf8(windows1251Text);
    return English(language) ? "«" + text + "» is not a whole number" : "«" + text + "» — не целое число";
}

std::string MissingPlaceWords(std::string_view windows1251Book, int chapter, int verse, std::string_view language) {
    const bool english = English(language);
    // The words for a missing book are UTF-8 literals, so a given name is brought to UTF-8 too and
    // the conversion below serves both.
    const std::string book = !windows1251Book.empty() ? Windows1251ToUtf8(windows1251Book)
                             : english                ? "(no book chosen)"
                                                      : "(книга не выбрана)";
    // FormatReference is given the book in Windows-1251, and its result is converted back to
    // UTF-8. The verse is passed as both ends of the range, so chapter 51 and verse 1 name a
    // single verse, 51:1.
    const std::string place = FormatReference(Utf8ToWindows1251(book).text, chapter, verse, verse, false);
    return Windows1251ToUtf8(place) + (english ? " does not exist!" : " не существует!");
}

// The choice rests on the dynamic type, so pass the error by reference as it was caught: a copy
// made as std::exception would lose what it carries. An IoError without a Failure() falls through
// and keeps its what().
std::string FailureWords(const std::exception& error, std::string_view language) {
    if (const auto* io = dynamic_cast<const IoError*>(&error); io != nullptr && io->Failure())
        return FileFailureWords(*io->Failure(), language);
    if (const auto* number = dynamic_cast<const ConversionError*>(&error);
        number != nullptr && number->NotANumberText())
        return NotANumberWords(*number->NotANumberText(), language);
    return error.what();
}

}  // namespace oramiq
