/*
 * Loads the Qt translation for the window's language and keeps it installed for this object's
 * lifetime; when no matching resource loads, the texts stay as written in the source.
 */
#include "ui/window_translation.h"

#include <QCoreApplication>

#include "app/profile_file.h"
#include "app/settings.h"
#include "app/window_language.h"
#include "platform/user_language.h"

namespace oramiq {

WindowTranslation::WindowTranslation(const ProfileFile& settings)
    : WindowTranslation(WindowLanguage(ReadOptions(settings).Language, UserLanguage())) {}

WindowTranslation::WindowTranslation(std::string language) : language_(std::move(language)) {
    // Russian too has its file: the forms of its plurals.
    if (translator_.load(QString(":/i18n/oramiq_%1.qm").arg(QString::fromStdString(language_))))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

WindowTranslation::~WindowTranslation() {
    // Qt holds a plain pointer to translator_, so it is withdrawn before the member is destroyed.
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace oramiq
