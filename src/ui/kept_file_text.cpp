/*
 * Words the troubles of reading and writing a kept file. Both public functions build a sentence
 * from the kind of file, its path and, for a system error, the reason; they only return text, and
 * showing it is left to the caller.
 */
#include "ui/kept_file_text.h"

#include <QCoreApplication>
#include <cstring>

#include "ui/qt_text.h"

namespace oramiq {
namespace {

// A kind other than History is worded as the bookmarks, so a new kind needs its own branch here.
QString What(KeptFileKind kind) {
    return kind == KeptFileKind::History ? QCoreApplication::translate("KeptFiles", "Файл истории")
                                         : QCoreApplication::translate("KeptFiles", "Файл закладок");
}

// Positive values are errno codes, whose text comes in the local 8-bit encoding; zero or below
// stands for a path that is not an ordinary file.
QString ErrorText(int error) {
    return error > 0 ? QString::fromLocal8Bit(std::strerror(error))
                     : QCoreApplication::translate("KeptFiles", "это не обычный файл");
}

}  // namespace

QString KeptFileProblemText(KeptFileKind kind, const KeptFileState& state, const std::filesystem::path& file) {
    const QString name = PathToQt(file);
    switch (state.What) {
        case KeptFileState::Problem::None: return {};
        case KeptFileState::Problem::Damaged:
            return QCoreApplication::translate(
                       "KeptFiles",
                       "%1 «%2» повреждён: строк, которые не удалось прочитать, — %3. Они оставлены в файле "
                       "как есть, остальное прочитано.")
                .arg(What(kind), name)
                .arg(state.BadLines);
        case KeptFileState::Problem::FutureFormat:
            // Both values go in with one call, so a file name that itself contains "%1" is left as
            // it is.
            return QCoreApplication::translate(
                       "KeptFiles",
                       "%1 «%2» записан более новой версией программы. Прочитано то, что понятно; файл не "
                       "будет перезаписан, изменения в этом сеансе не сохранятся.")
                .arg(What(kind), name);
        case KeptFileState::Problem::Unreadable:
            return QCoreApplication::translate(
                       "KeptFiles",
                       "%1 «%2» не удалось прочитать (%3). Он не будет перезаписан, изменения в этом сеансе "
                       "не сохранятся.")
                .arg(What(kind), name, ErrorText(state.Error));
    }
    return {};
}

QString KeptFileWriteText(KeptFileKind kind, int error, const std::filesystem::path& file) {
    return QCoreApplication::translate("KeptFiles", "%1 «%2» не удалось записать (%3); прежний файл не тронут.")
        .arg(What(kind), PathToQt(file), ErrorText(error));
}

}  // namespace oramiq
