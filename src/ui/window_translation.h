// The window's texts in the window's language (app/window_language.h): its
// translation, built into the program, installed while the program runs.
// The texts are written in Russian; the window of another language reads
// them through Qt's translation (tr(), QCoreApplication::translate).
#pragma once

#include <QTranslator>
#include <string>

namespace oramiq {

class ProfileFile;

class WindowTranslation {
public:
    // The language the settings file's [Program] Language names, else the
    // user's.
    explicit WindowTranslation(const ProfileFile& settings);
    explicit WindowTranslation(std::string language);
    ~WindowTranslation();
    WindowTranslation(const WindowTranslation&) = delete;
    WindowTranslation& operator=(const WindowTranslation&) = delete;

    // "ru" or "en".
    const std::string& Language() const { return language_; }

private:
    std::string language_;
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace oramiq
