// The program as its entry builds it, over a fresh program directory: the
// main window, the settings dialog, the settings file applied.  Message
// boxes are recorded instead of shown, and the clipboard starts empty.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/profile_file.h"
#include "app/settings.h"
#include "support/temp_dir.h"
#include "ui/components/app_title.h"
#include "ui/components/pick_list.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/hit_list.h"
#include "ui/main_window.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
#include "ui/startup.h"
#include "ui/window_controls.h"

namespace oramiq::testing {

// Two small versions.  The first has no font line of its own, the second
// names Courier New at 14 points.
inline constexpr char kFirstVersionName[] = "first.txn";
inline constexpr char kFirstVersion[] =
    "#TITLE=Учебный перевод,\n"
    "#1=Бытие,Быт\n"
    "#2=Исход,Исх\n"
    "<1>1\n"
    "1\tВ начале сотворил Бог небо и землю.\n"
    "2\tЗемля же была безвидна и пуста, дней 7.\n"
    "3\tИ сказал Бог: да будет свет.\n"
    "<1>2\n"
    "1\tИ совершены небо и земля.\n"
    "<2>1\n"
    "1\tВот имена: аааа и ба.\n";

inline constexpr char kSecondVersionName[] = "second.txn";
inline constexpr char kSecondVersion[] =
    "#TITLE=Второй перевод,\n"
    "#Font=Courier New,14\n"
    "#1=Матфея,Мф\n"
    "#2=Марка,Мк\n"
    "#3=Луки,Лк\n"
    "<1>1\n"
    "1\tРодословие Иисуса Христа.\n"
    "2\tАвраам родил Исаака.\n";

struct Message {
    QString caption;
    QString text;
    bool isError = false;
};

class Program {
public:
    Program() {
        QApplication::setQuitOnLastWindowClosed(false);
        SetApplicationTitle(QStringLiteral("Библия"));
        SetMessageBoxHook([this](const QString& caption, const QString& text, bool isError) {
            messages.push_back({caption, text, isError});
            if (whileMessageShown) whileMessageShown();
        });
        QGuiApplication::clipboard()->clear();
    }

    ~Program() {
        SetMessageBoxHook({});
        dialog_.reset();
        window_.reset();
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // ---- The program directory, before the start ----
    const std::filesystem::path& Dir() const { return dir_.path(); }
    std::filesystem::path PathOf(const std::string& name) const { return Dir() / std::filesystem::u8path(name); }

    // The shared Russian Synodal text, linked into the directory.
    void LinkSharedText(const std::string& name = "rst.txn") const {
        std::filesystem::create_symlink(SharedText(), PathOf(name));
    }
    // The few chapters of it kept with the tests (Быт 1, Ин 3, Рим 8,
    // 1Кор 13 under the whole header), copied into the directory.
    void CopyExcerptText(const std::string& name = "rst.txn") const {
        std::filesystem::copy_file(ExcerptText(), PathOf(name));
    }
    // UTF-8 text stored as Windows-1251 with CR LF line ends.
    void WriteText(const std::string& name, std::string_view utf8) const { dir_.WriteVersion(name, utf8); }
    void WriteBytes(const std::string& name, std::string_view bytes) const { dir_.Write(name, bytes); }
    void Remove(const std::string& name) const { std::filesystem::remove(PathOf(name)); }

    // ---- The start, in the entry's order ----
    // The main window and its creation handler, then the dialog.  False when
    // no version file was found.
    bool Create() {
        wide_ = std::make_unique<ProgramWide>(Dir());
        window_ = std::make_unique<MainWindow>(*wide_);
        if (!window_->FormCreate()) return false;
        dialog_ = std::make_unique<SettingsDialog>(wide_->Settings);
        window_->SetSettingsDialog(dialog_.get());
        return true;
    }
    void Load() {
        LoadSettings(*window_, *wide_);
        window_->Tray().BecomeResident();
    }
    bool Start() {
        if (!Create()) return false;
        Load();
        return true;
    }

    // The program ended and started again in the same directory.
    bool Restart() {
        dialog_.reset();
        window_.reset();
        return Start();
    }

    MainWindow& window() { return *window_; }
    SettingsDialog& dialog() { return *dialog_; }
    ProgramWide& wide() { return *wide_; }

    // ---- The settings file ----
    std::filesystem::path SettingsPath() const { return Dir() / "pelvar.ini"; }
    std::string SettingsBytes() const { return ReadAll(SettingsPath()); }
    Options StoredOptions() const { return ReadOptions(ProfileFile(SettingsPath())); }
    WindowPlacement StoredPlacement() const { return ReadWindowPlacement(ProfileFile(SettingsPath())); }
    bool SettingsHold(std::string_view section, std::string_view key) const {
        return ProfileFile(SettingsPath()).ValueExists(section, key);
    }

    // The catalogue position of a version file, -1 when it is not listed.
    int VersionIndex(const std::string& fileName) const {
        for (size_t i = 0; i < window_->Lookup().Versions().size(); ++i)
            if (window_->Lookup().Versions()[i].FileName == std::filesystem::u8path(fileName))
                return static_cast<int>(i);
        return -1;
    }
    std::string CurrentFileName() const { return window_->Version().File().filename().string(); }

    std::vector<Message> messages;
    // Runs while a message box is up, as the user's actions would.
    std::function<void()> whileMessageShown;

private:
    TempDir dir_;
    std::unique_ptr<ProgramWide> wide_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<SettingsDialog> dialog_;
};

// ---- Input as the user gives it ----

// One key event per character, so every change of a field runs its change
// handler as it does for a user (QTest::keyClicks cannot send Cyrillic).
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces the whole text of a field by typing.
inline void Retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        Type(field, text);
    }
}

inline void PressEnter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }

// Types the reference into Ref and presses Enter.
inline void LookUp(MainWindow& window, const QString& reference) {
    Retype(Ref(window), reference);
    PressEnter(Ref(window));
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The row of the list's entry with that text; -1 when there is none.
inline int RowOf(const QAbstractItemView* list, const QString& text) {
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == text) return row;
    return -1;
}

inline void ClickEntry(QAbstractItemView* list, const QString& text) {
    const int row = RowOf(list, text);
    QVERIFY2(row >= 0, qPrintable("no entry " + text));
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// ---- What the user sees ----

inline QStringList Entries(const QAbstractItemView* list) {
    QStringList entries;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) entries << model->index(row, 0).data().toString();
    return entries;
}

// The exact hits of the hit list: its entries before the near matches.
inline QStringList ExactEntries(const QAbstractItemView* list) {
    const QStringList all = Entries(list);
    const qsizetype heading = all.indexOf(QString::fromUtf8("Похожие стихи"));
    return heading < 0 ? all : all.mid(0, heading);
}

// The tool tip of a hit as hovering it shows it.
inline QString HitToolTip(MainWindow& window, const QString& hit) {
    const int row = RowOf(FoundList(window), hit);
    if (row < 0) return {};
    const QModelIndex index = FoundList(window)->model()->index(row, 0);
    FoundList(window)->scrollTo(index);
    const QPoint at = FoundList(window)->visualRect(index).center();
    QHelpEvent hover(QEvent::ToolTip, at, FoundList(window)->viewport()->mapToGlobal(at));
    QApplication::sendEvent(FoundList(window)->viewport(), &hover);
    return index.data(Qt::ToolTipRole).toString();
}

inline QStringList Paragraphs(const RichTextPane* pane) {
    return pane->Text().isEmpty() ? QStringList() : pane->Text().split(u'\n');
}

// The format of the pane's character at a position (counted from 0).
inline QTextCharFormat FormatAt(const RichTextPane* pane, int position) {
    QTextCursor cursor(pane->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

inline bool BoldNavy(const QTextCharFormat& format) {
    return format.fontWeight() == QFont::Bold && format.foreground().color() == QColor(0, 0, 128);
}

inline QString Clipboard() { return QGuiApplication::clipboard()->text(); }

inline QStringList BookNames(const MainWindow& window) {
    QStringList names;
    for (int i = 0; i < Book(window)->count(); ++i) names << Book(window)->itemText(i);
    return names;
}

// The version menu's items for the versions, without what follows them
// (the separator and the menu of parallel reading).
inline QList<QAction*> VersionItems(const MainWindow& window) {
    QList<QAction*> items;
    for (QAction* a : BibleVersionPopUp(window)->actions())
        if (a->isCheckable()) items << a;
    return items;
}

inline int CheckedVersionItem(const MainWindow& window) {
    const QList<QAction*> items = BibleVersionPopUp(window)->actions();
    int checked = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i]->isChecked()) continue;
        if (checked != -1) return -2;  // more than one
        checked = i;
    }
    return checked;
}

// The verse lines of a chapter of a version file, as stored.
inline QStringList ChapterOf(const std::filesystem::path& file, int book, int chapter) {
    const std::string bytes = ReadAll(file);
    const std::string marker = "<" + std::to_string(book) + ">" + std::to_string(chapter);
    QStringList verses;
    bool inside = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 2;
        if (inside) {
            if (line.empty() || line[0] == '<') break;
            verses << ToQt(line);
        } else if (line == marker) {
            inside = true;
        }
    }
    return verses;
}

// A chapter of the text kept with the tests (the same as in the whole text).
inline QStringList ExcerptChapter(int book, int chapter) { return ChapterOf(ExcerptText(), book, chapter); }

// A chapter of the whole shared text.
inline QStringList SharedChapter(int book, int chapter) { return ChapterOf(SharedText(), book, chapter); }

}  // namespace oramiq::testing

// The tests that need the whole text skip without it, saying where it was
// looked for.
#define REQUIRE_SHARED_TEXT()                                                                  \
    do {                                                                                       \
        if (!std::filesystem::exists(oramiq::testing::SharedText()))                           \
            QSKIP(qPrintable("the whole text is not there: no " +                              \
                             QString::fromStdString(oramiq::testing::SharedText().string()))); \
    } while (false)
