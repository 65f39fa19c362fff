// What the windows show fits where they show it, at the display scale the
// test runs at (once at 1x, once with QT_SCALE_FACTOR=2): keys in their
// fields, references in the hit list, titles in the header, the version bar
// and the tray tip; and nothing is titled or hinted from a half-made state.
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "engine/search/longest_reference.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_contents.h"
#include "program_fixture.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/image_button.h"
#include "ui/components/shortcut_edit.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The text a label draws: all of it, or what an eliding label leaves.
QString Shown(const QLabel* label) {
    const QVariant shown = label->property("shownText");
    return shown.isValid() ? shown.toString() : label->text();
}

// The label draws all it shows inside itself.
bool LabelFits(const QLabel* label) {
    return label->fontMetrics().horizontalAdvance(Shown(label)) <= label->contentsRect().width();
}

// The field's whole text lies within the room its frame leaves, so it shows
// without scrolling whatever the caret did before.
bool FieldFits(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QMargins margins = field->textMargins();
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    constexpr int kLineEditMargin = 2;  // QLineEdit's own, each side
    return field->fontMetrics().horizontalAdvance(field->text()) + 1 <= contents.width() - 2 * kLineEditMargin;
}

// The room an entry's text has on its row: the row within the list's
// viewport, less the margin the style keeps each side of the text.
int TextRoom(const QAbstractItemView* list, const QModelIndex& index) {
    const int row = std::min(list->visualRect(index).width(), list->viewport()->width());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return row - 2 * margin;
}

// A version of two books as the Synodal names them: Proverbs with one verse,
// and the Epistle of Jeremiah, whose one chapter has 72 verses (so its
// longest reference is ПослИер 1:72); every verse contains "слово".
std::string EpistleVersion() {
    std::string text = "#TITLE=Послание,\n#24=Притчи,Притч\n#31=Послание Иеремии,ПослИер\n<24>10\n1\tслово\n<31>1\n";
    for (int v = 1; v <= 72; ++v) text += std::to_string(v) + "\tслово " + std::to_string(v) + "\n";
    return text;
}

}  // namespace

class FitTest : public QObject {
    Q_OBJECT

private slots:
    // ---- The settings dialog ----

    void keyFieldsShowTheirWholeKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F2") << int(Qt::Key_F2) << 0;
        QTest::newRow("Ctrl+Shift+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+Shift+F12")
            << int(Qt::Key_F12) << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier | Qt::AltModifier);
    }
    void keyFieldsShowTheirWholeKey() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        p.window().ToggleSettingsDialog();
        ShortcutEdit* paste = KeyFields(d)[Index(GlobalKey::Paste)];

        // Pressed in the field, then the focus moves on.
        paste->setFocus();
        QTest::keyClick(paste, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        KeyFields(d)[Index(GlobalKey::Prefs)]->setFocus();
        d.ShowGlobalKeyTaken(GlobalKey::Paste, true);

        QCOMPARE(paste->Key(), key);
        for (const ShortcutEdit* field : KeyFields(d)) {
            QVERIFY2(FieldFits(field), qPrintable(field->text() + " is cut in its field"));
            QVERIFY(field->geometry().right() < d.width());
        }
        // The note that another program holds a key follows its field whole,
        // inside the dialog, as does every caption.
        const QLabel* note = KeyTakenNotes(d)[Index(GlobalKey::Paste)];
        QVERIFY(note->x() > paste->geometry().right());
        QVERIFY(LabelFits(note));
        QVERIFY(note->geometry().right() < d.width());
        for (const QLabel* label : d.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text() + " is cut"));
            QVERIFY2(label->geometry().right() < d.width(), qPrintable(label->text() + " runs out of the dialog"));
        }
        // The header strip, the border and the close button span the dialog.
        QCOMPARE(Background(d)->width(), d.width());
        QCOMPARE(CloseBtn(d)->geometry().right(), d.width() - 7);
    }

    void theShowOnPasteBoxNamesThePasteKey() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        SettingsDialog& d = p.dialog();
        const auto caption = [&] {
            for (const QLabel* label : d.findChildren<QLabel*>())
                if (label->text().startsWith(S("Показывать окно"))) return label->text();
            return QString();
        };
        QCOMPARE(caption(), S("Показывать окно по F2"));

        ShortcutEdit* paste = KeyFields(d)[Index(GlobalKey::Paste)];
        QTest::keyClick(paste, Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(caption(), S("Показывать окно по ") + paste->text());
        QVERIFY(caption().endsWith("F3"));
        QTest::keyClick(paste, Qt::Key_Delete);
        QCOMPARE(caption(), S("Показывать окно при вставке ссылки"));
    }

    // ---- The hit list ----

    void theHitListShowsTheLongestReferenceWhole() {
        Program p;
        p.WriteText("epistle.txn", EpistleVersion());
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SearchStr(w)->setText(S("слово"));
        w.Search().Search();
        const QStringList hits = Entries(FoundList(w));
        QCOMPARE(hits.size(), qsizetype{73});
        QTRY_VERIFY(FoundList(w)->verticalScrollBar()->isVisible());

        for (const QString& hit : {S("Притч 10:1"), S("ПослИер 1:72"), S("ПослИер 1:44")}) {
            const QModelIndex index = FoundList(w)->model()->index(RowOf(FoundList(w), hit), 0);
            FoundList(w)->scrollTo(index);
            const int needed = FoundList(w)->fontMetrics().horizontalAdvance(hit);
            QVERIFY2(needed <= TextRoom(FoundList(w), index), qPrintable(QString("%1 needs %2, the list leaves %3")
                                                                             .arg(hit)
                                                                             .arg(needed)
                                                                             .arg(TextRoom(FoundList(w), index))));
        }
        // The text pane gives up what the list needs and ends where it begins.
        QCOMPARE(Script(w)->geometry().right() + 1, FoundList(w)->x());
        QCOMPARE(FoundList(w)->geometry().right(), w.width() - 4);
        // Wider, the window keeps both in place against its right edge.
        const int listWidth = FoundList(w)->width();
        w.resize(w.width() + 100, w.height());
        QCOMPARE(FoundList(w)->width(), listWidth);
        QCOMPARE(FoundList(w)->geometry().right(), w.width() - 4);
        QCOMPARE(Script(w)->geometry().right() + 1, FoundList(w)->x());
    }

    void theWholeSynodalTextsLongestReferenceFits() {
        REQUIRE_SHARED_TEXT();
        Program p;
        p.LinkSharedText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SearchStr(w)->setText(S(" и "));
        w.Search().Search();
        QCOMPARE(ExactEntries(FoundList(w)).size(), qsizetype{26135});
        const QModelIndex first = FoundList(w)->model()->index(0, 0);
        int widest = 0;
        const std::shared_ptr<const OpenVersion> version = OpenVersion::Open(w.Version().File());
        for (const std::string& reference : LongestReferences(version->Books(), version->Contents()))
            widest = std::max(widest, FoundList(w)->fontMetrics().horizontalAdvance(ToQt(reference)));
        QVERIFY2(widest <= TextRoom(FoundList(w), first), qPrintable(QString::number(widest)));
    }

    void aHitsToolTipNamesItsReferenceAboveTheVerse() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        SearchStr(w)->setText(S("небо"));
        w.Search().Search();

        const QString tip = HitToolTip(w, S("Быт 2:1"));

        const qsizetype reference = tip.indexOf(S("Быт 2:1")), verse = tip.indexOf(S("И совершены небо и земля."));
        QVERIFY2(reference >= 0 && verse > reference, qPrintable(tip));
        QVERIFY2(tip.mid(reference, verse - reference).contains(S("<br")), qPrintable(tip));
    }

    // ---- Titles ----

    void f1BeforeAnyPassageLeavesTheTitleAndTheBook() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QCOMPARE(w.windowTitle(), S("Oramiq"));
        QCOMPARE(Book(w)->currentIndex(), 0);
        const QString tip = TrayIcon(w)->toolTip();

        w.Lookup().ShowHelp();

        QCOMPARE(w.windowTitle(), S("Oramiq"));
        QCOMPARE(Head(w)->text(), S("Oramiq"));
        QCOMPARE(TrayIcon(w)->toolTip(), tip);
        QCOMPARE(Book(w)->currentIndex(), 0);
        QCOMPARE(Ref(w)->text(), QString());
        QVERIFY(w.Lookup().CurrentReference().empty());
    }

    void aLongTitleEndsWithAnEllipsisBeforeTheHeaderButtons() {
        Program p;
        p.CopyExcerptText();
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString list =
            S("Ин 3:1; Ин 3:3; Ин 3:5; Ин 3:7; Ин 3:9; Ин 3:11; Ин 3:13; Ин 3:15; Рим 8:28; "
              "1Кор 13:4; Быт 1:1; Ин 3:36; Рим 8:30; 1Кор 13:8; Быт 1:5");
        LookUp(w, list);
        QVERIFY2(w.windowTitle().size() > 63, qPrintable(w.windowTitle()));

        QVERIFY(Shown(Head(w)).endsWith(S("…")));
        QVERIFY(w.windowTitle().startsWith(Shown(Head(w)).chopped(1)));
        QVERIFY(LabelFits(Head(w)));
        QVERIFY(Head(w)->geometry().right() < MinImg(w)->x());

        // The tray tip keeps within the 63 characters of the system and
        // keeps the program's name; the passage title loses its end.
        const QString tip = TrayIcon(w)->toolTip();
        QVERIFY2(tip.size() <= 63, qPrintable(tip));
        QVERIFY2(tip.endsWith(S("… - Oramiq")), qPrintable(tip));
        QVERIFY(w.windowTitle().startsWith(tip.chopped(10)));
        QVERIFY(!tip.chopped(10).endsWith(':'));

        // Widened, the header shows more of the title.
        const int before = static_cast<int>(Shown(Head(w)).size());
        w.resize(w.width() + 300, w.height());
        QVERIFY(Shown(Head(w)).size() > before);
        QVERIFY(LabelFits(Head(w)));
    }

    void aLongVersionTitleEndsWithAnEllipsisInTheBar() {
        Program p;
        p.WriteText("long.txn",
                    "#TITLE=Библия в Синодальном переводе: издание Московской патриархии с параллельными "
                    "местами и примечаниями,\n#1=Бытие,Быт\n<1>1\n1\tВ начале.\n");
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(Shown(VersionLabel(w)).endsWith(S("…")));
        QVERIFY(LabelFits(VersionLabel(w)));
        QVERIFY(VersionLabel(w)->geometry().right() < ConfigImg(w)->x());
    }

    void aLongVersionTitleIsCutShortInTheMenuAndWholeInItsToolTip() {
        const QString title =
            S("Библия в Синодальном переводе: издание Московской патриархии с параллельными "
              "местами и примечаниями к ним со словарём & указателем имён и мест с картами "
              "Святой земли и таблицами мер и весов");
        Program p;
        p.WriteText("long.txn", "#TITLE=" + title.toStdString() + ",\n#1=Бытие,Быт\n<1>1\n1\tВ начале.\n");
        p.WriteText("long2.txn", "#TITLE=" + title.toStdString() + ",\n#1=Бытие,Быт\n<1>1\n1\tВ начале.\n");
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QMenu* menu = BibleVersionPopUp(w);
        const int screenWidth = menu->screen()->availableGeometry().width();
        QVERIFY2(menu->sizeHint().width() <= screenWidth,
                 qPrintable(QString("%1 > %2").arg(menu->sizeHint().width()).arg(screenWidth)));
        QVERIFY(menu->toolTipsVisible());
        int cut = 0;
        for (const QAction* item : VersionItems(w)) {
            if (item->toolTip() != title) {
                QCOMPARE(item->text(), S("Учебный перевод"));
                continue;
            }
            ++cut;
            // Shared by two versions: the file's name stays after the cut title.
            QVERIFY2(item->text().contains(S("… (long")), qPrintable(item->text()));
            QVERIFY(title.startsWith(item->text().left(20)));
        }
        QCOMPARE(cut, 2);
    }

    void versionsWithTheSameTitleAreToldApartInTheMenu() {
        Program p;
        p.WriteText("a.txn", kFirstVersion);
        p.WriteText("b.txn", kFirstVersion);
        p.WriteText(kSecondVersionName, kSecondVersion);
        QVERIFY(p.Start());
        QStringList items;
        for (const QAction* a : VersionItems(p.window())) items << a->text();
        items.sort();
        QCOMPARE(items, (QStringList{S("Второй перевод"), S("Учебный перевод (a.txn)"), S("Учебный перевод (b.txn)")}));
    }

    // ---- Search ----

    void aPhraseTooShortSaysWhyAndKeepsTheList() {
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        MainWindow& w = p.window();
        QVERIFY(SearchStr(w)->placeholderText().contains(S("трёх")));
        SearchStr(w)->setText(S("небо"));
        w.Search().Search();
        const QStringList before = Entries(FoundList(w));

        SearchStr(w)->setText(S("не"));
        PressEnter(SearchStr(w));

        QCOMPARE(Entries(FoundList(w)), before);
        QVERIFY(p.messages.empty());
        QVERIFY2(SearchStr(w)->toolTip().contains(S("трёх")), qPrintable(SearchStr(w)->toolTip()));
        // A search that runs takes the hint away again.
        SearchStr(w)->setText(S("земл"));
        w.Search().Search();
        QVERIFY(!SearchStr(w)->toolTip().contains(S("трёх")));
    }
};

QTEST_MAIN(FitTest)
#include "fit_test.moc"
