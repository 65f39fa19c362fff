/*
 * Keeps the user's bookmarks in order and converts them to and from the lines of their kept file.
 * FromLines passes each line to ReadBookmark and holds the refused ones aside in unread_, which
 * FileText writes after the list so that a save does not lose them. References are matched byte
 * for byte, and changes by position do nothing when the position is past the end. Tabs and line
 * ends separate the file's fields, so Add, Relabel and SetNote turn them into blanks.
 */
#include "app/bookmarks.h"

#include <algorithm>
#include <utility>

#include "texts/utf8.h"

namespace oramiq {
namespace {

// A label or a note stays on its line and in its field.
std::string OneField(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" ");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" ") - first + 1);
}

// Splits at the first two tabs: "R\tL\tN" gives reference, label and note, "R\t\tN" an empty
// label, and "R" alone neither. Nothing comes back for a comment, an empty reference, one that
// FromKeptText refuses, or a label or note that is not valid UTF-8.
std::optional<Bookmark> ReadBookmark(std::string_view line) {
    if (line.starts_with('#')) return std::nullopt;
    const std::size_t tab = line.find('\t');
    const std::string_view reference = Trimmed(line.substr(0, tab));
    Bookmark bookmark;
    if (reference.empty() || !FromKeptText(reference, bookmark.Reference)) return std::nullopt;
    if (tab != std::string_view::npos) {
        std::string_view rest = line.substr(tab + 1);
        const std::size_t tab2 = rest.find('\t');
        // Label and note are UTF-8; they need not fit Windows-1251.
        const std::string_view label = rest.substr(0, tab2);
        const std::string_view note = tab2 == std::string_view::npos ? std::string_view() : rest.substr(tab2 + 1);
        if (FirstInvalidUtf8(label) == std::string_view::npos && FirstInvalidUtf8(note) == std::string_view::npos) {
            bookmark.Label = std::string(label);
            // Further tabs belong to the note and become blanks here.
            bookmark.Note = OneField(std::string(note));
        } else {
            return std::nullopt;
        }
    }
    return bookmark;
}

}  // namespace

std::size_t BookmarkList::Add(Bookmark bookmark) {
    bookmark.Label = OneField(std::move(bookmark.Label));
    bookmark.Note = OneField(std::move(bookmark.Note));
    // A reference already kept returns before push_back, so Add makes no duplicate; an empty label
    // or note leaves the old one in place.
    if (const std::optional<std::size_t> kept = Find(bookmark.Reference)) {
        if (!bookmark.Label.empty()) items_[*kept].Label = std::move(bookmark.Label);
        if (!bookmark.Note.empty()) items_[*kept].Note = std::move(bookmark.Note);
        return *kept;
    }
    items_.push_back(std::move(bookmark));
    return items_.size() - 1;
}

std::optional<std::size_t> BookmarkList::Find(std::string_view reference) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Reference == reference) return i;
    return std::nullopt;
}

bool BookmarkList::Remove(std::string_view reference) {
    const std::optional<std::size_t> kept = Find(reference);
    if (!kept) return false;
    RemoveAt(*kept);
    return true;
}

void BookmarkList::RemoveAt(std::size_t position) {
    if (position < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
}

void BookmarkList::Relabel(std::size_t position, std::string label) {
    if (position < items_.size()) items_[position].Label = OneField(std::move(label));
}

void BookmarkList::SetNote(std::size_t position, std::string note) {
    if (position < items_.size()) items_[position].Note = OneField(std::move(note));
}

void BookmarkList::Move(std::size_t from, std::size_t to) {
    if (from >= items_.size() || to >= items_.size() || from == to) return;
    Bookmark moved = std::move(items_[from]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
    // The erase has moved the later items down by one, and the target counts in the shortened
    // list: moving 0 to 2 in A B C D gives B C A D.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

std::string BookmarkList::FileText() const {
    std::string text = KeptFileHeading("bookmarks");
    for (const Bookmark& b : items_) {
        text.append(ToKeptText(b.Reference));
        // A note without a label still needs this first tab, or it would be read back as the
        // label.
        if (!b.Label.empty() || !b.Note.empty()) text.append("\t").append(b.Label);
        if (!b.Note.empty()) text.append("\t").append(b.Note);
        text.append("\n");
    }
    for (const std::string& line : unread_) text.append(line).append("\n");
    return text;
}

BookmarkList::Read BookmarkList::FromLines(const KeptLines& kept) {
    Read read;
    read.State = kept.State;
    std::size_t bad = 0;
    for (const std::string& line : kept.Lines) {
        if (std::optional<Bookmark> b = ReadBookmark(line)) {
            // This goes past Add, so a reference written twice in the file stays twice, and Find
            // gives the first.
            read.List.items_.push_back(std::move(*b));
        } else {
            // A comment a person wrote is kept as it is, as is a line that
            // could not be read.
            read.List.unread_.push_back(line);
            if (!line.starts_with('#')) ++bad;
        }
    }
    // A problem already reported with the lines is not replaced by Damaged.
    if (bad > 0 && read.State.What == KeptFileState::Problem::None) {
        read.State.What = KeptFileState::Problem::Damaged;
        read.State.BadLines = bad;
    }
    return read;
}

std::size_t BookmarkList::Merge(const BookmarkList& other) {
    std::size_t added = 0;
    // Find searches the list as it grows, so a reference repeated in the other list goes in once.
    // A bookmark already kept holds on to its own label and note.
    for (const Bookmark& b : other.items_)
        if (!Find(b.Reference)) {
            items_.push_back(b);
            ++added;
        }
    return added;
}

}  // namespace oramiq
