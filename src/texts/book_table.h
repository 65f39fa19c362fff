// The books of the version in use: 100 slots addressed by book number, each
// with its full name and abbreviation, loaded from the version file's header.
//
// The book list of the window shows the books the header names, in the order
// of their numbers.  For a header that numbers its books 1 to N (every
// version file the program writes) list position i is book i + 1; a header
// with gaps, repeats or numbers outside 1..100 still shows exactly the books
// it names, and nothing outside the 100 slots is ever read or written.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace oramiq {

struct BookEntry {
    std::string Name;    // as in the book line, untrimmed
    std::string Abbrev;  // as in the book line, untrimmed
};

class BookTable {
public:
    static constexpr int kSlots = 100;

    // The number of distinct books the header named.
    std::uint16_t BookCount() const { return static_cast<std::uint16_t>(order_.size()); }

    // True when book n (1..100) was named by the header.
    bool Has(int n) const { return n >= 1 && n <= kSlots && present_[static_cast<size_t>(n - 1)]; }

    // Entry n; an empty entry for a number outside the table or not named.
    const BookEntry& Entry(int n) const;

    // Book numbers in list order (ascending).
    const std::vector<int>& Books() const { return order_; }

    // Book number at list position pos (0-based); 0 when there is none.
    int BookAtPosition(int pos) const;

    // List position of book n; -1 when the book is not in the list.
    int PositionOfBook(int n) const;

    // Empties the table.
    void Clear();

    // Sets book n (ignored outside 1..100).
    void Set(int n, std::string name, std::string abbrev);

private:
    std::array<BookEntry, kSlots> entries_{};
    std::array<bool, kSlots> present_{};
    std::vector<int> order_;
};

// Replaces the table's content with the books of the file's header.  A book
// line is a header line whose key is all digits; later lines for the same
// number replace earlier ones; numbers outside 1..100 are skipped.  Throws
// IoError; the table then holds the books read before the failure.
void LoadBookTable(BookTable& table, const std::filesystem::path& file);

// Takes a header line into the table when it is a book line (its key all
// digits, the number 1..100); true when it was one.
bool AddBookLine(BookTable& table, std::string_view headerLine);

// The abbreviation of book n as references write it: the book's name where
// another book has the same abbreviation; for a book the header did not
// name, a placeholder that names the number.
std::string BookAbbrev(const BookTable& table, int n);

// True when every character is a decimal digit; true for the empty text.
bool IsAllDigits(std::string_view text);

}  // namespace oramiq
