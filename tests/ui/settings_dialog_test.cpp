// The settings dialog: its check boxes and their setters, what reaches the
// settings file and when, the list of versions, and how the main window's
// settings image shows and hides it.
#include <QLabel>
#include <QTest>
#include <map>
#include <set>

#include "platform_qt/global_hot_keys.h"
#include "program_fixture.h"
#include "ui/components/image_button.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/shortcut_edit.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// One check box of the dialog: its option, setter, images and caption.
struct OptionBox {
    const char* name;
    bool Options::*option;
    void (TForm2::*setter)(bool);
    ImageButton* TForm2::*unticked;
    ImageButton* TForm2::*ticked;
    const char* caption;
    bool savesAtOnce;
};

const OptionBox kBoxes[] = {
    {"RollUp", &Options::RollUp, &TForm2::SetRollUp, &TForm2::RunMinimized, &TForm2::RunMinimizedCheck,
     "Запускать в свернутом виде", true},
    {"AlwaysOnTop", &Options::AlwaysOnTop, &TForm2::SetAlwaysOnTop, &TForm2::RunOnTop, &TForm2::RunOnTopCheck,
     "Запускать поверх всех окон", true},
    {"LiveControls", &Options::LiveControls, &TForm2::SetLiveControls, &TForm2::LiveControls,
     &TForm2::LiveControlsCheck, "«Живое» управление", true},
    {"LoadDefaultText", &Options::LoadDefaultText, &TForm2::SetLoadDefaultText, &TForm2::DefaultVersion,
     &TForm2::DefaultVersionCheck, "Текст по умолчанию", true},
    {"NoNums", &Options::NoNums, &TForm2::SetNoNums, &TForm2::NoNums, &TForm2::NoNumsChecked,
     "Убирать разбиение на стихи", false},
    {"AddQuotes", &Options::AddQuotes, &TForm2::SetAddQuotes, &TForm2::Quote, &TForm2::QuoteChecked,
     "Брать текст в кавычки", false},
    {"AddReference", &Options::AddReference, &TForm2::SetAddReference, &TForm2::AddRef, &TForm2::AddRefChecked,
     "Добавлять ссылку в конец цитаты", false},
    {"ShowOnPaste", &Options::ShowOnPaste, &TForm2::SetShowOnPaste, &TForm2::ShowOnPaste, &TForm2::ShowOnPasteChecked,
     "Показывать окно по F2", false},
};

void AddBoxRows() {
    QTest::addColumn<int>("box");
    for (int i = 0; i < static_cast<int>(std::size(kBoxes)); ++i) QTest::newRow(kBoxes[i].name) << i;
}

// The box shows the value: exactly one of its two images is visible.
void VerifyShows(TForm2& dialog, const OptionBox& box, bool value) {
    QCOMPARE((dialog.*box.ticked)->isHidden(), !value);
    QCOMPARE((dialog.*box.unticked)->isHidden(), value);
}

// The system's hot keys as a test sees them: keys other programs hold are
// refused, and a key press reaches whichever id holds it.
class FakeHotKeys final : public GlobalHotKeys {
public:
    bool Register(int id, int qtKey, Qt::KeyboardModifiers modifiers) override {
        Unregister(id);
        const Combination key{qtKey, modifiers.toInt()};
        if (heldElsewhere.contains(key)) return false;
        held[id] = key;
        return true;
    }
    void Unregister(int id) override { held.erase(id); }
    void Press(int qtKey, Qt::KeyboardModifiers modifiers = {}) {
        for (const auto& [id, key] : held)
            if (key == Combination{qtKey, modifiers.toInt()}) emit Activated(id);
    }
    using Combination = std::pair<int, int>;
    std::set<Combination> heldElsewhere;
    std::map<int, Combination> held;
};

QStringList ListedVersions(TForm2& dialog) {
    QStringList listed;
    for (int i = 0; i < dialog.Versions->EntryCount(); ++i) listed << dialog.Versions->EntryText(i);
    return listed;
}

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void aSetterSavesAtOnceOrWhenTheDialogIsHidden_data() { AddBoxRows(); }
    void aSetterSavesAtOnceOrWhenTheDialogIsHidden() {
        QFETCH(int, box);
        const OptionBox& b = kBoxes[box];
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        TForm2& d = p.form2();
        const bool value = !(d.Options().*b.option);
        const std::string before = p.SettingsBytes();

        (d.*b.setter)(value);

        QCOMPARE(d.Options().*b.option, value);
        VerifyShows(d, b, value);
        if (b.savesAtOnce) {
            QCOMPARE(p.StoredOptions().*b.option, value);
        } else {
            QCOMPARE(p.SettingsBytes(), before);
            d.show();
            d.hide();
            QCOMPARE(p.StoredOptions().*b.option, value);
        }
        QVERIFY(p.messages.empty());
    }

    void clickingTheVisibleImageFlipsTheOption_data() { AddBoxRows(); }
    void clickingTheVisibleImageFlipsTheOption() {
        QFETCH(int, box);
        const OptionBox& b = kBoxes[box];
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        TForm2& d = p.form2();
        p.form1().ConfigImgClick();
        QVERIFY(d.isVisible());
        const bool initial = d.Options().*b.option;

        QTest::mouseClick(initial ? d.*b.ticked : d.*b.unticked, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, !initial);
        VerifyShows(d, b, !initial);

        QTest::mouseClick(initial ? d.*b.unticked : d.*b.ticked, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, initial);
        VerifyShows(d, b, initial);
    }

    void clickingACaptionFlipsTheOptionAsItsBoxDoes_data() { AddBoxRows(); }
    void clickingACaptionFlipsTheOptionAsItsBoxDoes() {
        QFETCH(int, box);
        const OptionBox& b = kBoxes[box];
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        TForm2& d = p.form2();
        p.form1().ConfigImgClick();
        const bool initial = d.Options().*b.option;
        QLabel* caption = nullptr;
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->text() == S(b.caption)) caption = label;
        QVERIFY(caption != nullptr);

        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, !initial);
        VerifyShows(d, b, !initial);
        if (b.savesAtOnce) QCOMPARE(p.StoredOptions().*b.option, !initial);

        // The right button does nothing, as on the box.
        QTest::mouseClick(caption, Qt::RightButton);
        QCOMPARE(d.Options().*b.option, !initial);

        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, initial);
        VerifyShows(d, b, initial);
        QVERIFY(p.messages.empty());
    }

    void escClosesTheDialogFromAnyOfItsControls_data() {
        QTest::addColumn<int>("control");
        QTest::newRow("a check box") << 0;
        QTest::newRow("the list of versions") << 1;
        QTest::newRow("a key field") << 2;
        QTest::newRow("the close button") << 3;
    }
    void escClosesTheDialogFromAnyOfItsControls() {
        QFETCH(int, control);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        TForm2& d = p.form2();
        p.form1().ConfigImgClick();
        QVERIFY(d.isVisible());
        d.SetNoNums(!d.Options().NoNums);  // saved when the dialog is hidden
        QWidget* const controls[] = {d.RunMinimized->isHidden() ? d.RunMinimizedCheck : d.RunMinimized, d.Versions,
                                     d.KeyFields[0], d.CloseBtn};
        const QString key = d.KeyFields[0]->text();

        QTest::keyClick(controls[control], Qt::Key_Escape);

        QVERIFY(!d.isVisible());
        QVERIFY(p.form1().InSight());
        QCOMPARE(d.KeyFields[0]->text(), key);  // Esc is no key to choose
        QCOMPARE(p.StoredOptions().NoNums, d.Options().NoNums);
        QVERIFY(p.messages.empty());
    }

    void theDialogIsUsableByKeyboardAlone() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        TForm2& d = p.form2();
        p.form1().ConfigImgClick();
        d.activateWindow();
        if (!QTest::qWaitForWindowActive(&d)) QSKIP("the dialog cannot be activated on this platform");
        const auto visible = [](ImageButton* unticked, ImageButton* ticked) {
            return unticked->isHidden() ? ticked : unticked;
        };
        const QList<QWidget*> expected{visible(d.RunMinimized, d.RunMinimizedCheck),
                                       visible(d.RunOnTop, d.RunOnTopCheck),
                                       visible(d.LiveControls, d.LiveControlsCheck),
                                       visible(d.DefaultVersion, d.DefaultVersionCheck),
                                       d.Versions,
                                       visible(d.NoNums, d.NoNumsChecked),
                                       visible(d.Quote, d.QuoteChecked),
                                       visible(d.AddRef, d.AddRefChecked),
                                       d.KeyFields[0],
                                       d.KeyFields[1],
                                       d.KeyFields[2],
                                       d.KeyFields[3],
                                       visible(d.ShowOnPaste, d.ShowOnPasteChecked),
                                       d.CloseBtn};
        QCOMPARE(QApplication::focusWidget(), expected.front());  // the first box, not the close button
        QList<QWidget*> walked{QApplication::focusWidget()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        QCOMPARE(walked, expected);
        for (QWidget* c : expected) QVERIFY2(!c->accessibleName().isEmpty(), c->metaObject()->className());

        // Space ticks the focused box, which keeps the focus to untick it.
        const bool quotes = d.Options().AddQuotes;
        visible(d.Quote, d.QuoteChecked)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(d.Options().AddQuotes, !quotes);
        QCOMPARE(QApplication::focusWidget(), visible(d.Quote, d.QuoteChecked));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(d.Options().AddQuotes, quotes);

        // Space on the close button closes the dialog.
        QTest::keyClick(d.CloseBtn, Qt::Key_Space);
        QVERIFY(!d.isVisible());
    }

    void tickingAlwaysOnTopLeavesTheWindowAsItIs() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText("pelvar.ini", "[Window]\nAlwaysOnTop=0\n");
        QVERIFY(p.Start());
        QVERIFY(!p.form1().StayOnTop());
        p.form1().ConfigImgClick();

        QTest::mouseClick(p.form2().RunOnTop, Qt::LeftButton);

        QVERIFY(p.form2().Options().AlwaysOnTop);
        QVERIFY(p.StoredOptions().AlwaysOnTop);
        QVERIFY(!p.form1().StayOnTop());
    }

    void choosingAVersionSetsTheTitleSavedWhenTheDialogIsHidden() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        TForm2& d = p.form2();
        p.form1().ConfigImgClick();
        const int second = static_cast<int>(ListedVersions(d).indexOf(S("Второй перевод")));
        QVERIFY(second >= 0);

        QTest::mouseClick(d.Versions->viewport(), Qt::LeftButton, {}, d.Versions->RadioRect(second).center());

        QCOMPARE(d.Versions->CheckedIndex(), second);
        QCOMPARE(ToQt(d.Options().Title), S("Второй перевод"));
        QCOMPARE(p.StoredOptions().Title, std::string());
        p.form1().ConfigImgClick();
        QVERIFY(!d.isVisible());
        QCOMPARE(ToQt(p.StoredOptions().Title), S("Второй перевод"));
    }

    void showingTheDialogTicksTheEntryOfTheTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("a listed title") << S("Второй перевод") << S("Второй перевод");
        QTest::newRow("another letter case") << S("второй перевод") << QString();
        QTest::newRow("no title") << QString() << QString();
    }
    void showingTheDialogTicksTheEntryOfTheTitle() {
        QFETCH(QString, title);
        QFETCH(QString, ticked);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        TForm2& d = p.form2();
        p.wide().Settings.SetTitle(FromQtLossy(title));

        p.form1().ConfigImgClick();

        const int expected = ticked.isEmpty() ? -1 : static_cast<int>(ListedVersions(d).indexOf(ticked));
        QCOMPARE(d.Versions->CheckedIndex(), expected);
    }

    void theSystemWideKeysCanBeSetTurnedOffAndShowWhenTaken() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Create());
        auto* keys = new FakeHotKeys;
        keys->heldElsewhere = {{Qt::Key_F5, 0}};
        p.form1().UseHotKeys(std::unique_ptr<GlobalHotKeys>(keys));
        p.Load();
        TForm1& w = p.form1();
        TForm2& d = p.form2();
        const auto field = [&](GlobalKey key) { return d.KeyFields[Index(key)]; };

        // The defaults, and the one another program holds.
        QCOMPARE(field(GlobalKey::Help)->text(), S("F1"));
        QCOMPARE(field(GlobalKey::Paste)->text(), S("F2"));
        QCOMPARE(field(GlobalKey::Refresh)->text(), S("F5"));
        QCOMPARE(field(GlobalKey::Prefs)->text(), S("F8"));
        QVERIFY(d.ShowsGlobalKeyTaken(GlobalKey::Refresh));
        QVERIFY(!d.ShowsGlobalKeyTaken(GlobalKey::Help));
        keys->Press(Qt::Key_F8);
        QVERIFY(d.isVisible());

        // Another combination for the settings: F8 is free again.
        QTest::keyClick(field(GlobalKey::Prefs), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field(GlobalKey::Prefs)->text(),
                 ShortcutEdit::KeyText(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier));
        QCOMPARE(d.Options().GlobalKeys()[Index(GlobalKey::Prefs)], Shortcut(kShortcutCtrl | kShortcutShift | 'P'));
        keys->Press(Qt::Key_F8);
        QVERIFY(d.isVisible());
        keys->Press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!d.isVisible());

        // "Показывать окно по F2": off, the paste key leaves a hidden window
        // hidden; on, it shows it.
        QGuiApplication::clipboard()->setText(S("Быт 1:2"));
        w.HideToTray();
        keys->Press(Qt::Key_F2);
        QCOMPARE(w.Ref->text(), S("Быт 1:2"));
        QVERIFY(!w.isVisible() || w.isMinimized());
        d.SetShowOnPaste(true);
        keys->Press(Qt::Key_F2);
        QVERIFY(w.isVisible() && !w.isMinimized());

        // The key another program holds, given to help, shows as taken there;
        // the rescan, which had it, has none now.  Backspace turns paste off.
        d.show();
        QTest::keyClick(field(GlobalKey::Help), Qt::Key_F5);
        QVERIFY(d.ShowsGlobalKeyTaken(GlobalKey::Help));
        QCOMPARE(field(GlobalKey::Refresh)->text(), S("нет"));
        QVERIFY(!d.ShowsGlobalKeyTaken(GlobalKey::Refresh));
        QTest::keyClick(field(GlobalKey::Paste), Qt::Key_Backspace);
        QCOMPARE(d.Options().GlobalKeys()[Index(GlobalKey::Paste)], Shortcut(0));
        QVERIFY(!keys->held.contains(static_cast<int>(GlobalKey::Paste)));

        // Kept in pelvar.ini when the dialog is hidden, and held at the next start.
        d.hide();
        const Options stored = p.StoredOptions();
        QCOMPARE(stored.GlobalKeys(), (GlobalKeys{116, 0, 0, Shortcut(kShortcutCtrl | kShortcutShift | 'P')}));
        QVERIFY(stored.ShowOnPaste);
        QVERIFY(p.messages.empty());
    }

    void theSettingsImageTogglesTheDialogWithTheWindowsStyle_data() {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("window on top") << true;
        QTest::newRow("window not on top") << false;
    }
    void theSettingsImageTogglesTheDialogWithTheWindowsStyle() {
        QFETCH(bool, pinned);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        TForm1& w = p.form1();
        TForm2& d = p.form2();
        if (w.StayOnTop() != pinned) w.OnTopPressedClick();

        QTest::mouseClick(w.ConfigImg, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), pinned);
        QVERIFY(w.isVisible());

        QTest::mouseClick(w.ConfigImg, Qt::LeftButton);
        QVERIFY(!d.isVisible());

        w.PrefsHotKeyKeyDown();
        QVERIFY(d.isVisible());
    }
};

QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
