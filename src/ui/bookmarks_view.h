// The bookmarks in the window: Ctrl+D and the menu "Закладки" (kept at the
// end of the version menu) keep the passage on show, open a bookmark, and
// lead to the window that renames, notes, reorders and removes them; import
// and export of the bookmarks file.  Every change is written at once; a
// change another program makes to the file (oramiq-cli, an editor) is read
// as soon as the file changes.
#pragma once

#include <QDialog>
#include <QFileSystemWatcher>
#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/bookmarks.h"
#include "app/on_show.h"

class QAction;
class QListWidget;
class QMenu;
class QWidget;

namespace oramiq {

class BookmarksView : public QObject {
    Q_OBJECT

public:
    // The bookmarks shown in the menu; the others are in the window.
    static constexpr int kMenuBookmarks = 30;

    // `open` shows a bookmark's reference (as a reference handed over).
    BookmarksView(QWidget& window, const OnShow& onShow, std::filesystem::path file,
                  std::function<void(const std::string& reference)> open);

    const BookmarkList& Bookmarks() const { return list_; }
    QMenu* Menu() const { return menu_; }

    // Reads the file afresh; a problem with it is told once for each change
    // of the file.
    void Load();
    // Ctrl+D: the passage on show kept, with a label and a note (empty
    // ones for none).  False when no passage is on show.
    bool KeepShown(const QString& label = {}, const QString& note = {});
    // The menu entry: asks for a label and a note, then keeps the passage.
    void KeepShownAsking();
    void Open(std::size_t position);
    void Remove(std::size_t position);
    void Relabel(std::size_t position, const QString& label);
    void SetNote(std::size_t position, const QString& note);
    void Move(std::size_t from, std::size_t to);
    // Import: the bookmarks of another file added; export: the list written
    // to another file.  False (with a message shown) when that failed.
    bool ImportFrom(const std::filesystem::path& file);
    bool ExportTo(const std::filesystem::path& file);
    // The bookmarks' window.
    void ShowManager();

    // Adds the menu "Закладки" to the menu.
    void AddTo(QMenu* menu);

signals:
    // The list changed (here or from outside).
    void Changed();
    // A word for the user that needs no answer.
    void Note(const QString& text);

private:
    bool Save();
    // The position of a bookmark once the file has been read afresh.
    std::optional<std::size_t> Fresh(std::size_t position);
    void FillMenu();
    void FileChanged();
    void Watch();

    QWidget& window_;
    const OnShow& onShow_;
    std::filesystem::path file_;
    std::function<void(const std::string&)> open_;
    BookmarkList list_;
    KeptFileState state_;
    std::string lastText_;  // the file's text as last read or written
    QFileSystemWatcher watcher_;
    QAction* add_;
    QMenu* menu_;
};

// The bookmarks' window: the list with its label and note, and the buttons
// that open, rename, note, move and remove the one chosen.
class BookmarksDialog : public QDialog {
    Q_OBJECT

public:
    BookmarksDialog(BookmarksView& view, QWidget* parent);

    QListWidget* List() const { return list_; }
    void Refill();

private:
    std::optional<std::size_t> Chosen() const;

    BookmarksView& view_;
    QListWidget* list_;
};

// A bookmark's caption in the menu and the window: its label and reference,
// or its reference alone.
QString BookmarkCaption(const Bookmark& bookmark);

}  // namespace oramiq
