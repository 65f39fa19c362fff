/*
 * Keeps book names and abbreviations by number, fills them from the header lines that open a file,
 * and picks the short form to write for a book. Entries and presence flags sit at index n - 1,
 * while a separate ascending list of numbers gives the reading order. Set keeps all three in step.
 */
#include "texts/book_table.h"

#include <algorithm>

#include "texts/header_line.h"
#include "texts/line_reader.h"
#include "texts/version_header.h"
#include "texts/windows1251.h"

namespace oramiq {

const BookEntry& BookTable::Entry(int n) const {
    // Static, so the returned reference outlives the call.
    static const BookEntry kNone;
    return Has(n) ? entries_[static_cast<size_t>(n - 1)] : kNone;
}

int BookTable::BookAtPosition(int pos) const {
    // 0 can stand for no book because Set refuses numbers below 1.
    if (pos < 0 || pos >= static_cast<int>(order_.size())) return 0;
    return order_[static_cast<size_t>(pos)];
}

int BookTable::PositionOfBook(int n) const {
    if (!Has(n)) return -1;
    const auto it = std::lower_bound(order_.begin(), order_.end(), n);
    return static_cast<int>(it - order_.begin());
}

void BookTable::Clear() {
    entries_.fill(BookEntry{});
    present_.fill(false);
    order_.clear();
}

void BookTable::Set(int n, std::string name, std::string abbrev) {
    if (n < 1 || n > kSlots) return;
    auto& slot = entries_[static_cast<size_t>(n - 1)];
    slot.Name = std::move(name);
    slot.Abbrev = std::move(abbrev);
    // A repeated number overwrites the texts but must not enter order_ twice; inserting at the
    // lower bound keeps order_ sorted for the binary search in PositionOfBook.
    if (!present_[static_cast<size_t>(n - 1)]) {
        present_[static_cast<size_t>(n - 1)] = true;
        order_.insert(std::lower_bound(order_.begin(), order_.end(), n), n);
    }
}

bool AddBookLine(BookTable& table, std::string_view headerLine) {
    auto parts = SplitHeaderLine(headerLine);
    // IsAllDigits accepts empty text, hence the separate check.
    if (!parts || parts->Key.empty() || !IsAllDigits(parts->Key)) return false;
    // Leading zeros are allowed; anything beyond three significant digits is
    // outside the table anyway.
    std::string_view key = parts->Key;
    while (key.size() > 1 && key.front() == '0') key.remove_prefix(1);
    // Also keeps the sum below from overflowing: "0045" becomes 45, while "1000" is refused. A
    // number such as 0 passes, is ignored by Set, and still returns true.
    if (key.size() > 3) return false;
    int n = 0;
    for (char c : key) n = n * 10 + (c - '0');
    table.Set(n, std::move(parts->Value1), std::move(parts->Value2));
    return true;
}

void LoadBookTable(BookTable& table, const std::filesystem::path& file) {
    table.Clear();
    LineReader reader(file, LineReader::kHeaderBlockSize, LineReader::kMaxHeaderLineLength);
    std::string_view line;
    while (reader.Next(line) && IsHeaderLine(line)) AddBookLine(table, line);
}

namespace {

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

std::string BookAbbrev(const BookTable& table, int n) {
    if (!table.Has(n)) return W1251("[книга ") + std::to_string(n) + "]";
    const BookEntry& entry = table.Entry(n);
    // An abbreviation the header gives to two books ("Иуд": Иудифь and Иуда)
    // would read back as either: such books are written by their names.
    const std::string own = WithoutBlanks(entry.Abbrev);
    if (own.empty() || WithoutBlanks(entry.Name).empty()) return entry.Abbrev;
    for (int m : table.Books())
        if (m != n && WithoutBlanks(table.Entry(m).Abbrev) == own) {
            // A name shared with another book would be just as ambiguous, so the abbreviation
            // stays.
            for (int k : table.Books())
                if (k != n && table.Entry(k).Name == entry.Name) return entry.Abbrev;
            return entry.Name;
        }
    return entry.Abbrev;
}

bool IsAllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace oramiq
