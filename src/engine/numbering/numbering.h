// The numbering systems (versifications) the program knows: how a Bible
// divides its books into chapters and verses, and where a verse of one system
// stands in another.  The data is the SWORD library's (numbering_data.h);
// every mapping goes through SWORD's hub system, KJVA, as SWORD's own does.
//
// Books are identities of the known books (book_names.h); chapters and
// verses count from 1.  A target verse 0 is the heading of a psalm or
// chapter, which the English numbering leaves without a number.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/numbering/numbering_data.h"

namespace oramiq {

// Verses [First, Last] of a chapter of a book; Book -1: no verse.
struct VerseSpan {
    int Book = -1;
    int Chapter = 0;
    int First = 0;
    int Last = 0;

    bool operator==(const VerseSpan&) const = default;
};

class NumberingSystem {
public:
    explicit NumberingSystem(const NumberingSystemData& data);

    std::string_view Name() const { return data_->Name; }

    // Verses of the chapter of the book; 0 when the system has no such chapter.
    int VerseCount(int book, int chapter) const;
    // The chapters of the book; 0 when the system lacks it.
    int ChapterCount(int book) const;
    // The books the system holds, in its order.
    const std::vector<int>& Books() const { return books_; }

    // Where a verse of this system stands in the hub, and a verse of the hub
    // in this system.
    VerseSpan ToHub(int book, int chapter, int verse) const;
    VerseSpan FromHub(int book, int chapter, int verse) const;

private:
    struct Row {
        int FromVerse, Count, ToBook, ToChapter, ToVerse, ToLast;
    };
    using Rows = std::unordered_map<std::uint32_t, std::vector<Row>>;  // by book and chapter

    static void ReadRows(std::span<const std::uint16_t> data, Rows& rows);
    static VerseSpan Look(const Rows& rows, int book, int chapter, int verse);

    const NumberingSystemData* data_;
    std::vector<int> books_;
    std::vector<std::vector<std::uint16_t>> verses_;  // [book][chapter - 1]
    Rows toHub_, fromHub_;
};

// Every system, in the order of their names.
std::span<const NumberingSystem> NumberingSystems();

// The system of this name, letter case aside; nullptr when none.
const NumberingSystem* FindNumberingSystem(std::string_view name);

// The numbering the Bibles of a language follow, and so the citations
// written in it: Russian ones that of the Synodal text (the Greek numbering
// of the psalms), English ones that of the KJV (the Hebrew numbering), or of
// the KJVA for a book the KJV lacks (`book`, an identity of book_names.h;
// -1: none in particular).
enum class CitationLanguage { Russian, English };
const NumberingSystem* NumberingOfLanguage(CitationLanguage language, int book = -1);

// Where verse `verse` of chapter `chapter` of book `book` in `from` stands in
// `to`: one verse, or a range when it holds several of `to`'s verses.  The
// same verse when both are one system; Book -1 when `to` has no counterpart.
VerseSpan MapVerse(const NumberingSystem& from, int book, int chapter, int verse, const NumberingSystem& to);

}  // namespace oramiq
