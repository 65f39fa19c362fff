// Finding Bible citations in any text, as sermons, commentaries, articles and
// study Bibles write them, and taking each as passages of the version in use:
//
//   Ин. 3:16   1 Кор. 13:4-7   Мф. V, 17   Rev. 22:21   Song of Songs 2:1
//   от Матфея 5:3   Послание к Римлянам 8   I Кор.   II Tim 3:16
//   Мф 5:3–12   Ин 3,16   Числ 21. 1-3   Быт 1:1–2:3   Втор 2. 26 - 3. 17
//   Ин 13–17   1Кор. 8:1, 10; 10:23   Иуд 3   (Рим. 8:28)   ср. Ин 3, ст. 16
//   глава 3, стихи 22-33   Psalm 23, verse 4   Пс 22 (23):1
//   Евангелие от Луки (глава 6, стихи 20 — 26)   (Исх., XX, 12)   Деян. 2, 1–3, 8
//   Рим. 3, 23 и 6, 23   4 и 5 главами книги Исход   Псалмы 34,1.2 [33,1.2]
//
// Books are recognised by the version's own names and abbreviations and by
// every name the program knows for the book (engine/references/book_names.h).  A
// citation is taken only as far as the version has it: a first verse or a
// chapter the version lacks drops the passage; a range that runs past the end
// of a chapter or a book is shortened to it.  Where a name fits two books
// (Иуд: Judith and Jude) the one that has the passage is taken; for a single
// number the book of one chapter (the number is then its verse); otherwise
// the book of the Hebrew and Greek canon.  Of two numbers given for one
// chapter ("Пс 22 (23):1") the one in the version's numbering is taken,
// when the reader knows it (chapter_of_two.h); otherwise the first.  A
// book named in letters other than the version's own names (an English name
// in a version named in Cyrillic, a Russian one in a version named in Latin
// letters) is read in that language's numbering (KJV, Synodal) and carried
// into the version's, when the version's numbering is known: "Ps 23" in the
// Synodal text is its Пс 22.
//
// The text is Windows-1251.  Reading takes time in proportion to the text,
// and stops at a limit of text and of passages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/numbering/numbering.h"
#include "engine/references/reference.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"

namespace oramiq {

struct CitationLimits {
    std::size_t MaxTextBytes = std::size_t{4} << 20;  // the rest of a longer text is not read
    std::size_t MaxPassages = 2000;
};

namespace citations {
class Grammar;
class Resolution;
}  // namespace citations

class CitationReader {
public:
    // The reader keeps references to both; they must outlive it.
    // `numbering` is the version's (nullptr: not known).
    CitationReader(const BookTable& books, const VersionContents& contents, const NumberingSystem* numbering = nullptr);

    // The passages of every citation in the text, in the order of the text.
    std::vector<CitedPassage> Read(std::string_view text, const CitationLimits& limits = {}) const;

    // The books a book name may stand for, best first (for tests and tools):
    // its own key, BookNameKey of the name.
    std::vector<int> BooksNamed(std::string_view name) const;

    const BookTable& Books() const { return books_; }
    const VersionContents& Contents() const { return contents_; }
    const NumberingSystem* Numbering() const { return numbering_; }

private:
    struct Candidates {
        std::uint8_t Rank = 255;
        std::vector<std::uint8_t> Books;
    };
    void AddKey(const std::string& key, int book, std::uint8_t rank);
    const Candidates* Find(std::string_view key) const;
    // True when a book number before this key names a book ("КОР": "1КОР").
    bool NumberedName(std::string_view key) const { return numberedNames_.find(key) != numberedNames_.end(); }

    friend class CitationScan;
    friend class citations::Grammar;
    friend class citations::Resolution;
    const BookTable& books_;
    const VersionContents& contents_;
    const NumberingSystem* numbering_;
    std::vector<int> identity_;  // by book number
    bool latinNames_ = true;     // the version's books are named in Latin letters
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Candidates, KeyHash, std::equal_to<>> keys_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> numberedNames_;
};

}  // namespace oramiq
