// Failures worded for the user, the one place they are: the files that could
// not be opened or read, or were refused as version files, and the texts that
// are no number, in Russian (the program's own language) or English, as the
// window and oramiq-cli both say them.  The layers beneath report failures as
// values (texts/text_errors.h).
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "texts/text_errors.h"

namespace oramiq {

// `language` is an ISO 639 code as WindowLanguage decides it: "en" words in
// English, anything else in Russian.  The words are UTF-8.

// "Не удалось открыть файл «...»: файл не найден", "Файл «...» записан в
// кодировке UTF-8...", "Файл «...» слишком велик для текста версии...".
std::string FileFailureWords(const FileFailure& failure, std::string_view language);

// An error escaping an action or a reader: a file's failure, a text that is
// no number; anything else as it was worded where it was thrown.
std::string FailureWords(const std::exception& error, std::string_view language);

// "«text» — не целое число", text given in Windows-1251.
std::string NotANumberWords(std::string_view windows1251Text, std::string_view language);

// "Бытие 51:1 не существует!" of a look-up that found nothing: the book's
// name in Windows-1251 (empty when no book is chosen), chapter and verse.
std::string MissingPlaceWords(std::string_view windows1251Book, int chapter, int verse, std::string_view language);

}  // namespace oramiq
