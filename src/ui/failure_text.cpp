#include "ui/failure_text.h"

#include <QCoreApplication>
#include <cstring>

#include "app/failure_words.h"
#include "engine/passages/empty_verse.h"
#include "engine/references/reference.h"
#include "texts/windows1251.h"
#include "ui/qt_text.h"
#include "ui/window_translation.h"

namespace oramiq {
namespace {

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// The fixed texts of the core the window may show as they come: listed here
// for the translation.
[[maybe_unused]] constexpr const char* kCoreTexts[] = {
    QT_TRANSLATE_NOOP("CoreMessages", "Файл не является документом RTF."),
    QT_TRANSLATE_NOOP("CoreMessages", "Документ повреждён: в нём слишком много вложенных групп."),
    QT_TRANSLATE_NOOP("CoreMessages", "Не хватает памяти, чтобы прочитать документ."),
};

}  // namespace

QString FailureText(const std::exception& error) {
    if (dynamic_cast<const IoError*>(&error) != nullptr || dynamic_cast<const ConversionError*>(&error) != nullptr) {
        const std::string words = FailureWords(error, WindowLanguageInForce());
        if (words != error.what()) return QString::fromStdString(words);
    }
    return Tr("CoreMessages", error.what());
}

QString FileFailureText(const FileFailure& failure) {
    return QString::fromStdString(FileFailureWords(failure, WindowLanguageInForce()));
}

QString MissingVerseText(const PassageLookup& lookup) {
    return QString::fromStdString(
        MissingPlaceWords(lookup.MissingBook, lookup.MissingChapter, lookup.MissingVerse, WindowLanguageInForce()));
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
    return ToQt(carried.Missing);
}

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

QString SearchErrorText(const PhraseSearch& search) {
    if (search.BadMarkerLine == 0) return QString::fromStdString(search.Error);
    return QCoreApplication::translate("Messages", "Неверная метка главы в строке %1: %2")
        .arg(search.BadMarkerLine)
        .arg(QString::fromStdString(NotANumberWords(search.BadMarkerText, WindowLanguageInForce())));
}

QString UnsearchablePhraseText(const QString& phrase) {
    for (qsizetype i = 0; i < phrase.size();) {
        const char32_t cp = phrase.at(i).isHighSurrogate() && i + 1 < phrase.size()
                                ? QChar::surrogateToUcs4(phrase.at(i), phrase.at(i + 1))
                                : phrase.at(i).unicode();
        const qsizetype length = cp > 0xFFFF ? 2 : 1;
        if (!CodePointToWindows1251(cp)) {
            const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(cp), 4, 16, QChar('0')).toUpper();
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
    return QCoreApplication::translate("Messages", "%n стихов", "", count);
}

QString HitListCountCaption(std::size_t exact, std::size_t similar) {
    if (similar == 0) return HitCountCaption(exact);
    return QCoreApplication::translate("Messages", "%n точных", "", static_cast<int>(exact)) + ", " +
           QCoreApplication::translate("Messages", "%n похожих", "", static_cast<int>(similar));
}

}  // namespace oramiq
