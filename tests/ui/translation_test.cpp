// The window in the user's language: English for an English user, with no
// Cyrillic letter in any caption, menu item, tool tip or message (the texts
// of the versions aside); Russian, the program's own, for a Russian user,
// letter for letter as always; chosen in the settings file over the user's.
// And what the captions say fits where they say it, in both languages, at
// the display scale the test runs at (once at 1x, once at 2x).
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <cerrno>
#include <string_view>
#include <vector>

#include "engine/numbering/passage_mapping.h"
#include "engine/passages/empty_verse.h"
#include "engine/passages/quotation.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_switch.h"
#include "program_fixture.h"
#include "texts/text_encoding.h"
#include "ui/components/eliding_label.h"
#include "ui/components/image_button.h"
#include "ui/components/shortcut_edit.h"
#include "ui/failure_text.h"

using namespace oramiq;
using namespace oramiq::testing;

namespace {

// Turns the UTF-8 literals of the source into QString. The core's own functions are given their
// Russian words through W1251 instead, so the two must not be mixed up.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Tests UTF-16 units against U+0400 to U+052F, the Cyrillic block and its supplement. Marks such
// as «, … or the character U+65E5 lie outside the range, so an English message may quote them and
// still pass.
bool HasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x052F) return true;
    return false;
}

// The user's language as the C library's variables give it (LANGUAGE and
// the others empty, so LANG decides), for the life of the object.
class UserLocale {
public:
    // Saves each variable before overwriting it. The object has to exist before the Program whose
    // language it is to decide, since it only changes the environment.
    explicit UserLocale(const char* lang) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            // Whether the variable was set is kept beside its value, so that the destructor can
            // tell an unset variable from one set to nothing.
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qputenv(name, std::string_view(name) == "LANG" ? QByteArray(lang) : QByteArray());
        }
    }
    // Puts the four variables back, removing those that were not there before, so that the next
    // test starts from the same environment.
    ~UserLocale() {
        for (const Saved& s : saved_)
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
    }
    // A copy would restore the variables a second time, at the end of its own life, so copying is
    // ruled out.
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    struct Saved {
        // The pointer is kept without copying the characters; it stays valid because the
        // constructor passes string literals.
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

// Two small English versions, so the version menu and its submenu of
// parallel reading are there.
constexpr char kEnglishVersion[] =
    "#TITLE=Practice translation,\n"
    "#1=Genesis,Gen\n"
    "#2=Exodus,Exod\n"
    "<1>1\n"
    "1\tIn the beginning God created the heavens and the earth.\n"
    "2\tThe earth was formless and empty.\n"
    "<1>2\n"
    "1\tThe heavens, the earth, and all their vast array were finished.\n"
    "<2>1\n"
    "1\tNow these are the names of the sons of Israel.\n";
constexpr char kOtherEnglishVersion[] =
    "#TITLE=Another translation,\n"
    "#1=Genesis,Gen\n"
    "<1>1\n"
    "1\tIn the beginning.\n";

// Walks a menu depth first, so entries of submenus at any depth are gathered too. A submenu's
// title can turn up twice, as its action's text and as its own title, which does no harm to a
// search for Cyrillic letters.
void AddTexts(QStringList& texts, const QMenu* menu) {
    texts << menu->title();
    for (const QAction* a : menu->actions()) {
        texts << a->text() << a->toolTip();
        if (a->menu() != nullptr) AddTexts(texts, a->menu());
    }
}

// Every caption, tool tip, placeholder, list entry and menu item of a window.
QStringList WindowTexts(QWidget* window) {
    // The window is not among its own children, so its title and tool tip are taken first.
    // findChildren goes down through all levels and also returns hidden widgets, so a caption
    // counts even while it is not on screen.
    QStringList texts{window->windowTitle(), window->toolTip()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        texts << w->toolTip() << w->accessibleName();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* field = qobject_cast<QLineEdit*>(w)) texts << field->placeholderText() << field->text();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        if (auto* list = qobject_cast<QAbstractItemView*>(w)) texts << Entries(list);
        if (auto* menu = qobject_cast<QMenu*>(w)) AddTexts(texts, menu);
    }
    return texts;
}

// Returns the offending texts themselves, in the order given; an empty list means that the check
// passed.
QStringList Cyrillic(const QStringList& texts) {
    QStringList found;
    for (const QString& t : texts)
        if (HasCyrillic(t)) found << t;
    return found;
}

// The label draws its whole text inside itself, or what an eliding label
// leaves of it, ending in "…".
bool LabelShowsAllOrEllipsis(const QLabel* label) {
    // An empty label has nothing to cut. Text declared as rich is passed over because measuring it
    // as a plain string would count its tags as well.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return true;
    // A label without this property gives an invalid QVariant and goes on to be measured. Where
    // the property differs from the full text, the label has shortened it, and then the shortened
    // text must end in U+2026.
    const QVariant shown = label->property("shownText");
    if (shown.isValid() && shown.toString() != label->text()) return shown.toString().endsWith(QChar(0x2026));
    // The text is measured as one line against the width left inside frame and margins, so a label
    // that wraps its words would be held to the width of a single line.
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot whose name ends in _data feeds rows to the
// slot named before the suffix. Tests that need the whole window set a UserLocale and then start a
// Program of their own; those that only compare wordings make a WindowTranslation directly and
// open no window.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void theEnglishWindowHasNoCyrillic() {
        // Declared before the Program, so it is destroyed after it and the variables hold for the
        // Program's whole life.
        const UserLocale english("en_US.UTF-8");
        Program p;
        // The window opens on the first by name, the practice translation.
        p.WriteText("practice.txn", kEnglishVersion);
        p.WriteText("second.txn", kOtherEnglishVersion);
        // Both help documents are laid in the program's folder, so the look-up of "help" further
        // down has the two to choose from.
        for (const char* document : {"Help.pvr", "Help.en.pvr"})
            std::filesystem::copy_file(std::filesystem::path(ORAMIQ_DOCUMENTS) / document, p.PathOf(document));
        QVERIFY(p.Create());
        QCOMPARE(p.wide().Translation.Language(), std::string("en"));
        // QCoreApplication::translate returns its source text when it finds no translation, so
        // this title would stay Cyrillic without one and be caught below through
        // ApplicationTitle(). The call therefore comes after Create() and the check of the
        // language.
        SetApplicationTitle(QCoreApplication::translate("MainWindow", "Библия"));  // as the entry does
        p.Load();
        p.window().ToggleSettingsDialog();  // the dialog, its version list filled
        QVERIFY(p.dialog().isVisible());

        QStringList texts = WindowTexts(&p.window()) + WindowTexts(&p.dialog());
        // The menus and the tray icon's tip are added explicitly, so the check does not depend on
        // their being children of the window.
        AddTexts(texts, TrayMenu(p.window()));
        AddTexts(texts, BibleVersionPopUp(p.window()));
        texts << TrayIcon(p.window())->toolTip() << ApplicationTitle();
        QCOMPARE(Cyrillic(texts), QStringList());
        // Empty captions would also be free of Cyrillic, so two captions are compared with their
        // actual English words.
        QCOMPARE(BookCaption(p.window())->text(), S("Book"));
        QCOMPARE(HeaderCaption(p.dialog())->text(), S("Settings"));

        // What the window says as it is used.
        LookUp(p.window(), "Gen 51:1");
        LookUp(p.window(), "help");
        QVERIFY2(Script(p.window())->Text().startsWith("Oramiq Help"), qPrintable(Script(p.window())->Text().left(80)));
        Retype(SearchStr(p.window()), "zzzz");
        PressEnter(SearchStr(p.window()));
        QCOMPARE(Entries(FoundList(p.window())), QStringList{"Not found"});
        // Starts a new list, since the texts gathered before have been checked already. The count
        // for a search without hits is kept here because the next search replaces it.
        texts = QStringList{FoundCount(p.window())->text()};
        Retype(SearchStr(p.window()), "earth");
        PressEnter(SearchStr(p.window()));
        // "earth" stands in Genesis 1:1, 1:2 and 2:1 of the practice translation and not in its
        // Exodus verse, which makes three.
        QCOMPARE(FoundCount(p.window())->text(), S("3 verses"));
        Retype(SearchStr(p.window()), "ab");
        PressEnter(SearchStr(p.window()));
        texts << SearchStr(p.window())->toolTip();
        // U+65E5 has no place in Windows-1251, so this search is expected to end in a message
        // naming the character and not in a list of hits.
        Retype(SearchStr(p.window()), S("earth \u65e5"));
        PressEnter(SearchStr(p.window()));
        p.WriteBytes("utf8.txn", "\xEF\xBB\xBF#TITLE=Unicode,\r\n");
        // One line of 70 * 1024 = 71680 bytes without a line break, above the 64 KB (65536 bytes)
        // that the expected message names.
        p.WriteBytes("long.txn", std::string(70 * 1024, '#'));
        // The two files were written after the window had loaded, so the versions are scanned
        // again to bring out their messages.
        p.window().Lookup().RescanVersions();
        texts << WindowTexts(&p.window()) << WindowTexts(&p.dialog());
        for (const Message& m : p.messages) texts << m.caption << m.text;
        QCOMPARE(Cyrillic(texts), QStringList());
        // The count is checked before the indexing: a failed QCOMPARE leaves the test, so entries
        // 0 to 3 exist below. They are the look-up of Genesis 51:1, the unsearchable character,
        // long.txn and utf8.txn; the last two come in that order although utf8.txn was written
        // first.
        QCOMPARE(p.messages.size(), size_t{4});
        QCOMPARE(p.messages[0].text, S("Genesis 51:1 does not exist!"));
        QCOMPARE(p.messages[0].caption, S("Genesis 51:1 - Oramiq"));
        QVERIFY2(p.messages[1].text.startsWith("The phrase cannot be searched for in the text: the character «\u65e5» "
                                               "(U+65E5)"),
                 qPrintable(p.messages[1].text));
        QVERIFY2(p.messages[2].text.contains("does not look like a version text: it holds a line longer than 64 KB"),
                 qPrintable(p.messages[2].text));
        QVERIFY2(p.messages[3].text.contains("is written in UTF-8"), qPrintable(p.messages[3].text));
    }

    // The Russian window as it always was: the spec's texts letter for
    // letter, whatever the translation files hold.
    void theRussianWindowKeepsItsTexts() {
        const UserLocale russian("ru_RU.UTF-8");
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        QCOMPARE(p.wide().Translation.Language(), std::string("ru"));
        MainWindow& f = p.window();
        SettingsDialog& d = p.dialog();
        const QStringList captions{BookCaption(f)->text(), ChapterCaption(f)->text(), VersesCaption(f)->text(),
                                   RefCaption(f)->text()};
        QCOMPARE(captions, (QStringList{S("Книга"), S("Глава"), S("Стихи"), S("Ссылка")}));
        QCOMPARE(ConfigImg(f)->toolTip(), S("Настройка программы"));
        QCOMPARE(HelpImg(f)->toolTip(), S("Справка"));
        QCOMPARE(VersionLabel(f)->toolTip(), S("Версия Библии"));
        QCOMPARE(Entries(FoundList(f)), (QStringList{S("Список"), S("найденных"), S("стихов")}));
        QCOMPARE(HideRestore(f)->text(), S("Восстановить/Скрыть"));
        QCOMPARE(CloseMenu(f)->text(), S("Закрыть"));
        QCOMPARE(HeaderCaption(d)->text(), S("Настройка"));
        QCOMPARE(CopyCaption(d)->text(), S("При копировании текста в буфер"));
        QStringList options;
        // The option captions are picked by their vertical position, from 30 to 380, with the
        // copying caption left out. The loop below only asks that each expected caption is among
        // them, so neither their order nor a further label matters.
        for (const QLabel* l : d.findChildren<QLabel*>())
            if (l->y() >= 30 && l->y() <= 380 && l != CopyCaption(d)) options << l->text();
        for (const char* caption :
             {"Запускать в свернутом виде", "Запускать поверх всех окон", "«Живое» управление", "Текст по умолчанию",
              "Убирать разбиение на стихи", "Брать текст в кавычки", "Добавлять ссылку в конец цитаты"})
            QVERIFY2(options.contains(S(caption)), caption);

        LookUp(f, S("Быт 51:1"));
        // Only the latest message is looked at, so earlier ones would not disturb the comparison.
        QCOMPARE(p.messages.back().text, S("Бытие 51:1 не существует!"));
        Retype(SearchStr(f), S("zzzz"));
        PressEnter(SearchStr(f));
        QCOMPARE(Entries(FoundList(f)), QStringList{S("Не найдено")});
    }

    // Every message the core words as a value reads in the Russian window
    // exactly as the core words it for the console.
    void theRussianWindowWordsTheCoresMessagesAsTheCoreDoes() {
        WindowTranslation russian("ru");
        const std::filesystem::path file = std::filesystem::u8path("/tmp/Тексты/web.txn");
        // The error codes are handed in directly, so no such failure has to be provoked on disk.
        // The line limits are 64 KB, 1 MB and 100 bytes, the last being less than one whole KB.
        for (const FileFailure& f : {OpenFailure(file, ENOENT), OpenFailure(file, EACCES), ReadFailure(file, EIO),
                                     ReadFailure(file, EISDIR), OpenFailure(file, kNotARegularFile),
                                     OpenFailure(file, EBUSY), OpenFailure(file, ENOSPC), OpenFailure(file, EROFS),
                                     LineTooLong(file, 64 * 1024), LineTooLong(file, 1 << 20), LineTooLong(file, 100)})
            QCOMPARE(FailureText(IoError(f)), QString::fromStdString(FailureMessage(f)));
        const ConversionError notANumber = ConversionError::NotANumber(W1251("двенадцать"));
        QCOMPARE(FailureText(notANumber), QString::fromUtf8(notANumber.what()));
        QCOMPARE(Utf8VersionFileText(file), QString::fromStdString(Utf8VersionFileMessage(file)));

        BookTable books;
        books.Set(1, W1251("Бытие"), W1251("Быт"));
        books.Set(2, W1251("Иуды"), W1251("Иуд"));
        PassageLookup missing;
        // The window's function gets the book by name and the core's by number. With the name
        // cleared, the counterpart is book 0, which the table was never given.
        missing.MissingBook = books.Entry(1).Name, missing.MissingChapter = 51, missing.MissingVerse = 1;
        QCOMPARE(MissingVerseText(missing), ToQt(MissingVerseMessage(books, 1, 51, 1)));
        missing.MissingBook.clear();
        QCOMPARE(MissingVerseText(missing), ToQt(MissingVerseMessage(books, 0, 51, 1)));

        const std::string title = W1251("Учебный перевод");
        TempDir dir;
        const std::filesystem::path otherFile =
            dir.WriteVersion("other.txn", "#TITLE=Учебный перевод,\n#1=Бытие,Быт\n<1>1\n1\tВ начале.\n");
        const std::shared_ptr<const OpenVersion> other = OpenVersion::Open(otherFile);
        // The other version holds Genesis 1:1 alone, so the first passage fails for want of its
        // book and the second for want of its chapter 5.
        for (const CarriedPassage& c : {CarryPassageOver(books, 2, 1, 3, 3, W1251("Иуд 1:3"), *other),
                                        CarryPassageOver(books, 1, 5, 1, 1, W1251("Быт 5:1"), *other)}) {
            // Makes sure that something is lacking, as otherwise the comparison could pass on two
            // empty texts.
            QVERIFY(c.Lacks != CarriedPassage::Lack::None);
            QCOMPARE(CarriedMissingText(c, ToQt(title)), ToQt(c.Missing));
        }
        PassageMapping mapping;
        QCOMPARE(MappingNoteText(LackOf(mapping), ToQt(title)), ToQt(MappingNote(mapping, title)));
        // Three states are compared in turn: no passages at all, one passage with one missing, and
        // one passage that is only partial. Missing goes back to 0 before Partial is set, so that
        // the last note has a single cause.
        mapping.Passages.push_back({});
        mapping.Missing = 1;
        QCOMPARE(MappingNoteText(LackOf(mapping), ToQt(title)), ToQt(MappingNote(mapping, title)));
        mapping.Missing = 0, mapping.Partial = true;
        QCOMPARE(MappingNoteText(LackOf(mapping), ToQt(title)), ToQt(MappingNote(mapping, title)));

        const std::filesystem::path bad = dir.WriteVersion("bad.txn", "#TITLE=Т,\n#1=Бытие,Быт\n<1>x\n1\tслово\n");
        const PhraseSearch search = SearchPhrase(bad, W1251("слово"), books);
        // The chapter marker <1>x holds no number. That the search did stumble on it is checked
        // first, so two empty error texts cannot pass as equal.
        QVERIFY(search.BadMarkerLine > 0);
        QCOMPARE(SearchErrorText(search), QString::fromStdString(search.Error));

        // The phrase mixes searchable letters with U+2603 and U+1F600. The second takes two UTF-16
        // units in a QString, so it also tests a character outside the basic plane.
        const QString unsearchable = S("небо \u2603 и \U0001F600");
        QCOMPARE(UnsearchablePhraseText(unsearchable),
                 S("Фразу нельзя искать в тексте: ") + QString::fromStdString(FromQt(unsearchable).error) + ".");
        // A phrase that can be searched for gives an empty text; QCOMPARE treats null and empty
        // QStrings as equal.
        QCOMPARE(UnsearchablePhraseText(S("небо")), QString());

        // The numbers cover the three Russian plural forms: 1, 21, 101 and 1001 take the first, 2,
        // 4 and 22 the second, 0, 5, 25 and 1000 the third. 11, 12, 14, 111 and 112 take the third
        // as well, in spite of their last digits.
        for (std::size_t n : {0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112, 1000, 1001})
            QCOMPARE(HitCountCaption(n), ToQt(HitCountText(n)));
    }

    // The count beside the search field tells what the list holds: the exact
    // hits alone, or both kinds when near matches follow them.
    void theSearchCountNamesBothKindsOfHits_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("exact");
        QTest::addColumn<int>("similar");
        QTest::addColumn<QString>("caption");
        // Zero exact hits are still named when near ones follow. With no near hits the caption
        // falls back to the plain count of verses, as in the "exact only" and "nothing" rows. Each
        // number takes its own plural form: 11 gives "точных" while 41 gives "похожий".
        QTest::newRow("ru, near only") << "ru" << 0 << 50 << S("0 точных, 50 похожих");
        QTest::newRow("ru, one of each") << "ru" << 1 << 1 << S("1 точный, 1 похожий");
        QTest::newRow("ru, 21 and 12") << "ru" << 21 << 12 << S("21 точный, 12 похожих");
        QTest::newRow("ru, 3 and 22") << "ru" << 3 << 22 << S("3 точных, 22 похожих");
        QTest::newRow("ru, 11 and 41") << "ru" << 11 << 41 << S("11 точных, 41 похожий");
        QTest::newRow("ru, exact only") << "ru" << 3 << 0 << S("3 стиха");
        QTest::newRow("ru, nothing") << "ru" << 0 << 0 << S("0 стихов");
        QTest::newRow("en, near only") << "en" << 0 << 50 << S("0 exact, 50 similar");
        QTest::newRow("en, one of each") << "en" << 1 << 1 << S("1 exact, 1 similar");
        QTest::newRow("en, exact only") << "en" << 1 << 0 << S("1 verse");
        QTest::newRow("en, nothing") << "en" << 0 << 0 << S("0 verses");
    }
    void theSearchCountNamesBothKindsOfHits() {
        QFETCH(QString, language);
        QFETCH(int, exact);
        QFETCH(int, similar);
        QFETCH(QString, caption);
        // The language comes from the row and not from the environment, and the object must live
        // until the caption has been made.
        WindowTranslation translation(language.toStdString());
        QCOMPARE(HitListCountCaption(exact, similar), caption);
    }

    // [Program] Language chooses over the user's language; the dialog sets it.
    void theSettingsFileChoosesTheLanguage() {
        const UserLocale russian("ru_RU.UTF-8");
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        // The file asks for English while the environment says Russian, so the English caption
        // below can only come from the setting.
        p.WriteBytes("pelvar.ini", "[Program]\r\nLanguage=en\r\n");
        QVERIFY(p.Start());
        QCOMPARE(RefCaption(p.window())->text(), S("Reference"));
        QCOMPARE(LanguageChoice(p.dialog())->currentIndex(), 2);
        LanguageChoice(p.dialog())->setCurrentIndex(0);
        // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so
        // the test emits it to have the choice stored. Entry 0 is expected to store an empty
        // language, whereas entry 2 stood for "en".
        emit LanguageChoice(p.dialog())->activated(0);
        QCOMPARE(p.StoredOptions().Language, std::string());
        QVERIFY(p.SettingsHold("Program", "Language"));
    }

    void captionsFitInBothLanguages_data() {
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("ru") << QByteArray("ru_RU.UTF-8");
        QTest::newRow("en") << QByteArray("en_US.UTF-8");
    }

    void captionsFitInBothLanguages() {
        QFETCH(QByteArray, lang);
        const UserLocale locale(lang.constData());
        Program p;
        p.WriteText(kFirstVersionName, kFirstVersion);
        QVERIFY(p.Start());
        p.window().ToggleSettingsDialog();
        for (QWidget* window : {static_cast<QWidget*>(&p.window()), static_cast<QWidget*>(&p.dialog())}) {
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                // geometry() is relative to the parent widget, so comparing it with the window's
                // width makes sense only for direct children; labels nested deeper are skipped,
                // and so are hidden ones.
                if (label->isHidden() || label->parentWidget() != window) continue;
                QVERIFY2(LabelShowsAllOrEllipsis(label), qPrintable(label->text() + " is cut"));
                // right() is x + width - 1, the last column inside the label, so a label that ends
                // exactly at the window's edge still passes.
                QVERIFY2(label->geometry().right() < window->width(), qPrintable(label->text() + " runs off"));
            }
            // A box narrower than its size hint would cut its entries. The book box of the main
            // window is exempt from this rule.
            for (const QComboBox* combo : window->findChildren<QComboBox*>())
                if (!combo->isHidden() && combo != static_cast<QComboBox*>(Book(p.window())))
                    QVERIFY2(combo->width() >= combo->sizeHint().width(), qPrintable(combo->currentText()));
        }
        // The captions of the look-up row stay clear of the next one.
        const MainWindow& f = p.window();
        // Only neighbours in the row are compared. Captions may touch but not overlap, because
        // right() still belongs to the caption on the left.
        QVERIFY(BookCaption(f)->geometry().right() < ChapterCaption(f)->x());
        QVERIFY(ChapterCaption(f)->geometry().right() < VersesCaption(f)->x());
        QVERIFY(VersesCaption(f)->geometry().right() < RefCaption(f)->x());
        // The dialog's language row: its note stays clear of the box.
        const SettingsDialog& d = p.dialog();
        QVERIFY(LanguageLabel(d)->geometry().right() < LanguageChoice(d)->x());
        QVERIFY(LanguageChoice(d)->geometry().right() < LanguageNote(d)->x());
        // The phrase field's hint shows whole.
        const QLineEdit* search = SearchStr(f);
        // Ten pixels of the field's width are held back from the text, as room for the frame and
        // the inner margins.
        QVERIFY(search->fontMetrics().horizontalAdvance(search->placeholderText()) < search->width() - 10);
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The .moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
