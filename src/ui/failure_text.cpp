/*
 * Turns failures reported by the core into sentences for the user, and words the captions for hit
 * counts. FailureText sorts an exception by its type and passes file failures to FileFailureText,
 * which joins the path with a reason from ReasonText or a limit from SizeText. The other functions
 * word missing passages, numbering differences and search errors from the result structures they
 * are given. No state is kept here; the wording depends on the translators installed when a
 * function is called.
 */
#include "ui/failure_text.h"

#include <QCoreApplication>
#include <cstring>

#include "engine/passages/empty_verse.h"
#include "engine/references/reference.h"
#include "texts/windows1251.h"
#include "ui/qt_text.h"

namespace oramiq {
namespace {

// For texts known only at run time. The translation tools collect literals alone, so a text passed
// here needs an entry in kCoreTexts or another marked place to be translated; without a
// translation it comes back unchanged.
QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(DisplayPath(path)); }

QString ReasonText(int errorNumber) {
    switch (ReasonOf(errorNumber)) {
        case FailureReason::NotFound: return QCoreApplication::translate("Messages", "файл не найден");
        case FailureReason::NoAccess: return QCoreApplication::translate("Messages", "нет доступа");
        case FailureReason::IsFolder: return QCoreApplication::translate("Messages", "это папка, а не файл");
        case FailureReason::DiskFull: return QCoreApplication::translate("Messages", "нет места на диске");
        case FailureReason::ReadOnlyDisk: return QCoreApplication::translate("Messages", "диск только для чтения");
        case FailureReason::InputOutput: return QCoreApplication::translate("Messages", "ошибка ввода-вывода");
        case FailureReason::Busy: return QCoreApplication::translate("Messages", "файл открыт другой программой");
        case FailureReason::NotRegularFile:
            return QCoreApplication::translate("Messages", "это не обычный файл, а устройство или канал");
        case FailureReason::Other: break;
    }
    // Reached for reasons without a wording of their own. The number saved with the failure is
    // used, not errno, which later calls may have changed; strerror gives 8-bit text, hence the
    // local decoding.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Picks the largest unit that divides the limit evenly, so the number shown is exact: 1048576
// gives 1 МБ, 1572864 gives 1536 КБ, and 1536 stays 1536 байт.
QString SizeText(std::size_t limit) {
    if (limit >= (1u << 20) && limit % (1u << 20) == 0)
        return QCoreApplication::translate("Messages", "%1 МБ").arg(limit >> 20);
    if (limit >= 1024 && limit % 1024 == 0) return QCoreApplication::translate("Messages", "%1 КБ").arg(limit >> 10);
    return QCoreApplication::translate("Messages", "%1 байт").arg(limit);
}

// The fixed texts of the core the window may show as they come: listed here
// for the translation.
[[maybe_unused]] constexpr const char* kCoreTexts[] = {
    QT_TRANSLATE_NOOP("CoreMessages", "Файл не является документом RTF."),
    QT_TRANSLATE_NOOP("CoreMessages", "Документ повреждён: в нём слишком много вложенных групп."),
    QT_TRANSLATE_NOOP("CoreMessages", "Не хватает памяти, чтобы прочитать документ."),
};

}  // namespace

// An IoError without file details, or a ConversionError without the offending text, falls through
// to the last line, where what() itself serves as the message and as the key for its translation.
QString FailureText(const std::exception& error) {
    if (const auto* io = dynamic_cast<const IoError*>(&error); io != nullptr && io->Failure())
        return FileFailureText(*io->Failure());
    if (const auto* number = dynamic_cast<const ConversionError*>(&error);
        number != nullptr && number->NotANumberText())
        return QCoreApplication::translate("Messages", "«%1» — не целое число").arg(ToQt(*number->NotANumberText()));
    return Tr("CoreMessages", error.what());
}

QString FileFailureText(const FileFailure& failure) {
    const QString file = PathText(failure.File);
    switch (failure.What) {
        case FileFailure::Kind::Open:
            // Both values go in through one arg call, which fills the places together; a file name
            // that contains %2 is therefore not taken for a place to fill.
            return QCoreApplication::translate("Messages", "Не удалось открыть файл «%1»: %2")
                .arg(file, ReasonText(failure.ErrorNumber));
        case FileFailure::Kind::Read:
            return QCoreApplication::translate("Messages", "Не удалось прочитать файл «%1»: %2")
                .arg(file, ReasonText(failure.ErrorNumber));
        // This kind leaves the switch for the sentence below, which uses the limit and not the
        // error number.
        case FileFailure::Kind::LineTooLong: break;
    }
    return QCoreApplication::translate("Messages", "Файл «%1» не похож на текст версии: в нём строка длиннее %2")
        .arg(file, SizeText(failure.Limit));
}

QString MissingVerseText(const PassageLookup& lookup) {
    const std::string book = lookup.MissingBook.empty()
                                 ? FromQtLossy(QCoreApplication::translate("Messages", "(книга не выбрана)"))
                                 : lookup.MissingBook;
    return QCoreApplication::translate("Messages", "%1 не существует!")
        .arg(ToQt(FormatReference(book, lookup.MissingChapter, lookup.MissingVerse, lookup.MissingVerse, false)));
}

QString CarriedMissingText(const CarriedPassage& carried, const QString& title) {
    switch (carried.Lacks) {
        case CarriedPassage::Lack::Book:
            return QCoreApplication::translate("Messages", "В переводе «%1» нет книги «%2».")
                .arg(title, ToQt(carried.LackingBook));
        case CarriedPassage::Lack::Place:
            return QCoreApplication::translate("Messages", "В переводе «%1» нет места %2.")
                .arg(title, ToQt(carried.Reference));
        case CarriedPassage::Lack::None: break;
    }
    // With no specific lack recorded, the message already carried in the result is shown as it is.
    return ToQt(carried.Missing);
}

// An empty result means there is nothing to note.
QString MappingNoteText(MappingLack lack, const QString& title) {
    switch (lack) {
        case MappingLack::Place:
            return QCoreApplication::translate("Messages", "В переводе «%1» этого места нет.").arg(title);
        case MappingLack::SomeVerses:
            return QCoreApplication::translate("Messages", "В переводе «%1» нет части стихов этого места.").arg(title);
        case MappingLack::PartOfVerse:
            return QCoreApplication::translate(
                       "Messages", "В переводе «%1» это место — часть показанного стиха: нумерация стихов различается.")
                .arg(title);
        case MappingLack::None: break;
    }
    return {};
}

// One arg call fills all three places marked %1, so the command names the same file as its source
// and its target.
QString Utf8VersionFileText(const std::filesystem::path& file) {
    return QCoreApplication::translate(
               "Messages",
               "Файл «%1» записан в кодировке UTF-8, а тексты читаются в Windows-1251, поэтому он не показан: "
               "сохраните его в кодировке Windows-1251 или преобразуйте командой oramiq-import --from-text \"%1\" "
               "\"%1\".")
        .arg(PathText(file));
}

QString SearchErrorText(const PhraseSearch& search) {
    if (search.BadMarkerLine == 0) return QString::fromStdString(search.Error);
    // The line number is put in first and the marker's text last, so percent signs in that text
    // are not read as places to fill.
    return QCoreApplication::translate("Messages", "Неверная метка главы в строке %1: %2")
        .arg(search.BadMarkerLine)
        .arg(QCoreApplication::translate("Messages", "«%1» — не целое число").arg(ToQt(search.BadMarkerText)));
}

// Walks the phrase by code points and reports the first one that Windows-1251 lacks; an empty
// result means that the phrase, even an empty one, has none.
QString UnsearchablePhraseText(const QString& phrase) {
    for (qsizetype i = 0; i < phrase.size();) {
        const char32_t cp = phrase.at(i).isHighSurrogate() && i + 1 < phrase.size()
                                ? QChar::surrogateToUcs4(phrase.at(i), phrase.at(i + 1))
                                : phrase.at(i).unicode();
        // A code point above 0xFFFF takes two QChars, so U+1F600 is cut out whole by mid() below
        // and the walk steps over both halves.
        const qsizetype length = cp > 0xFFFF ? 2 : 1;
        if (!CodePointToWindows1251(cp)) {
            // At least four hex digits, padded with zeros: 0x5D0 becomes U+05D0.
            const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(cp), 4, 16, QChar('0')).toUpper();
            // Control characters and lone surrogates have no visible form to quote, so the message
            // for them gives the code alone.
            const bool printable = cp >= 0x20 && cp != 0x7F && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
            if (printable)
                return QCoreApplication::translate(
                           "Messages",
                           "Фразу нельзя искать в тексте: символ «%1» (%2) не представим в кодировке Windows-1251.")
                    .arg(phrase.mid(i, length), code);
            return QCoreApplication::translate(
                       "Messages", "Фразу нельзя искать в тексте: символ (%1) не представим в кодировке Windows-1251.")
                .arg(code);
        }
        i += length;
    }
    return {};
}

QString HitCountCaption(std::size_t hits) {
    const int count = static_cast<int>(hits);
    // The count goes in as translate's number argument, which replaces %n and lets a translation
    // choose the plural form.
    return QCoreApplication::translate("Messages", "%n стихов", "", count);
}

// Each count is translated by itself because each needs its own plural form. Untranslated, 3 and 4
// give «3 точных, 4 похожих», while 12 and 0 give «12 стихов».
QString HitListCountCaption(std::size_t exact, std::size_t similar) {
    if (similar == 0) return HitCountCaption(exact);
    return QCoreApplication::translate("Messages", "%n точных", "", static_cast<int>(exact)) + ", " +
           QCoreApplication::translate("Messages", "%n похожих", "", static_cast<int>(similar));
}

}  // namespace oramiq
