/*
 * Gathers facts about the system and has FormatSystemReport turn them into text. ReadSystemFacts
 * fills the structure first; the values Qt knows are then written over it.
 */
#include "ui/system_report.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include "app/system_report.h"
#include "platform/system_facts.h"

namespace oramiq {

QStringList SystemReportLines() {
    SystemFacts facts;
    ReadSystemFacts(facts);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Qt gives the size in logical pixels: 1280 x 720 at ratio 1.5 is reported as 1920 x 1080.
        const QSize size = screen->size() * screen->devicePixelRatio();
        facts.ScreenWidth = size.width();
        facts.ScreenHeight = size.height();
        facts.ColorDepth = screen->depth();
    }
    const QLocale locale = QLocale::system();
    QString language = QLocale::languageToString(locale.language());
    // The territory is added in brackets only when the locale names one.
    if (locale.territory() != QLocale::AnyTerritory)
        language += " (" + QLocale::territoryToString(locale.territory()) + ")";
    facts.DefaultLanguage = language.toStdString();
    for (const QString& family : QFontDatabase::families())
        if (family.compare("Verdana", Qt::CaseInsensitive) == 0) facts.VerdanaInstalled = true;

    QStringList lines;
    for (const std::string& line : FormatSystemReport(facts)) lines << QString::fromStdString(line);
    return lines;
}

}  // namespace oramiq
