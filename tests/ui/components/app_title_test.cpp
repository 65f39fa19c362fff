/*
 * Checks the application title and the message boxes captioned with it. The first test puts a hook
 * in place of the boxes and records what would be shown; the second opens a real box, reads its
 * label and its copied text, and lays the label out at many widths to see where lines break. Title
 * and hook are shared by the whole process, so the first test has to see the title before anything
 * sets it, and has to take its hook away when done.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "ui/components/app_title.h"

class AppTitleTest : public QObject {
    Q_OBJECT

private slots:
    void messagesAreCaptionedWithTheApplicationTitle() {
        QCOMPARE(oramiq::ApplicationTitle(), QString());
        oramiq::SetApplicationTitle(QStringLiteral("Библия"));
        QCOMPARE(oramiq::ApplicationTitle(), QStringLiteral("Библия"));

        QStringList shown;
        // While the hook is set, calls are recorded as caption, text and kind, and no modal box
        // waits for an answer.
        oramiq::SetMessageBoxHook([&](const QString& caption, const QString& text, bool isError) {
            shown << QStringLiteral("%1|%2|%3").arg(caption, text, isError ? u"error" : u"message");
        });
        oramiq::ShowMessage(nullptr, QStringLiteral("Не найдено ни одного текста!"));
        // The title changes between the two calls, so the second caption shows that it is read
        // when a box is shown and not stored earlier.
        oramiq::SetApplicationTitle(QStringLiteral("Ин 3:16 - Oramiq"));
        oramiq::ShowError(nullptr, QStringLiteral("Ошибка чтения"));
        // The hook refers to the local list shown, so it must not outlive this test. The next test
        // also needs a real box.
        oramiq::SetMessageBoxHook({});
        QCOMPARE(shown, (QStringList{QStringLiteral("Библия|Не найдено ни одного текста!|message"),
                                     QStringLiteral("Ин 3:16 - Oramiq|Ошибка чтения|error")}));
    }

    void aBoxNeverBreaksALineInsideACommand() {
        const QString command = QStringLiteral("oramiq-import --from-text");
        const QString text = QStringLiteral(
                                 "Файл «/home/user/Библия/тексты/web.txn» записан в кодировке UTF-8, а тексты "
                                 "читаются в Windows-1251, поэтому он не показан: сохраните его или "
                                 "преобразуйте командой ") +
                             command + QStringLiteral(" \"web.txn\" \"web.txn\".");
        QString shown, copied;
        // ShowError does not return until its box is closed. The timer is therefore started first
        // and fires in the box's own event loop, where it can read the box and then accept it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            // This is the object name Qt gives to the label that holds the text of a QMessageBox.
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label != nullptr);
            shown = label->text();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            box->accept();
        });
        oramiq::ShowError(nullptr, text);
        QVERIFY(!shown.isEmpty());

        // Wherever the box's label wraps, no line ends inside the command's
        // words.
        QFont font;
        // Steps of 7 pixels give 75 widths, so the line ends fall at many different places in the
        // text.
        for (int width = 80; width <= 600; width += 7) {
            QTextLayout layout(shown, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QList<int> ends;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                // The offset just after the line's last character, which is where the next line
                // begins.
                ends << line.textStart() + line.textLength();
            }
            layout.endLayout();
            for (const QString& word : command.split(' ')) {
                // As written, or with hyphens that do not break.
                qsizetype start = shown.indexOf(word);
                // U+2011, the non-breaking hyphen, takes one position like the plain one, so
                // word.size() holds for both spellings.
                if (start < 0) start = shown.indexOf(QString(word).replace('-', QChar(0x2011)));
                QVERIFY2(start >= 0, qPrintable(word));
                // A line may end before a word or after it, not within. For a word of 13
                // characters starting at 100, ends at 100 and 113 pass, and 101 to 112 fail.
                for (int end : ends)
                    QVERIFY2(end <= start || end >= start + word.size(),
                             qPrintable(QString("at %1 pixels a line ends inside %2").arg(width).arg(word)));
            }
        }
        // Copied, the message reads as it was written.
        QVERIFY2(copied.contains(text), qPrintable(copied));
    }
};

QTEST_MAIN(AppTitleTest)
#include "app_title_test.moc"
