// The settings dialog: its check boxes and the options they set, what reaches the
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

// One check box of the dialog: its option, caption and whether a change
// saves at once.
struct OptionBoxCase {
    // Labels the QtTest data row, so a failure names the option at fault, e.g. "NoNums".
    const char* name;
    // A pointer to member, so one test body can read and write whichever flag the row names,
    // through d.Options().*b.option.
    bool Options::*option;
    // Compared for exact equality with the text of the dialog's labels, so it has to match the
    // Russian caption letter for letter.
    const char* caption;
    // True: the stored options change as soon as the option is set. False: the settings file stays
    // as it was until the dialog is hidden.
    bool savesAtOnce;
};

// The data rows carry an index into this table, so a new entry is picked up by each test that uses
// AddBoxRows. Index 4, for example, is NoNums, the first entry whose change waits for the dialog
// to be hidden.
const OptionBoxCase kBoxes[] = {
    {"RollUp", &Options::RollUp, "Запускать в свернутом виде", true},
    {"AlwaysOnTop", &Options::AlwaysOnTop, "Запускать поверх всех окон", true},
    {"LiveControls", &Options::LiveControls, "«Живое» управление", true},
    {"LoadDefaultText", &Options::LoadDefaultText, "Текст по умолчанию", true},
    {"NoNums", &Options::NoNums, "Убирать разбиение на стихи", false},
    {"AddQuotes", &Options::AddQuotes, "Брать текст в кавычки", false},
    {"AddReference", &Options::AddReference, "Добавлять ссылку в конец цитаты", false},
    {"ShowOnPaste", &Options::ShowOnPaste, "Показывать окно по F2", false},
};

void AddBoxRows() {
    // The column's name and type must match QFETCH(int, box) in the tests that use these rows.
    QTest::addColumn<int>("box");
    for (int i = 0; i < static_cast<int>(std::size(kBoxes)); ++i) QTest::newRow(kBoxes[i].name) << i;
}

// The box shows the value: exactly one of its two images is visible.
void VerifyShows(SettingsDialog& dialog, const OptionBoxCase& box, bool value) {
    // isHidden() reports the image's own state even while the dialog is not shown; isVisible()
    // would then be false for both images. A failed QCOMPARE returns from this helper only, and
    // the calling test goes on.
    QCOMPARE(dialog.Box(box.option).Ticked->isHidden(), !value);
    QCOMPARE(dialog.Box(box.option).Unticked->isHidden(), value);
}

// The image of the box that shows now.
QWidget* Visible(const OptionBox& box) { return box.Unticked->isHidden() ? box.Ticked : box.Unticked; }

// The system's hot keys as a test sees them: keys other programs hold are
// refused, and a key press reaches whichever id holds it.
class FakeHotKeys final : public GlobalHotKeys {
public:
    // An id holds at most one combination, and a new one replaces the old. Two ids are not kept
    // from holding the same combination; Press() would then activate both.
    bool Register(int id, int qtKey, Qt::KeyboardModifiers modifiers) override {
        // Done before the check below, so a refused key leaves the id with no combination at all
        // instead of its former one.
        Unregister(id);
        const Combination key{qtKey, modifiers.toInt()};
        if (heldElsewhere.contains(key)) return false;
        held[id] = key;
        return true;
    }
    void Unregister(int id) override { held.erase(id); }
    // Key and modifiers must both match: once Ctrl+Shift+P is registered, P alone activates
    // nothing. A combination that no id holds is silently ignored.
    void Press(int qtKey, Qt::KeyboardModifiers modifiers = {}) {
        for (const auto& [id, key] : held)
            if (key == Combination{qtKey, modifiers.toInt()}) emit Activated(id);
    }
    using Combination = std::pair<int, int>;
    // Filled by the test before keys are registered; Register() consults it only at the moment of
    // the call.
    std::set<Combination> heldElsewhere;
    // Keyed by the id given to Register(), which for the program's keys is the GlobalKey value as
    // an int.
    std::map<int, Combination> held;
};

// Gives the entries in list order, so the position of a title here also serves as the index for
// RadioRect() and CheckedIndex().
QStringList ListedVersions(SettingsDialog& dialog) {
    QStringList listed;
    for (int i = 0; i < Versions(dialog)->EntryCount(); ++i) listed << Versions(dialog)->EntryText(i);
    return listed;
}

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls the slot with the suffix _data first, then runs the test of the same name once
    // for each row, here eight times.
    void aSetterSavesAtOnceOrWhenTheDialogIsHidden_data() { AddBoxRows(); }
    void aSetterSavesAtOnceOrWhenTheDialogIsHidden() {
        QFETCH(int, box);
        const OptionBoxCase& b = kBoxes[box];
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        // The opposite of the current value, so the call below is a real change whatever the
        // option's default is.
        const bool value = !(d.Options().*b.option);
        const std::string before = p.SettingsBytes();

        d.SetOption(b.option, value);

        QCOMPARE(d.Options().*b.option, value);
        VerifyShows(d, b, value);
        if (b.savesAtOnce) {
            QCOMPARE(p.StoredOptions().*b.option, value);
        } else {
            // Comparing the bytes of the whole file shows that nothing was written, not merely
            // that this one option is unchanged.
            QCOMPARE(p.SettingsBytes(), before);
            // This test has not shown the dialog yet, so it is shown first to make hide() a real
            // change from shown to hidden.
            d.show();
            d.hide();
            QCOMPARE(p.StoredOptions().*b.option, value);
        }
        QVERIFY(p.messages.empty());
    }

    void clickingTheVisibleImageFlipsTheOption_data() { AddBoxRows(); }
    void clickingTheVisibleImageFlipsTheOption() {
        QFETCH(int, box);
        const OptionBoxCase& b = kBoxes[box];
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        p.window().ToggleSettingsDialog();
        QVERIFY(d.isVisible());
        const bool initial = d.Options().*b.option;

        // Only one image of the pair is on show, so the click has to go to that one. An option
        // that starts off is clicked on Unticked here and on Ticked the second time, since the
        // first click swaps them.
        QTest::mouseClick(initial ? d.Box(b.option).Ticked : d.Box(b.option).Unticked, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, !initial);
        VerifyShows(d, b, !initial);

        QTest::mouseClick(initial ? d.Box(b.option).Unticked : d.Box(b.option).Ticked, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, initial);
        VerifyShows(d, b, initial);
    }

    void clickingACaptionFlipsTheOptionAsItsBoxDoes_data() { AddBoxRows(); }
    void clickingACaptionFlipsTheOptionAsItsBoxDoes() {
        QFETCH(int, box);
        const OptionBoxCase& b = kBoxes[box];
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        p.window().ToggleSettingsDialog();
        const bool initial = d.Options().*b.option;
        QLabel* caption = nullptr;
        // Captions are found by their text, as they have no accessor here. If none matches, the
        // pointer stays null and the check below ends the test before anything is clicked.
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->text() == S(b.caption)) caption = label;
        QVERIFY(caption != nullptr);

        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, !initial);
        VerifyShows(d, b, !initial);
        // Options that wait for the dialog to be hidden are not compared with the file here,
        // because the dialog stays open throughout.
        if (b.savesAtOnce) QCOMPARE(p.StoredOptions().*b.option, !initial);

        // The right button does nothing, as on the box.
        QTest::mouseClick(caption, Qt::RightButton);
        // Still the flipped value from the first click; a right click that toggled would have
        // brought back the initial one.
        QCOMPARE(d.Options().*b.option, !initial);

        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(d.Options().*b.option, initial);
        VerifyShows(d, b, initial);
        QVERIFY(p.messages.empty());
    }

    void escClosesTheDialogFromAnyOfItsControls_data() {
        // An index into the controls[] array of the test below, so the rows and that array must
        // keep the same order.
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
        SettingsDialog& d = p.dialog();
        p.window().ToggleSettingsDialog();
        QVERIFY(d.isVisible());
        // NoNums is one of the options that wait, so finding it stored at the end shows that
        // closing by Esc saves as any other hiding does.
        d.SetOption(&Options::NoNums, !d.Options().NoNums);  // saved when the dialog is hidden
        QWidget* const controls[] = {Visible(d.Box(&Options::RollUp)), Versions(d), KeyFields(d)[0], CloseBtn(d)};
        // Remembered because a key field takes key presses as its new combination; in the "a key
        // field" row Esc is sent to this very field.
        const QString key = KeyFields(d)[0]->text();

        QTest::keyClick(controls[control], Qt::Key_Escape);

        QVERIFY(!d.isVisible());
        // Esc closes the dialog alone and must not send the main window away with it.
        QVERIFY(p.window().Tray().InSight());
        QCOMPARE(KeyFields(d)[0]->text(), key);  // Esc is no key to choose
        QCOMPARE(p.StoredOptions().NoNums, d.Options().NoNums);
        QVERIFY(p.messages.empty());
    }

    void theDialogIsUsableByKeyboardAlone() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        p.window().ToggleSettingsDialog();
        // QApplication::focusWidget() is null unless a window of the program is active, so the
        // walk below needs the dialog activated first.
        d.activateWindow();
        if (!QTest::qWaitForWindowActive(&d)) QSKIP("the dialog cannot be activated on this platform");
        // The 14 stops in tab order. Each box adds only the image on show, as a hidden widget
        // takes no focus. Tab flips no option, so the list stays right during the walk.
        const QList<QWidget*> expected{Visible(d.Box(&Options::RollUp)),
                                       Visible(d.Box(&Options::AlwaysOnTop)),
                                       Visible(d.Box(&Options::LiveControls)),
                                       Visible(d.Box(&Options::LoadDefaultText)),
                                       Versions(d),
                                       Visible(d.Box(&Options::NoNums)),
                                       Visible(d.Box(&Options::AddQuotes)),
                                       Visible(d.Box(&Options::AddReference)),
                                       KeyFields(d)[0],
                                       KeyFields(d)[1],
                                       KeyFields(d)[2],
                                       KeyFields(d)[3],
                                       Visible(d.Box(&Options::ShowOnPaste)),
                                       CloseBtn(d)};
        QCOMPARE(QApplication::focusWidget(), expected.front());  // the first box, not the close button
        QList<QWidget*> walked{QApplication::focusWidget()};
        // Starts at 1 because the first stop already has the focus: 13 presses of Tab reach the
        // other 13 stops.
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        QCOMPARE(walked, expected);
        for (QWidget* c : expected) QVERIFY2(!c->accessibleName().isEmpty(), c->metaObject()->className());

        // Space ticks the focused box, which keeps the focus to untick it.
        const bool quotes = d.Options().AddQuotes;
        Visible(d.Box(&Options::AddQuotes))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(d.Options().AddQuotes, !quotes);
        // Space swaps the two images, so the widget that had the focus is now hidden. Visible() is
        // asked again here to get the other image, which must have received the focus for the
        // second Space to work.
        QCOMPARE(QApplication::focusWidget(), Visible(d.Box(&Options::AddQuotes)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(d.Options().AddQuotes, quotes);

        // Space on the close button closes the dialog.
        QTest::keyClick(CloseBtn(d), Qt::Key_Space);
        QVERIFY(!d.isVisible());
    }

    void tickingAlwaysOnTopLeavesTheWindowAsItIs() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // Written before Start(), so the window opens not on top and the Unticked image is the one
        // to click.
        p.WriteText("pelvar.ini", "[Window]\nAlwaysOnTop=0\n");
        QVERIFY(p.Start());
        QVERIFY(!p.window().Chrome().StayOnTop());
        p.window().ToggleSettingsDialog();

        QTest::mouseClick(p.dialog().Box(&Options::AlwaysOnTop).Unticked, Qt::LeftButton);

        QVERIFY(p.dialog().Options().AlwaysOnTop);
        QVERIFY(p.StoredOptions().AlwaysOnTop);
        // The option says how the window starts; the state of the running window belongs to
        // Chrome() and must not follow the tick.
        QVERIFY(!p.window().Chrome().StayOnTop());
    }

    void choosingAVersionSetsTheTitleSavedWhenTheDialogIsHidden() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        p.window().ToggleSettingsDialog();
        // Looked up by title, so the test does not depend on the order in which the dialog lists
        // the versions.
        const int second = static_cast<int>(ListedVersions(d).indexOf(S("Второй перевод")));
        QVERIFY(second >= 0);

        // The viewport is the widget that receives mouse events in a scroll area, so the click
        // goes there and not to the list itself.
        QTest::mouseClick(Versions(d)->viewport(), Qt::LeftButton, {}, Versions(d)->RadioRect(second).center());

        QCOMPARE(Versions(d)->CheckedIndex(), second);
        QCOMPARE(ToQt(d.Options().Title), S("Второй перевод"));
        // The choice is so far only in the dialog's options; the stored title stays empty until
        // the toggle below hides the dialog.
        QCOMPARE(p.StoredOptions().Title, std::string());
        p.window().ToggleSettingsDialog();
        QVERIFY(!d.isVisible());
        QCOMPARE(ToQt(p.StoredOptions().Title), S("Второй перевод"));
    }

    void showingTheDialogTicksTheEntryOfTheTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("a listed title") << S("Второй перевод") << S("Второй перевод");
        // Titles are matched with regard to case, so the lower-case spelling ticks nothing.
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
        SettingsDialog& d = p.dialog();
        // Set after the start and past the dialog, so the tick can be right only if it is worked
        // out again when the dialog is shown.
        p.wide().Settings.SetTitle(FromQtLossy(title));

        p.window().ToggleSettingsDialog();

        const int expected = ticked.isEmpty() ? -1 : static_cast<int>(ListedVersions(d).indexOf(ticked));
        QCOMPARE(Versions(d)->CheckedIndex(), expected);
    }

    void theSystemWideKeysCanBeSetTurnedOffAndShowWhenTaken() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // Create() and Load() are called apart, so that the fake is in place before the loading
        // that registers the keys.
        QVERIFY(p.Create());
        // The tray takes ownership through the unique_ptr below; this raw pointer is kept only to
        // press keys and look at what is held.
        auto* keys = new FakeHotKeys;
        keys->heldElsewhere = {{Qt::Key_F5, 0}};
        p.window().Tray().UseHotKeys(std::unique_ptr<GlobalHotKeys>(keys));
        p.Load();
        MainWindow& w = p.window();
        SettingsDialog& d = p.dialog();
        const auto field = [&](GlobalKey key) { return KeyFields(d)[Index(key)]; };

        // The defaults, and the one another program holds.
        QCOMPARE(field(GlobalKey::Help)->text(), S("F1"));
        QCOMPARE(field(GlobalKey::Paste)->text(), S("F2"));
        QCOMPARE(field(GlobalKey::Refresh)->text(), S("F5"));
        QCOMPARE(field(GlobalKey::Prefs)->text(), S("F8"));
        // A refused key stays in its field as the user's choice and is only marked as taken.
        QVERIFY(d.ShowsGlobalKeyTaken(GlobalKey::Refresh));
        QVERIFY(!d.ShowsGlobalKeyTaken(GlobalKey::Help));
        keys->Press(Qt::Key_F8);
        QVERIFY(d.isVisible());

        // Another combination for the settings: F8 is free again.
        QTest::keyClick(field(GlobalKey::Prefs), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field(GlobalKey::Prefs)->text(),
                 ShortcutEdit::KeyText(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier));
        QCOMPARE(d.Options().GlobalKeys()[Index(GlobalKey::Prefs)], Shortcut(kShortcutCtrl | kShortcutShift | 'P'));
        // No id holds F8 any longer, so the press reaches nothing and the dialog stays open; the
        // new combination then closes it.
        keys->Press(Qt::Key_F8);
        QVERIFY(d.isVisible());
        keys->Press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!d.isVisible());

        // "Показывать окно по F2": off, the paste key leaves a hidden window
        // hidden; on, it shows it.
        QGuiApplication::clipboard()->setText(S("Быт 1:2"));
        w.Tray().HideToTray();
        keys->Press(Qt::Key_F2);
        QCOMPARE(Ref(w)->text(), S("Быт 1:2"));
        // Either state counts as hidden, since the window may be gone from the screen or just
        // minimized.
        QVERIFY(!w.isVisible() || w.isMinimized());
        d.SetOption(&Options::ShowOnPaste, true);
        keys->Press(Qt::Key_F2);
        QVERIFY(w.isVisible() && !w.isMinimized());

        // The key another program holds, given to help, shows as taken there;
        // the rescan, which had it, has none now.  Backspace turns paste off.
        d.show();
        // One combination belongs to one action at a time: giving F5 to help takes it from the
        // rescan. F5 is still in heldElsewhere, so the mark moves to help along with it.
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
        // In the order of Index(): help has F5, stored as 116; paste was turned off and the rescan
        // lost its key, so both are 0; the settings have Ctrl+Shift+P.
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
        MainWindow& w = p.window();
        SettingsDialog& d = p.dialog();
        // Toggled only when the state differs, so both rows hold whatever state the window starts
        // in.
        if (w.Chrome().StayOnTop() != pinned) w.Chrome().ToggleStayOnTop();

        QTest::mouseClick(ConfigImg(w), Qt::LeftButton);
        QVERIFY(d.isVisible());
        // The dialog takes over the window's state when shown; without the flag it could open
        // behind a window that stays on top.
        QCOMPARE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), pinned);
        QVERIFY(w.isVisible());

        QTest::mouseClick(ConfigImg(w), Qt::LeftButton);
        QVERIFY(!d.isVisible());

        w.ToggleSettingsDialog();
        QVERIFY(d.isVisible());
    }
};

QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
