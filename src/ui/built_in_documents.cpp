/*
 * Finds documents by file name under one resource folder.
 */
#include "ui/built_in_documents.h"

#include <QFile>

namespace oramiq {

QString BuiltInDocumentPath(const std::string& fileName) {
    return QStringLiteral(":/documents/") + QString::fromStdString(fileName);
}

bool HasBuiltInDocument(const std::string& fileName) {
    // An empty name would give the path of the folder itself.
    return !fileName.empty() && QFile::exists(BuiltInDocumentPath(fileName));
}

}  // namespace oramiq
