// The bookmarks: passages the user keeps, each with an optional label and
// note.  Their kept file holds one bookmark a line, the canonical reference
// first and the label and note after it, separated by tabs, so that a
// citation reader (F2, oramiq-cli refs) finds every reference in it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kept_file.h"

namespace oramiq {

struct Bookmark {
    std::string Reference;  // canonical, in the texts' encoding
    std::string Label;      // UTF-8, may be empty
    std::string Note;       // UTF-8, may be empty
};

class BookmarkList {
public:
    const std::vector<Bookmark>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

    // Keeps a bookmark at the end; a reference already kept keeps its place
    // and takes the new label and note where they are given.  Its position.
    std::size_t Add(Bookmark bookmark);
    // The bookmark of that reference; none when there is none.
    std::optional<std::size_t> Find(std::string_view reference) const;
    bool Remove(std::string_view reference);
    void RemoveAt(std::size_t position);
    void Relabel(std::size_t position, std::string label);
    void SetNote(std::size_t position, std::string note);
    // Moves a bookmark to another position, the others closing up.
    void Move(std::size_t from, std::size_t to);

    // The kept file's text, and the list read from one.  Lines that could
    // not be read are kept as they were and written back after the list.
    std::string FileText() const;
    struct Read;
    static Read FromLines(const KeptLines& kept);
    // Bookmarks of another list (an import): those not kept yet, at the end.
    std::size_t Merge(const BookmarkList& other);

private:
    std::vector<Bookmark> items_;
    std::vector<std::string> unread_;
};

struct BookmarkList::Read {
    BookmarkList List;
    KeptFileState State;
};

}  // namespace oramiq
