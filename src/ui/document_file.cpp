/*
 * Reads a whole file into memory within a size limit, has ReadProgramDocument parse the bytes, and
 * gives the result to the pane as rich or plain text. The checks run in order and the first
 * failure ends the function. The pane is touched only after the last of them.
 */
#include "ui/document_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <string_view>

#include "rich_text/program_document.h"

namespace oramiq {
namespace {

// A document file beyond this size is not shown.
constexpr qint64 kMaxDocumentBytes = qint64{32} << 20;

}  // namespace

bool ShowDocumentFile(RichTextPane& pane, const QString& path, QString* error) {
    const QString shownPath = QDir::toNativeSeparators(path);
    // Returns false so that callers can return it directly; a null `error` drops the message.
    const auto fail = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    const auto tooLarge = [&] {
        return fail(QCoreApplication::translate("DocumentFile", "Файл «%1» слишком велик для показа (больше %2 МБ).")
                        .arg(shownPath)
                        .arg(kMaxDocumentBytes >> 20));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("DocumentFile", "Не удаётся открыть файл «%1».").arg(shownPath));
    if (file.size() > kMaxDocumentBytes) return tooLarge();
    // One byte over the limit is asked for, so a file that grew after the size check, or whose
    // size() tells too little, still shows itself as too large.
    const QByteArray bytes = file.read(kMaxDocumentBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QCoreApplication::translate("DocumentFile", "Не удаётся прочитать файл «%1».").arg(shownPath));
    if (bytes.size() > kMaxDocumentBytes) return tooLarge();

    // The view points into `bytes`, which must stay alive and unchanged during the call.
    const ProgramDocument document =
        ReadProgramDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!document.Read) {
        return fail(QCoreApplication::translate("DocumentFile", "Не удаётся прочитать документ «%1»: %2")
                        .arg(shownPath, QCoreApplication::translate("CoreMessages", document.Error.c_str())));
    }
    if (document.Rich) {
        pane.ShowRichDocument(document.Document);
    } else {
        pane.ShowPlainText(QString::fromStdU16String(document.Text));
    }
    return true;
}

}  // namespace oramiq
