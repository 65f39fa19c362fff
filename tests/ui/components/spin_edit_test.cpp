/*
 * Checks a number field that keeps its value within a range while letting the user type freely.
 * The number exists twice, as the held value and as the text in an inner line edit, and the tests
 * follow when the two may differ. Typing updates the held value at once, clamped, but leaves the
 * text as typed; reading value(), pressing Enter or leaving the field writes the clamped number
 * back. So the order of calls matters: text has to be looked at before value() is called.
 */
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/components/spin_edit.h"

using oramiq::SpinEdit;

// The two helpers reach the inner line edit through the object tree and read its text directly,
// which does not disturb what was typed. heldValue() does not rewrite the text either, while
// value() does.
class SpinEditTest : public QObject {
    Q_OBJECT

private:
    static QLineEdit* Field(SpinEdit& edit) { return edit.findChild<QLineEdit*>(); }
    static QString Shown(SpinEdit& edit) { return Field(edit)->text(); }

private slots:
    void startsAtOneWithinOneTo500() {
        SpinEdit edit;
        QCOMPARE(edit.value(), 1);
        QCOMPARE(Shown(edit), QStringLiteral("1"));
        QCOMPARE(edit.minimum(), 1);
        QCOMPARE(edit.maximum(), 500);
    }

    void setValueClampsAndReportsOnlyChanges() {
        SpinEdit edit;
        QSignalSpy changed(&edit, &SpinEdit::valueChanged);
        edit.setValue(600);
        QCOMPARE(edit.value(), 500);
        QCOMPARE(Shown(edit), QStringLiteral("500"));
        // 600 gives 500, then 501 gives 500 again and stays silent, then -3 gives 1. Three calls
        // therefore make two reports, carrying the clamped numbers rather than the ones passed in.
        edit.setValue(501);  // clamps to the value it already holds
        edit.setValue(-3);
        QCOMPARE(edit.value(), 1);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toInt(), 500);
        QCOMPARE(changed.at(1).at(0).toInt(), 1);
    }

    void emptyOrNonNumericTextReadsAsMinimumAndIsWrittenBack() {
        SpinEdit edit;
        edit.setMinimum(7);
        // The value is moved away from the minimum first, so that reading 7 afterwards can come
        // only from the empty text.
        edit.setValue(20);
        QLineEdit* field = Field(edit);
        field->setText(QString());
        QCOMPARE(edit.value(), 7);
        QCOMPARE(Shown(edit), QStringLiteral("7"));

        edit.setValue(20);
        // setText() goes past the check on keys, which is how letters get in here. Reading the
        // value then replaces them with the minimum rather than picking out the 9.
        field->setText(QStringLiteral("x9"));  // not typable, but the rule holds
        QCOMPARE(edit.value(), 7);
        QCOMPARE(Shown(edit), QStringLiteral("7"));
    }

    void typedNumberFollowsAtOnceAndIsClampedWhenRead() {
        SpinEdit edit;
        QSignalSpy changed(&edit, &SpinEdit::valueChanged);
        edit.show();
        edit.setFocus();
        // Selecting the "1" makes the first digit replace it; otherwise the result would be 142 or
        // 421.
        Field(edit)->selectAll();
        QTest::keyClicks(&edit, QStringLiteral("42"));
        QCOMPARE(edit.heldValue(), 42);
        QCOMPARE(changed.count(), 2);  // 4, then 42
        QCOMPARE(changed.last().at(0).toInt(), 42);

        QTest::keyClicks(&edit, QStringLiteral("0"));  // 420
        QTest::keyClicks(&edit, QStringLiteral("0"));  // 4200: held as 500, shown as typed
        QCOMPARE(edit.heldValue(), 500);
        QCOMPARE(Shown(edit), QStringLiteral("4200"));
        // The order is the point here: until value() is called the field still shows 4200, and the
        // call itself brings the text to 500.
        QCOMPARE(edit.value(), 500);
        QCOMPARE(Shown(edit), QStringLiteral("500"));
    }

    void enterIsReportedWithTheTypedNumberTakenIn() {
        SpinEdit edit;
        edit.show();
        edit.setFocus();
        Field(edit)->selectAll();
        QTest::keyClicks(&edit, QStringLiteral("900"));
        // 0 lies outside the range, so it cannot be mistaken for a value the handler took from the
        // field.
        int valueWhenReported = 0;
        QObject::connect(&edit, &SpinEdit::returnPressed, &edit, [&] { valueWhenReported = edit.heldValue(); });
        QSignalSpy entered(&edit, &SpinEdit::returnPressed);

        // Up is pressed to show that it is not reported as Enter: the count of 2 comes from Return
        // and the keypad's Enter alone. The value is already at 500, so stepping up cannot raise
        // it.
        QTest::keyClick(&edit, Qt::Key_Up);
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Enter);

        QCOMPARE(entered.count(), 2);
        QCOMPARE(valueWhenReported, 500);
        QCOMPARE(Shown(edit), QStringLiteral("500"));
    }

    void onlyDigitsCanBeTypedAndEmptyIsAllowedWhileTyping() {
        SpinEdit edit;
        edit.show();
        edit.setFocus();
        Field(edit)->selectAll();
        QTest::keyClicks(&edit, QStringLiteral("1a-2 b"));
        QCOMPARE(Shown(edit), QStringLiteral("12"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        // Only the shown text is compared, because value() would put the minimum into the empty
        // field.
        QCOMPARE(Shown(edit), QString());
    }

    void leavingTheFieldClampsTheTypedText() {
        QWidget window;
        auto* edit = new SpinEdit(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        // Focus changes take effect only in an active window, and the clamping under test happens
        // when the field loses focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        Field(*edit)->selectAll();
        QTest::keyClicks(edit, QStringLiteral("999"));
        QCOMPARE(Shown(*edit), QStringLiteral("999"));
        other->setFocus();
        QCOMPARE(Shown(*edit), QStringLiteral("500"));

        edit->setFocus();
        Field(*edit)->selectAll();
        // An emptied field is settled on leaving as well, and falls back to the minimum.
        QTest::keyClick(edit, Qt::Key_Delete);
        other->setFocus();
        QCOMPARE(Shown(*edit), QStringLiteral("1"));
    }

    void minimumTakesEffectOnlyWhenItDiffersAndLiesBelowTheMaximum() {
        SpinEdit edit;
        QSignalSpy changed(&edit, &SpinEdit::valueChanged);
        // A minimum equal to the maximum is refused and the old one stays, so the range has at
        // least two values.
        edit.setMinimum(500);  // not below the maximum
        QCOMPARE(edit.minimum(), 1);
        edit.setMinimum(1);  // the same
        QCOMPARE(changed.count(), 0);

        // The value 1 now lies below the range, so it is raised to 20 and reported once. Lowering
        // the minimum later leaves 20 valid, and nothing is reported.
        edit.setMinimum(20);  // raises the value
        QCOMPARE(edit.minimum(), 20);
        QCOMPARE(edit.value(), 20);
        QCOMPARE(Shown(edit), QStringLiteral("20"));
        QCOMPARE(changed.count(), 1);

        edit.setMinimum(3);  // lowering leaves the value alone
        QCOMPARE(edit.minimum(), 3);
        QCOMPARE(edit.value(), 20);
        QCOMPARE(changed.count(), 1);
        edit.setValue(2);
        QCOMPARE(edit.value(), 3);
    }

    void stepsStayWithinTheRange() {
        SpinEdit edit;
        edit.setValue(499);
        // 499 plus 5 would be 504 and stops at 500; further down, 499 minus 10 would be 489 and
        // stops at the minimum 498. A step that does not fit goes to the edge instead of being
        // dropped.
        edit.stepBy(5);
        QCOMPARE(edit.value(), 500);
        QCOMPARE(Shown(edit), QStringLiteral("500"));
        edit.show();
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_Down);
        QCOMPARE(edit.value(), 499);
        edit.setMinimum(498);
        edit.stepBy(-10);
        QCOMPARE(edit.value(), 498);
    }

    // The field as the window places it (48 by 21, Tahoma 8): its number is
    // drawn, not only held.
    void theNumberIsDrawnInTheWindowsSize() {
        QWidget window;
        window.resize(120, 60);
        SpinEdit edit(&window);
        edit.setFont(QFont(QStringLiteral("Tahoma"), 8));
        edit.setGeometry(10, 10, 48, 21);
        edit.setValue(388);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QLineEdit* field = edit.findChild<QLineEdit*>();
        QVERIFY(field != nullptr);
        QVERIFY2(field->isVisible(), "the text field is hidden");
        const QRect place = field->geometry();
        // The field must have room for three digits beside the buttons; otherwise the number could
        // be held correctly and still be cut off.
        QVERIFY2(place.width() >= field->fontMetrics().horizontalAdvance(QStringLiteral("388")) &&
                     place.height() >= field->fontMetrics().ascent(),
                 qPrintable(QStringLiteral("the text field is %1x%2 at %3,%4")
                                .arg(place.width())
                                .arg(place.height())
                                .arg(place.x())
                                .arg(place.y())));
        // Only the text field's rectangle is grabbed, so the borders and arrows of the control do
        // not count as dark pixels.
        const QImage image = edit.grab(place).toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        // The first arg() fills %1 to %4 in one go, and each later one fills the lowest number
        // left, so their order must follow the numbering.
        QVERIFY2(dark > 0, qPrintable(QStringLiteral("no digit is drawn in the text field: text '%1' colour %2 on %3, "
                                                     "font %4 %5px, image %6x%7 alignment %8 margins %9")
                                          .arg(field->text(), field->palette().color(QPalette::Text).name(),
                                               field->palette().color(QPalette::Base).name(), field->font().family())
                                          .arg(field->fontMetrics().height())
                                          .arg(image.width())
                                          .arg(image.height())
                                          .arg(int(field->alignment()))
                                          .arg(field->textMargins().left())));
    }
};

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
