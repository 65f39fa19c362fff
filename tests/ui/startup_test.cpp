// Start-up: the settings file read into the options and applied to the two
// windows, the default version, the window's place and size, the roll-up,
// and a settings file that cannot be written.
#include <QFontDatabase>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "fake_hot_keys.h"
#include "program_fixture.h"
#include "ui/components/image_button.h"
#include "ui/components/spin_edit.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr char kCopyName[] = "copy.txn";
// Holds zero bytes, the first at the very start, so its length has to come from sizeof, less one
// for the terminator, and not from a search for the end of the string.
constexpr char kBinary[] = "\x00\xff\xfe[Window\x01]=\x00\r\n\x1a\x7f===\r\n[]\r\n";

// A failed check returns from this helper only. The test is marked as failed, but its caller goes
// on with the next line.
void VerifyDefaultOptions(const Options& o) {
    QVERIFY(!o.RollUp);
    QVERIFY(o.AlwaysOnTop);
    QVERIFY(o.LiveControls);
    QVERIFY(!o.LoadDefaultText);
    QVERIFY(o.NoNums);
    QVERIFY(o.AddQuotes);
    QVERIFY(o.AddReference);
    QCOMPARE(o.Title, std::string());
}

// The pane and the hit list keep their distance to the window's bottom edge
// (29 pixels in the designed 253-pixel client area).
void VerifyBodyFillsTheWindow(const MainWindow& w) {
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in a window 253
    // high with the pane's last row at 223, 253 - 223 - 1 = 29.
    QCOMPARE(w.height() - Script(w)->geometry().bottom() - 1, 29);
    QCOMPARE(w.height() - FoundList(w)->geometry().bottom() - 1, 29);
}

}  // namespace

// Each test makes its own Program, puts in place whatever version and settings files it needs, and
// only then starts it, because start-up is when they are read. Where a slot has a partner ending
// in _data, Qt Test runs it once for every row of that partner.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void withoutASettingsFileTheDefaultsApply() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SettingsDialog& d = p.dialog();

        VerifyDefaultOptions(d.Options());
        QVERIFY(w.isVisible());
        QVERIFY(w.Chrome().StayOnTop());
        QVERIFY(d.ShowsTicked(&Options::LiveControls));
        QVERIFY(!d.ShowsTicked(&Options::RollUp));
        QVERIFY(!d.ShowsTicked(&Options::LoadDefaultText));
        for (bool Options::*box : {&Options::NoNums, &Options::AddQuotes, &Options::AddReference})
            QVERIFY(d.ShowsTicked(box));
        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.pos(), QPoint(80, 80));
        QCOMPARE(w.size(), QSize(480, 280));
        // The expected name is taken from the version list, so the check does not depend on which
        // of the two files the scan puts first.
        QCOMPARE(p.CurrentFileName(), w.Lookup().Versions()[0].FileName.string());
        QCOMPARE(w.windowTitle(), S("Oramiq"));
        QCOMPARE(ApplicationTitle(), S("Библия"));
        QVERIFY(!w.Lookup().CanCopy());
        QVERIFY(Script(w)->Text().contains(S("\nOramiq\n")));  // the start page built into the program

        // family() gives the name that was asked for, not that of the font the system put in its
        // place, so the fallback name can be compared even where that font is not installed.
        const QString font =
            QFontDatabase::families().contains(S("Verdana"), Qt::CaseInsensitive) ? S("Verdana") : S("MS Sans Serif");
        // The header takes the settings' font; the pane that of the version
        // in use, the settings' font for a version naming none.
        QCOMPARE(Head(w)->font().family(), font);
        const bool ownFont = p.CurrentFileName() == kSecondVersionName;  // #Font=Courier New,14
        QCOMPARE(Script(w)->font().family(), ownFont ? S("Courier New") : font);
        QCOMPARE(Script(w)->font().pointSize(), ownFont ? 14 : 8);

        // Read back from the file, which did not exist before the start. Start-up writes the
        // options with their defaults, but no key for place, size or font, as the last loop
        // checks.
        const Options stored = p.StoredOptions();
        VerifyDefaultOptions(stored);
        for (const char* key : {"AlwaysOnTop", "LiveControls", "RollUp", "NoNums", "AddQuotes", "AddReference"})
            QVERIFY2(p.SettingsHold("Window", key), key);
        for (const char* key : {"LoadDefaultText", "Title"}) QVERIFY2(p.SettingsHold("Text", key), key);
        for (const char* key : {"XPos", "YPos", "Width", "Height", "FontName", "FontSize"})
            QVERIFY2(!p.SettingsHold("Window", key), key);
        QVERIFY(p.messages.empty());
    }

    void junkInTheSettingsFileGivesTheDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("binary bytes") << QByteArray(kBinary, sizeof kBinary - 1);
        // Beside plain words there are an empty value and the bare hexadecimal prefixes 0x and $
        // with no digits after them. None of them is a number, so each option falls back to its
        // own default: NoNums=many gives true, RollUp=yes gives false.
        QTest::newRow("words instead of numbers") << QByteArray(
            "[Window]\r\nAlwaysOnTop=true\r\nLiveControls=on\r\nRollUp=yes\r\nNoNums=many\r\n"
            "AddQuotes=\r\nXPos=ten\r\nYPos=0x\r\nWidth=wide\r\nHeight=$\r\n"
            "[Text]\r\nLoadDefaultText=maybe\r\n");
    }
    void junkInTheSettingsFileGivesTheDefaults() {
        QFETCH(QByteArray, content);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // The length is passed along, because a view made from the pointer alone would stop at the
        // first zero byte.
        p.WriteBytes("pelvar.ini", std::string_view(content.constData(), static_cast<size_t>(content.size())));

        QVERIFY(p.Start());

        VerifyDefaultOptions(p.dialog().Options());
        QVERIFY(p.window().isVisible());
        QVERIFY(!p.window().Chrome().IsRolledUp());
        QCOMPARE(p.window().pos(), QPoint(80, 80));
        QCOMPARE(p.window().size(), QSize(480, 280));
        // Values that cannot be read are passed over without telling the user.
        QVERIFY(p.messages.empty());
    }

    // A settings file that holds every option is read and left as it is,
    // byte for byte and with its time, whatever form its values take; the
    // options it holds are the ones in use.
    void aSettingsFileWithEveryOptionIsOnlyRead_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("noNums");
        QTest::newRow("as the program writes it")
            << QByteArray(
                   "[Window]\r\nAlwaysOnTop=1\r\nLiveControls=1\r\nRollUp=0\r\nNoNums=1\r\nAddQuotes=1\r\n"
                   "AddReference=1\r\n[Text]\r\nLoadDefaultText=0\r\nTitle=\r\n")
            << true << true << true;
        // Sections and keys are found in any letter case and with blanks around them. Any number
        // but zero means on, so 2 gives true, while 0x0 and $0 both mean off. NoNumbers stands in
        // for NoNums: the row expects false where the default is true. The mixed line ends and the
        // last line without one must survive as well.
        QTest::newRow("written by hand")
            << QByteArray(
                   "; kept by hand\n[window]\nalwaysontop = 2\n  LiveControls=0x0\nROLLUP=$0\nNoNumbers=0\n"
                   "addquotes= 1 \nAddReference=7\nXPos=$40\nFontName=\"Tahoma\"\nMine=kept\n\n[Text]\r\n"
                   "loaddefaulttext=0\ntitle=\"  Учебный перевод  \"\n[Other]\nA=b")
            << true << false << false;
        // The three bytes of the mark stand before the first section name, which must still be
        // recognised; otherwise AlwaysOnTop and NoNums would come out as their default, true.
        QTest::newRow("UTF-8 with its mark")
            << QByteArray(
                   "\xEF\xBB\xBF[Window]\nAlwaysOnTop=0\nLiveControls=1\nRollUp=0\nNoNums=0\nAddQuotes=0\n"
                   "AddReference=0\n[Text]\nLoadDefaultText=0\nTitle=Учебный перевод\n")
            << false << true << false;
    }
    void aSettingsFileWithEveryOptionIsOnlyRead() {
        QFETCH(QByteArray, content);
        QFETCH(bool, onTop);
        QFETCH(bool, live);
        QFETCH(bool, noNums);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteBytes("pelvar.ini", std::string_view(content.constData(), static_cast<size_t>(content.size())));
        // Set back by an hour so that any rewrite shows in the file's time, even one that puts
        // back the same bytes at once.
        const auto written = std::filesystem::last_write_time(p.SettingsPath()) - std::chrono::hours(1);
        std::filesystem::last_write_time(p.SettingsPath(), written);

        QVERIFY(p.Start());

        QCOMPARE(QByteArray::fromStdString(p.SettingsBytes()), content);
        QVERIFY(std::filesystem::last_write_time(p.SettingsPath()) == written);
        const Options& o = p.dialog().Options();
        QCOMPARE(o.AlwaysOnTop, onTop);
        QCOMPARE(o.LiveControls, live);
        QCOMPARE(o.NoNums, noNums);
        // The option must have reached the window and the dialog's boxes too, not just the options
        // read from the file.
        QCOMPARE(p.window().Chrome().StayOnTop(), onTop);
        QCOMPARE(p.dialog().ShowsTicked(&Options::LiveControls), live);
        QCOMPARE(p.dialog().ShowsTicked(&Options::NoNums), noNums);
        QVERIFY(p.messages.empty());
    }

    // A file that lacks some options gets those alone; the lines it holds
    // stay as they are.
    void theOptionsASettingsFileLacksAreAddedToIt() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText("pelvar.ini", "[Window]\nalwaysontop = 2\nWidth=600\n");

        QVERIFY(p.Start());

        const std::string bytes = p.SettingsBytes();
        // The lines keep their wording and order, but once the file has to be written its line
        // ends become CR LF. A file that lacks nothing is not written and keeps its own.
        QVERIFY2(bytes.starts_with("[Window]\r\nalwaysontop = 2\r\nWidth=600\r\n"), bytes.c_str());
        // The search minds letter case, so it passes over the line written by hand and would find
        // only a second key added in the program's spelling.
        QVERIFY(bytes.find("AlwaysOnTop") == std::string::npos);
        for (const char* key : {"LiveControls", "RollUp", "NoNums", "AddQuotes", "AddReference"})
            QVERIFY2(p.SettingsHold("Window", key), key);
        for (const char* key : {"LoadDefaultText", "Title"}) QVERIFY2(p.SettingsHold("Text", key), key);
        QVERIFY(p.window().Chrome().StayOnTop());
        QCOMPARE(p.window().width(), 600);
        QVERIFY(p.messages.empty());
    }

    void theDefaultVersionIsCurrentAfterTheStart() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        p.WriteText(kCopyName, kSecondVersion);  // a later copy bearing the same title
        p.WriteText("pelvar.ini", "[Text]\nLoadDefaultText=1\nTitle=Второй перевод\n");

        QVERIFY(p.Start());
        MainWindow& w = p.window();

        // The last version bearing the title.
        const int second = p.VersionIndex(kSecondVersionName), copy = p.VersionIndex(kCopyName);
        // The expected file is worked out from the positions in the list: with the copy at index 1
        // and the original at 2, the original is the later one and must be current.
        QCOMPARE(p.CurrentFileName(), second > copy ? std::string(kSecondVersionName) : std::string(kCopyName));
        QCOMPARE(VersionLabel(w)->text(), S("Второй перевод"));
        QCOMPARE(Book(w)->itemText(0), S("Матфея"));
        // A default version that is found puts a passage in the title; a start without one leaves
        // the program's name there.
        QCOMPARE(w.windowTitle(), S(" 1:1"));
        // Shows that the text itself comes from the chosen version, not just its label and book
        // names.
        LookUp(w, S("Мф 1:2"));
        QCOMPARE(Script(w)->Text(), S("2\tАвраам родил Исаака."));
        QVERIFY(p.messages.empty());
    }

    // A version that names its font shows in it from the start, as it does
    // when chosen from the version menu: the pane, its text format and the
    // fields, whether it is the first version or the default one.
    void theVersionsFontShowsAtTheStartAsWhenChosen_data() {
        QTest::addColumn<bool>("asDefault");
        QTest::newRow("the only version") << false;
        QTest::newRow("the default version") << true;
    }
    void theVersionsFontShowsAtTheStartAsWhenChosen() {
        QFETCH(bool, asDefault);
        Program p;
        p.WriteText(kSecondVersionName, kSecondVersion);  // #Font=Courier New,14
        if (asDefault) {
            // With two versions present the second has to be picked by its title; in the other row
            // it is current because there is nothing else.
            p.WriteText(kFirstVersionName, kFirstVersion);
            p.WriteText("pelvar.ini", "[Text]\nLoadDefaultText=1\nTitle=Второй перевод\n");
        }
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QCOMPARE(p.CurrentFileName(), std::string(kSecondVersionName));
        const QList<QWidget*> fields{Book(w), Chapter(w), Verse1(w), Verse2(w), Ref(w), SearchStr(w)};
        // Reads the fonts anew on every call. toString() takes in size, weight and style beside
        // the family, so the comparison below notices more than a changed name.
        const auto fonts = [&] {
            QStringList shown{Script(w)->font().toString(), Script(w)->DefaultCharFormat().font().toString(),
                              Head(w)->font().toString()};
            for (const QWidget* field : fields) shown << field->font().toString();
            return shown;
        };
        QCOMPARE(Script(w)->font().family(), S("Courier New"));
        QCOMPARE(Script(w)->font().pointSize(), 14);
        for (const QWidget* field : fields) QCOMPARE(field->font().family(), S("Courier New"));
        const QStringList atStart = fonts();

        // Switches to the version that is already current. The same fonts must come out; a
        // difference would mean that start-up and a switch set them in different ways.
        w.Lookup().SwitchVersion(p.VersionIndex(kSecondVersionName));

        QCOMPARE(fonts(), atStart);
        QVERIFY(p.messages.empty());
    }

    void aTitleThatNoVersionBearsKeepsTheFirst_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("unknown") << S("Третий перевод");
        // Titles are compared with letter case, so a small first letter is enough for no match.
        QTest::newRow("another letter case") << S("второй перевод");
    }
    void aTitleThatNoVersionBearsKeepsTheFirst() {
        QFETCH(QString, title);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        p.WriteText("pelvar.ini", ("[Text]\nLoadDefaultText=1\nTitle=" + title + "\n").toStdString());

        QVERIFY(p.Start());
        MainWindow& w = p.window();

        QCOMPARE(p.CurrentFileName(), w.Lookup().Versions()[0].FileName.string());
        QCOMPARE(w.windowTitle(), S("Oramiq"));
        QCOMPARE(Head(w)->text(), S("Oramiq"));
        QCOMPARE(ApplicationTitle(), S("Библия"));
    }

    // Without a stored default version the user's language chooses: a
    // Russian speaker starts on the Russian text wherever the scan lists it;
    // anyone else, and a system that names no language (the C locale, which
    // gets the Russian window), on the first version by name.
    void aRussianUserStartsOnTheRussianText_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<bool>("russian");
        QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << true;
        QTest::newRow("English") << QByteArray("en_US.UTF-8") << false;
        QTest::newRow("no language") << QByteArray("C") << false;
    }
    void aRussianUserStartsOnTheRussianText() {
        QFETCH(QByteArray, locale);
        QFETCH(bool, russian);
        // The environment belongs to the whole process, so the old value is kept for the tests
        // that follow. qgetenv gives an empty array both for an unset variable and for an empty
        // one; the flag on the next line tells them apart.
        const QByteArray saved = qgetenv("LC_ALL");
        const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
        qputenv("LC_ALL", locale);
        // The language list, which comes first, is left to the locale.
        const QByteArray savedList = qgetenv("LANGUAGE");
        const bool listWasSet = qEnvironmentVariableIsSet("LANGUAGE");
        qunsetenv("LANGUAGE");
        Program p;
        p.WriteText("web.txn", "#TITLE=World English Bible,\n#1=Genesis,Gen\n<1>1\n1\tIn the beginning.\n");
        p.CopyExcerptText("rst.txn");
        const bool started = p.Start();
        // Put back before the result of the start is checked, since a failed QVERIFY returns at
        // once and would leave the changed locale to later tests.
        if (wasSet)
            qputenv("LC_ALL", saved);
        else
            qunsetenv("LC_ALL");
        // Needs no else branch: the variable was removed above, so one that was not set before is
        // already as it was.
        if (listWasSet) qputenv("LANGUAGE", savedList);
        QVERIFY(started);

        MainWindow& w = p.window();
        const std::string expected = russian ? "rst.txn" : w.Lookup().Versions()[0].FileName.string();
        QCOMPARE(w.Lookup().Versions()[0].FileName.string(), std::string("rst.txn"));  // "rst" before "web"
        QCOMPARE(p.CurrentFileName(), expected);
        const int current = p.VersionIndex(expected);
        // The version menu keeps its entries in the order of the version list, so one index serves
        // both.
        QVERIFY(BibleVersionPopUp(w)->actions()[current]->isChecked());
        QCOMPARE(VersionLabel(w)->text(), ToQt(w.Lookup().Versions()[static_cast<std::size_t>(current)].Title));
        QCOMPARE(w.windowTitle(), S("Oramiq"));
    }

    void aStoredSizeBelowTheMinimumGivesTheMinimum() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // Both hexadecimal forms are read: $20 is 32 and 0x30 is 48. The height of 22 is that of a
        // rolled-up window, yet it must not open rolled up; the size is raised to 480x280 instead.
        p.WriteText("pelvar.ini", "[Window]\nXPos=$20\nYPos=0x30\nWidth=100\nHeight=22\n");

        QVERIFY(p.Start());

        QCOMPARE(p.window().pos(), QPoint(32, 48));
        QCOMPARE(p.window().size(), QSize(480, 280));
        QVERIFY(!p.window().Chrome().IsRolledUp());
        VerifyBodyFillsTheWindow(p.window());
    }

    void aPlacementPartlyOffTheScreenOpensWhollyOnIt() {
        // As a placement saved at a smaller display scale looks at a larger
        // one: the window would hang over the screen's bottom-right corner.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // On a free area of 1920x1080 at the origin, right() is 1919 and bottom() 1079, so the
        // stored corner is (1819, 1019) and the window would reach column 2338.
        p.WriteText("pelvar.ini", QStringLiteral("[Window]\nXPos=%1\nYPos=%2\nWidth=520\nHeight=330\n")
                                      .arg(screen.right() - 100)
                                      .arg(screen.bottom() - 60)
                                      .toStdString());

        QVERIFY(p.Start());

        const QRect placed = p.window().frameGeometry();
        QVERIFY2(screen.contains(placed),
                 qPrintable(
                     QString("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
        QCOMPARE(placed.size(), QSize(520, 330));
        // The window keeps its size and moves only as far as it must. In the same example its
        // corner ends up at (1400, 750), as 1919 - 520 + 1 = 1400 and 1079 - 330 + 1 = 750.
        QCOMPARE(placed.bottomRight(), screen.bottomRight());
        VerifyBodyFillsTheWindow(p.window());
    }

    void theRollUpOptionStartsRolledUp() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        p.WriteText("pelvar.ini", "[Window]\nRollUp=1\nWidth=520\nHeight=330\n");

        QVERIFY(p.Start());
        MainWindow& w = p.window();

        QVERIFY(w.isVisible());
        QVERIFY(w.Chrome().IsRolledUp());
        // Rolled up, the window keeps its stored width and only the height shrinks to 22. The
        // stored 330 is held back for unrolling, as checked below.
        QCOMPARE(w.size(), QSize(520, 22));
        for (QWidget* body :
             std::initializer_list<QWidget*>{Book(w), Chapter(w), Verse1(w), Verse2(w), Ref(w), Script(w),
                                             VersionLabel(w), ConfigImg(w), HelpImg(w), ResizeGrip(w)})
            QVERIFY(body->isHidden());
        QVERIFY(p.dialog().ShowsTicked(&Options::RollUp));

        w.Chrome().ToggleRollUp();

        QVERIFY(!w.Chrome().IsRolledUp());
        QCOMPARE(w.size(), QSize(520, 330));
        VerifyBodyFillsTheWindow(w);
    }

    // A global hot key pressed while a start-up message is shown, before
    // the settings dialog exists or the settings are applied, does nothing;
    // once the program runs, the keys work.
    void hotKeysDuringAStartUpMessageDoNothing_data() {
        QTest::addColumn<bool>("versionFile");
        QTest::newRow("no version file") << false;
        QTest::newRow("a settings file that cannot be written") << true;
    }
    void hotKeysDuringAStartUpMessageDoNothing() {
        QFETCH(bool, versionFile);
        // Made before the Program so that the fake keys are in place when it starts, and destroyed
        // after it, as locals go in reverse order.
        FakeHotKeysInstalled fakeKeys;
        Program p;
        if (versionFile) {
            p.WriteText(kFirstVersionName, kFirstVersion);
            // A directory with the settings file's name makes writing fail, which brings up the
            // message this row needs.
            std::filesystem::create_directory(p.SettingsPath());
        }
        // Stays unused during the message; F2 looks it up near the end of the test.
        QGuiApplication::clipboard()->setText(S("Быт 1:3"));
        int reached = 0;
        // Run while the message is up. Press returns how many keys took the press, so a sum of 0
        // means that none of the four got through.
        p.whileMessageShown = [&] {
            for (int key : {Qt::Key_F8, Qt::Key_F1, Qt::Key_F2, Qt::Key_F5}) reached += FakeHotKeys::Press(key);
        };

        // Without a version file the start itself fails, so the row's flag is also the expected
        // result.
        QCOMPARE(p.Start(), versionFile);

        QCOMPARE(p.messages.size(), size_t{1});
        QCOMPARE(reached, 0);
        if (!versionFile) return;
        MainWindow& w = p.window();
        // The presses were dropped, not kept until the start was over: no dialog has opened and no
        // reference was filled in.
        QVERIFY(!p.dialog().isVisible());
        QCOMPARE(Ref(w)->text(), QString());
        // Cleared so that a later message would not press the four keys again.
        p.whileMessageShown = nullptr;
        QCOMPARE(FakeHotKeys::Press(Qt::Key_F8), 1);
        QVERIFY(p.dialog().isVisible());
        QCOMPARE(FakeHotKeys::Press(Qt::Key_F2), 1);
        QCOMPARE(Script(w)->Text(), S("3\tИ сказал Бог: да будет свет."));
        QVERIFY(TrayIcon(w)->isVisible());
    }

    void aSettingsFileThatCannotBeWrittenStillStarts_data() {
        QTest::addColumn<bool>("settingsIsADirectory");
        QTest::newRow("pelvar.ini is a directory") << true;
        QTest::newRow("the disk refuses the write") << false;
    }
    void aSettingsFileThatCannotBeWrittenStillStarts() {
        QFETCH(bool, settingsIsADirectory);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        std::string before;
        if (settingsIsADirectory) {
            std::filesystem::create_directory(p.SettingsPath());
        } else {
            // The first two values are the opposite of the defaults, so the checks below can tell
            // options that were read from options that fell back. The other options are missing,
            // which is what makes start-up try to write the file.
            p.WriteText("pelvar.ini", "[Window]\nAlwaysOnTop=0\nNoNums=0\nWidth=600\n");
            before = p.SettingsBytes();
        }
        // Creating and loading are separate steps here because the writer must be replaced after
        // the settings file object exists and before the first save.
        QVERIFY(p.Create());
        if (!settingsIsADirectory)
            p.wide().SettingsFile.SetContentWriter([](std::FILE*, std::string_view) { return false; });

        p.Load();

        QCOMPARE(p.messages.size(), size_t{1});  // one box, not one per save
        for (const Message& m : p.messages) {
            QVERIFY(m.isError);
            QVERIFY2(m.text.startsWith(S("Unable to write to ")), qPrintable(m.text));
        }
        MainWindow& w = p.window();
        QVERIFY(w.isVisible());
        // There is nothing to read in a directory, so the defaults apply, and the directory must
        // not be replaced by a file.
        if (settingsIsADirectory) {
            VerifyDefaultOptions(p.dialog().Options());
            QVERIFY(std::filesystem::is_directory(p.SettingsPath()));
        } else {
            // The values read are those in use, though none could be saved.
            QVERIFY(!p.dialog().Options().AlwaysOnTop);
            QVERIFY(!p.dialog().Options().NoNums);
            QVERIFY(!w.Chrome().StayOnTop());
            QCOMPARE(w.width(), 600);
            // A refused write must leave the old content whole, neither emptied nor cut short.
            QCOMPARE(p.SettingsBytes(), before);
        }
        // The message is no more than a notice: versions are loaded and passages can be looked up
        // as usual.
        LookUp(w, S("Быт 1:3"));
        QCOMPARE(Script(w)->Text(), S("3\tИ сказал Бог: да будет свет."));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
