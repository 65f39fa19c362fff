// The settings store: the options change there, the settings dialog and the
// main window follow them through its signal, and the window acts on them
// with no settings dialog at all.
#include <QSignalSpy>
#include <QTest>
#include <map>

#include "platform_qt/global_hot_keys.h"
#include "program_fixture.h"
#include "ui/components/image_button.h"
#include "ui/settings_store.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// System-wide keys that remember what the window holds.
class HeldKeys final : public GlobalHotKeys {
public:
    bool Register(int id, int qtKey, Qt::KeyboardModifiers) override {
        held[id] = qtKey;
        return true;
    }
    void Unregister(int id) override { held.erase(id); }
    std::map<int, int> held;
};

// A main window made as the entry makes it, over the first version, but
// never given a settings dialog: whatever reaches it comes through the store.
struct WindowAlone {
    explicit WindowAlone(const Program& p) : wide(p.Dir()), window(wide), store(wide.Settings) {
        p.WriteText(kFirstVersionName, kFirstVersion);
    }
    ProgramWide wide;
    MainWindow window;
    SettingsStore& store;
};

}  // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void theCopyOptionsReachTheWindowThroughTheStore() {
        Program p;
        WindowAlone alone(p);
        MainWindow& w = alone.window;
        QVERIFY(w.FormCreate());
        const QString verses = S("1\tВ начале сотворил Бог небо и землю.\n2\tЗемля же была безвидна и пуста, дней 7.");
        // Every copy option off, where the window would take them all on.
        for (bool Options::*option : {&Options::NoNums, &Options::AddQuotes, &Options::AddReference})
            alone.store.Set(option, false);
        LookUp(w, S("Быт 1:1-2"));
        w.Lookup().CopyQuotation(Qt::RightButton);
        QCOMPARE(Script(w)->Text(), verses);

        // One of them turned on between two copies acts on the next one.
        LookUp(w, S("Быт 1:1-2"));
        alone.store.Set(&Options::AddQuotes, true);
        w.Lookup().CopyQuotation(Qt::RightButton);

        QCOMPARE(Script(w)->Text(), S("«") + verses + S("»"));
        QCOMPARE(Clipboard(), S("«") + verses + S("»"));
        QVERIFY(p.messages.empty());
    }

    void liveControlsReachTheWindowThroughTheStore() {
        Program p;
        WindowAlone alone(p);
        MainWindow& w = alone.window;
        QVERIFY(w.FormCreate());
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("the window cannot be activated on this platform");
        const auto moveOnto = [&](QWidget* control) {
            SendMouse(control, QEvent::MouseMove, control->rect().center(), Qt::NoButton, Qt::NoButton);
            QCoreApplication::processEvents();
        };
        Ref(w)->setFocus();

        moveOnto(SearchStr(w));
        QVERIFY(Ref(w)->hasFocus());  // off, as before the settings are read

        alone.store.Set(&Options::LiveControls, true);
        moveOnto(SearchStr(w));
        QVERIFY(SearchStr(w)->hasFocus());

        alone.store.Set(&Options::LiveControls, false);
        moveOnto(Ref(w));
        QVERIFY(SearchStr(w)->hasFocus());
    }

    void aKeySetInTheStoreIsTheOneTheWindowHolds() {
        Program p;
        WindowAlone alone(p);
        MainWindow& w = alone.window;
        QVERIFY(w.FormCreate());
        auto* keys = new HeldKeys;
        w.Tray().UseHotKeys(std::unique_ptr<GlobalHotKeys>(keys));
        const int help = static_cast<int>(Index(GlobalKey::Help));
        const int refresh = static_cast<int>(Index(GlobalKey::Refresh));
        QCOMPARE(keys->held[help], static_cast<int>(Qt::Key_F1));

        // F5 taken for help: the rescan, which had it, has no key now.
        alone.store.SetGlobalKey(GlobalKey::Help, 116);

        QCOMPARE(keys->held[help], static_cast<int>(Qt::Key_F5));
        QVERIFY(!keys->held.contains(refresh));
        QCOMPARE(alone.store.Options().GlobalKeys()[Index(GlobalKey::Refresh)], Shortcut(0));
    }

    void theDialogShowsWhatTheStoreHolds() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        SettingsStore& store = p.wide().Settings;
        const bool noNums = store.Options().NoNums;

        store.Set(&Options::NoNums, !noNums);

        QCOMPARE(d.ShowsTicked(&Options::NoNums), !noNums);
        QCOMPARE(d.Options().NoNums, !noNums);
    }

    void onlyAChangeIsSignalled() {
        Program p;
        ProgramWide wide(p.Dir());
        SettingsStore& store = wide.Settings;
        QSignalSpy changed(&store, &SettingsStore::Changed);
        const Options before = store.Options();

        store.Set(&Options::NoNums, before.NoNums);
        store.SetTitle(before.Title);
        store.Replace(before);
        QCOMPARE(changed.count(), 0);

        store.Set(&Options::AddQuotes, !before.AddQuotes);
        QCOMPARE(changed.count(), 1);
        // Nothing is written until the store is told to save.
        QVERIFY(!std::filesystem::exists(p.SettingsPath()));
        store.Save();
        QCOMPARE(p.StoredOptions().AddQuotes, !before.AddQuotes);
    }
};

QTEST_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
