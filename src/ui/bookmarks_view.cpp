/*
 * Keeps one bookmark list in step with its file, its menu and its window. Loading and saving both
 * record the text in lastText_, so a watcher signal for the program's own writing can be told from
 * an outside change. The edits by position pass through Fresh, which takes in outside changes
 * first, and then Save, which writes the whole list and emits Changed. The dialog holds no
 * bookmarks of its own: it refills from the view on Changed and calls the view's methods for its
 * buttons.
 */
#include "ui/bookmarks_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "ui/components/app_title.h"
#include "ui/guarded_action.h"
#include "ui/kept_file_text.h"
#include "ui/qt_text.h"

namespace oramiq {
namespace {

QString FromUtf8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

QString FileFilter() { return QCoreApplication::translate("BookmarksView", "Закладки (*.txt);;Все файлы (*)"); }

// Goes through UTF-16, so that a name with Cyrillic letters does not depend on the system's narrow
// encoding.
std::filesystem::path PathFromQt(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace

QString BookmarkCaption(const Bookmark& bookmark) {
    const QString reference = ToQt(bookmark.Reference);
    if (bookmark.Label.empty()) return reference;
    return FromUtf8(bookmark.Label) + " — " + reference;
}

// The list stays empty until Load is called; nothing is read here. The window owns this object as
// its QObject parent, while onShow is held by reference and must outlive it.
BookmarksView::BookmarksView(QWidget& window, const OnShow& onShow, std::filesystem::path file,
                             std::function<void(const std::string& reference)> open)
    : QObject(&window), window_(window), onShow_(onShow), file_(std::move(file)), open_(std::move(open)) {
    add_ = new QAction(QCoreApplication::translate("BookmarksView", "Добавить закладку"), this);
    add_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    add_->setShortcutContext(Qt::WindowShortcut);
    // The window itself carries the action, so the shortcut works before the menu has ever been
    // filled.
    window_.addAction(add_);
    connect(add_, &QAction::triggered, this, [this] { RunGuarded(&window_, [this] { KeepShown(); }); });
    menu_ = new QMenu(QCoreApplication::translate("BookmarksView", "Закладки"), &window_);
    // A menu hides the tooltips of its actions by default, and the bookmarks' notes are shown as
    // tooltips.
    menu_->setToolTipsVisible(true);
    // Filled anew at each opening, so the menu need not follow Changed.
    connect(menu_, &QMenu::aboutToShow, this, &BookmarksView::FillMenu);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &BookmarksView::FileChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &BookmarksView::FileChanged);
}

// Called again after each load, save and signal, because the watcher drops a file that was removed
// or renamed away. The contains() checks keep a path from being added twice, and a bare file name,
// with no parent path, is watched through ".".
void BookmarksView::Watch() {
    // The file is replaced by renaming: its folder is watched for the new one.
    const QString folder = PathToQt(file_.parent_path().empty() ? "." : file_.parent_path());
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
    const QString file = PathToQt(file_);
    if (std::filesystem::exists(file_) && !watcher_.files().contains(file)) watcher_.addPath(file);
}

// Replaces the list with what the file holds. The new state is compared with the old before state_
// is overwritten: going from 2 bad lines to 3 is told, reading the same 2 again is not.
void BookmarksView::Load() {
    const KeptLines kept = ReadKeptLines(file_, "bookmarks");
    BookmarkList::Read read = BookmarkList::FromLines(kept);
    list_ = std::move(read.List);
    const bool newProblem = read.State.What != state_.What || read.State.BadLines != state_.BadLines;
    state_ = read.State;
    // The list's own form of the text, not the file's bytes; FileChanged makes its comparison in
    // the same form.
    lastText_ = list_.FileText();
    Watch();
    // Sent before any message, so the open windows already show the new list while the message box
    // waits for an answer.
    emit Changed();
    if (newProblem) {
        const QString problem = KeptFileProblemText(KeptFileKind::Bookmarks, state_, file_);
        if (!problem.isEmpty()) ShowMessage(&window_, problem);
    }
}

// Serves the watcher's signals, and is also called directly before an edit, since a signal may
// still be waiting in the event loop. Watching is renewed first so that the early returns do not
// lose a replaced file.
void BookmarksView::FileChanged() {
    Watch();
    const KeptLines kept = ReadKeptLines(file_, "bookmarks");
    if (kept.State.What == KeptFileState::Problem::Unreadable) return;       // mid-way; read at the next change
    if (BookmarkList::FromLines(kept).List.FileText() == lastText_) return;  // our own writing
    Load();
}

// Writes nothing while the state is write-protected. False means that the user has already been
// shown why, so callers add no message of their own.
bool BookmarksView::Save() {
    if (state_.WriteProtected()) {
        ShowMessage(&window_, KeptFileProblemText(KeptFileKind::Bookmarks, state_, file_));
        return false;
    }
    const std::string text = list_.FileText();
    const int error = WriteKeptFile(file_, text);
    if (error != 0) {
        ShowError(&window_, KeptFileWriteText(KeptFileKind::Bookmarks, error, file_));
        return false;
    }
    // Set before control returns to the event loop, where the watcher's signal for this very write
    // arrives and must find the text equal.
    lastText_ = text;
    Watch();
    emit Changed();
    return true;
}

// Also returns false when the writing fails; the confirming note is sent only once the file is
// written.
bool BookmarksView::KeepShown(const QString& label, const QString& note) {
    const ShownPlace& now = onShow_.Now();
    if (!now.IsPassage()) {
        emit Note(QCoreApplication::translate("BookmarksView", "Закладку можно сделать только на место Писания."));
        return false;
    }
    // The file is read first: a change made outside is not written over.
    FileChanged();
    list_.Add({now.Reference, ToUtf8(label), ToUtf8(note)});
    if (!Save()) return false;
    emit Note(QCoreApplication::translate("BookmarksView", "Закладка: %1").arg(ToQt(now.Reference)));
    return true;
}

void BookmarksView::KeepShownAsking() {
    if (!onShow_.Now().IsPassage()) {
        // Called only for its note, so that the user is not asked for texts that could not be
        // kept.
        KeepShown();
        return;
    }
    bool ok = false;
    const QString label = QInputDialog::getText(
        &window_, QCoreApplication::translate("BookmarksView", "Закладка"),
        QCoreApplication::translate("BookmarksView", "Метка (можно оставить пустой):"), QLineEdit::Normal, {}, &ok);
    // An empty answer is allowed, so only ok tells it from a cancelled question. Cancelling either
    // question keeps nothing.
    if (!ok) return;
    const QString note = QInputDialog::getText(
        &window_, QCoreApplication::translate("BookmarksView", "Закладка"),
        QCoreApplication::translate("BookmarksView", "Заметка (можно оставить пустой):"), QLineEdit::Normal, {}, &ok);
    if (!ok) return;
    KeepShown(label, note);
}

// A position past the end is ignored: a menu entry holds the position from the time the menu was
// filled.
void BookmarksView::Open(std::size_t position) {
    if (position < list_.Items().size()) open_(list_.Items()[position].Reference);
}

// Turns a position in the list as the caller saw it into one in the list as it is now. A bookmark
// at 3 comes back as 2 if another program has deleted one above it. With no value the callers
// neither change nor write anything.
std::optional<std::size_t> BookmarksView::Fresh(std::size_t position) {
    if (position >= list_.Items().size()) return std::nullopt;
    // A copy, because FileChanged may replace the whole list.
    const std::string reference = list_.Items()[position].Reference;
    // A change made outside and not yet heard of is read first, so that
    // writing the list does not undo it; the bookmark is found again by its
    // reference.
    FileChanged();
    return list_.Find(reference);
}

void BookmarksView::Remove(std::size_t position) {
    if (const std::optional<std::size_t> at = Fresh(position)) {
        list_.RemoveAt(*at);
        Save();
    }
}

void BookmarksView::Relabel(std::size_t position, const QString& label) {
    if (const std::optional<std::size_t> at = Fresh(position)) {
        list_.Relabel(*at, ToUtf8(label));
        Save();
    }
}

void BookmarksView::SetNote(std::size_t position, const QString& note) {
    if (const std::optional<std::size_t> at = Fresh(position)) {
        list_.SetNote(*at, ToUtf8(note));
        Save();
    }
}

void BookmarksView::Move(std::size_t from, std::size_t to) {
    if (const std::optional<std::size_t> at = Fresh(from)) {
        // The target is held within the list, which the fresh reading may have shortened: 5
        // becomes 3 in a list of four. A bookmark was just found, so the list is not empty and
        // size() - 1 does not wrap round.
        list_.Move(*at, std::min(to, list_.Items().size() - 1));
        Save();
    }
}

// A damaged file still gives the lines that could be read, and the bad ones are counted in the
// message. Its state is kept out of state_, so damage there does not write-protect the program's
// own file.
bool BookmarksView::ImportFrom(const std::filesystem::path& file) {
    const KeptLines kept = ReadKeptLines(file, "bookmarks");
    const BookmarkList::Read read = BookmarkList::FromLines(kept);
    if (read.State.What == KeptFileState::Problem::Unreadable) {
        ShowError(&window_, KeptFileProblemText(KeptFileKind::Bookmarks, read.State, file));
        return false;
    }
    const std::size_t added = list_.Merge(read.List);
    // With nothing new the file is left alone, and the message tells of 0 added.
    if (added > 0 && !Save()) return false;
    QString said = QCoreApplication::translate("BookmarksView", "Добавлено закладок: %1.").arg(added);
    if (read.State.What == KeptFileState::Problem::Damaged)
        said += " " + QCoreApplication::translate("BookmarksView", "Строк, которые не удалось прочитать: %1.")
                          .arg(read.State.BadLines);
    ShowMessage(&window_, said);
    return true;
}

bool BookmarksView::ExportTo(const std::filesystem::path& file) {
    const int error = WriteKeptFile(file, list_.FileText());
    if (error != 0) ShowError(&window_, KeptFileWriteText(KeptFileKind::Bookmarks, error, file));
    return error == 0;
}

void BookmarksView::AddTo(QMenu* menu) {
    menu->addSeparator();
    // The menu stays the window's child; addMenu does not take ownership.
    menu->addMenu(menu_);
}

void BookmarksView::FillMenu() {
    // Deletes the entries the menu owns, and their connections with them. add_ belongs to this
    // object, so it survives and is put back.
    menu_->clear();
    menu_->addAction(add_);
    QWidget* const w = &window_;
    connect(menu_->addAction(QCoreApplication::translate("BookmarksView", "Добавить закладку с меткой…")),
            &QAction::triggered, this, [this, w] { RunGuarded(w, [this] { KeepShownAsking(); }); });
    connect(menu_->addAction(QCoreApplication::translate("BookmarksView", "Все закладки…")), &QAction::triggered, this,
            [this, w] { RunGuarded(w, [this] { ShowManager(); }); });
    connect(menu_->addAction(QCoreApplication::translate("BookmarksView", "Импорт закладок…")), &QAction::triggered,
            this, [this, w] {
                const QString chosen = QFileDialog::getOpenFileName(
                    w, QCoreApplication::translate("BookmarksView", "Импорт закладок"), {}, FileFilter());
                if (!chosen.isEmpty()) RunGuarded(w, [&] { ImportFrom(PathFromQt(chosen)); });
            });
    connect(menu_->addAction(QCoreApplication::translate("BookmarksView", "Экспорт закладок…")), &QAction::triggered,
            this, [this, w] {
                const QString chosen = QFileDialog::getSaveFileName(
                    w, QCoreApplication::translate("BookmarksView", "Экспорт закладок"), {}, FileFilter());
                if (!chosen.isEmpty()) RunGuarded(w, [&] { ExportTo(PathFromQt(chosen)); });
            });
    const std::vector<Bookmark>& items = list_.Items();
    if (!items.empty()) menu_->addSeparator();
    // With 34 bookmarks, 30 are listed and the last entry tells of 4 more; with 30 or fewer that
    // entry is absent.
    const std::size_t shown = std::min(items.size(), static_cast<std::size_t>(kMenuBookmarks));
    for (std::size_t i = 0; i < shown; ++i) {
        // A single & would mark a shortcut letter; doubled, it is shown as itself.
        QAction* item = menu_->addAction(BookmarkCaption(items[i]).replace('&', "&&"));
        if (!items[i].Note.empty()) item->setToolTip(FromUtf8(items[i].Note));
        connect(item, &QAction::triggered, this, [this, w, i] { RunGuarded(w, [this, i] { Open(i); }); });
    }
    if (items.size() > shown)
        connect(menu_->addAction(
                    QCoreApplication::translate("BookmarksView", "Ещё закладок: %1…").arg(items.size() - shown)),
                &QAction::triggered, this, [this, w] { RunGuarded(w, [this] { ShowManager(); }); });
}

// Not modal, and each call makes a new window; several open at once stay alike through Changed.
void BookmarksView::ShowManager() {
    auto* dialog = new BookmarksDialog(*this, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// ---- The bookmarks' window ----

BookmarksDialog::BookmarksDialog(BookmarksView& view, QWidget* parent) : QDialog(parent), view_(view) {
    setWindowTitle(QCoreApplication::translate("BookmarksView", "Закладки"));
    list_ = new QListWidget(this);
    list_->setUniformItemSizes(true);
    list_->setAccessibleName(QCoreApplication::translate("BookmarksView", "Закладки"));
    auto* buttons = new QVBoxLayout;
    // The action is captured by value because the connection outlives this constructor. The
    // captions are marked with QT_TRANSLATE_NOOP at the calls, as translate() here sees only a
    // variable.
    const auto button = [&](const char* text, auto action) {
        auto* b = new QPushButton(QCoreApplication::translate("BookmarksView", text), this);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, action] { RunGuarded(this, [&] { action(); }); });
    };
    button(QT_TRANSLATE_NOOP("BookmarksView", "Открыть"), [this] {
        if (const auto i = Chosen()) view_.Open(*i);
    });
    button(QT_TRANSLATE_NOOP("BookmarksView", "Метка…"), [this] {
        const auto i = Chosen();
        if (!i) return;
        bool ok = false;
        const QString label =
            QInputDialog::getText(this, QCoreApplication::translate("BookmarksView", "Закладка"),
                                  QCoreApplication::translate("BookmarksView", "Метка (можно оставить пустой):"),
                                  QLineEdit::Normal, FromUtf8(view_.Bookmarks().Items()[*i].Label), &ok);
        if (ok) view_.Relabel(*i, label);
    });
    button(QT_TRANSLATE_NOOP("BookmarksView", "Заметка…"), [this] {
        const auto i = Chosen();
        if (!i) return;
        bool ok = false;
        const QString note =
            QInputDialog::getText(this, QCoreApplication::translate("BookmarksView", "Закладка"),
                                  QCoreApplication::translate("BookmarksView", "Заметка (можно оставить пустой):"),
                                  QLineEdit::Normal, FromUtf8(view_.Bookmarks().Items()[*i].Note), &ok);
        if (ok) view_.SetNote(*i, note);
    });
    button(QT_TRANSLATE_NOOP("BookmarksView", "Выше"), [this] {
        const auto i = Chosen();
        if (!i || *i == 0) return;
        view_.Move(*i, *i - 1);
        // Move has refilled the list by now, with the row number unchanged; the selection must go
        // after the bookmark, so that pressing again moves the same one.
        list_->setCurrentRow(static_cast<int>(*i) - 1);
    });
    button(QT_TRANSLATE_NOOP("BookmarksView", "Ниже"), [this] {
        const auto i = Chosen();
        if (!i || *i + 1 >= view_.Bookmarks().Items().size()) return;
        view_.Move(*i, *i + 1);
        list_->setCurrentRow(static_cast<int>(*i) + 1);
    });
    button(QT_TRANSLATE_NOOP("BookmarksView", "Удалить"), [this] {
        if (const auto i = Chosen()) view_.Remove(*i);
    });
    buttons->addStretch();
    button(QT_TRANSLATE_NOOP("BookmarksView", "Закрыть"), [this] { close(); });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::itemActivated, this, [this] {
        if (const auto i = Chosen()) RunGuarded(this, [&] { view_.Open(*i); });
    });
    // Remove, Relabel and the others thus need no refill of their own in the button handlers.
    connect(&view_, &BookmarksView::Changed, this, &BookmarksDialog::Refill);
    Refill();
    resize(420, 320);
}

// Keeps the selected row by number, not by bookmark.
void BookmarksDialog::Refill() {
    // Read before clear(), which resets it to -1.
    const int row = list_->currentRow();
    list_->clear();
    for (const Bookmark& b : view_.Bookmarks().Items()) {
        QString caption = BookmarkCaption(b);
        if (!b.Note.empty()) caption += " (" + FromUtf8(b.Note) + ")";
        list_->addItem(caption);
    }
    // The first filling turns -1 into 0; after the last of five is removed, row 4 becomes 3. An
    // empty list must be skipped, since clamp needs an upper bound not below the lower.
    if (list_->count() > 0) list_->setCurrentRow(std::clamp(row, 0, list_->count() - 1));
}

// Rows and list positions are the same numbers, as Refill adds the bookmarks in order.
std::optional<std::size_t> BookmarksDialog::Chosen() const {
    const int row = list_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= view_.Bookmarks().Items().size()) return std::nullopt;
    return static_cast<std::size_t>(row);
}

}  // namespace oramiq
