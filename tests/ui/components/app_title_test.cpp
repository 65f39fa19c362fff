#include <QTest>

#include "ui/components/app_title.h"

class AppTitleTest : public QObject {
    Q_OBJECT

private slots:
    void messagesAreCaptionedWithTheApplicationTitle() {
        QCOMPARE(oramiq::ApplicationTitle(), QString());
        oramiq::SetApplicationTitle(QStringLiteral("Библия"));
        QCOMPARE(oramiq::ApplicationTitle(), QStringLiteral("Библия"));

        QStringList shown;
        oramiq::SetMessageBoxHook([&](const QString& caption, const QString& text, bool isError) {
            shown << QStringLiteral("%1|%2|%3").arg(caption, text, isError ? u"error" : u"message");
        });
        oramiq::ShowMessage(nullptr, QStringLiteral("Не найдено ни одного текста!"));
        oramiq::SetApplicationTitle(QStringLiteral("Ин 3:16 - Oramiq"));
        oramiq::ShowError(nullptr, QStringLiteral("Ошибка чтения"));
        oramiq::SetMessageBoxHook({});
        QCOMPARE(shown, (QStringList{QStringLiteral("Библия|Не найдено ни одного текста!|message"),
                                     QStringLiteral("Ин 3:16 - Oramiq|Ошибка чтения|error")}));
    }
};

QTEST_MAIN(AppTitleTest)
#include "app_title_test.moc"
