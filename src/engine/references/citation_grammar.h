// The second step of reading citations: the grammar of a citation.  From a
// book's name found in a text, the chapters and verses that follow it ("3:16",
// "V, 17", "8:1, 10; 10:23", "глава 3, стихи 22-33", "Пс 22 (23):1"); or a
// chapter named in prose before its book ("в 3-й главе Евангелия от
// Иоанна").  What is read is numbers as the text writes them, with the books
// the name may stand for; which book and which passages of the version they
// are is decided afterwards (citation_resolution.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/references/citation_reader.h"
#include "engine/references/citation_text.h"

namespace oramiq::citations {

// A raw item of a citation, before its book is known.
struct Item {
    int C1 = 0, V1 = 0, C2 = 0, V2 = 0;
    bool Verses = false;        // C1:V1-C2:V2; otherwise the whole chapters C1 to C2
    bool ToEnd = false;         // "3:16ff", "3:16 и сл.": to the end of the chapter
    bool VerseOnly = false;     // "Philemon verses 4 and 5": a verse of a book of one chapter
    bool ChapterNamed = false;  // "в 1-й главе": a chapter, also of a book of one chapter
    int OtherC1 = 0;            // the chapter's number in another numbering: "Пс 22 (23):1", "Psalm 9/10"
};

struct Body {
    std::vector<Item> items;
    // The same passages in another numbering, in brackets after them:
    // "Псалмы 34,1.2 [33,1.2]", "Psalm 32 (Greek numbering: Psalm 31)".
    std::vector<Item> otherItems;
    std::size_t end = 0;
    char sep = 0;  // between the first chapter and verse
    bool roman = false;
    bool smallRoman = false;  // "Rom. viii. 28"
};

class Grammar : public Text {
public:
    // A citation read: the books its name may stand for, its numbers, and
    // where it ends in the text.
    struct Citation {
        const CitationReader::Candidates* books = nullptr;
        Body body;
        bool latin = false;    // the book is named in Latin letters
        bool ownName = false;  // by the version's own name or abbreviation
        std::size_t end = 0;
    };

    Grammar(const CitationReader& reader, std::string_view text) : Text(text), r_(reader) {}

    // A chapter or a psalm named in prose before its book, from its chapter
    // or psalm word at [word, wordEnd); `start` receives where it begins.
    bool TryChapterPhrase(std::size_t word, std::size_t wordEnd, std::size_t& start, Citation& citation);
    // A citation whose book's name begins at `start`.
    bool TryCitation(std::size_t start, Citation& citation);

protected:
    const CitationReader& r_;
    std::size_t consumed_ = 0;   // the text before it is read: no citation reaches back into it
    std::size_t nextDigit_ = 0;  // the first digit after the word being read

private:
    // The numbers after a book's name.
    bool ParseBody(std::size_t p, bool latin, Body& body) const;
    bool SkipToNumbers(std::size_t& p, bool& verseNeeded) const;
    void SkipReadingNumber(std::size_t& p, std::size_t& r) const;
    bool VerseOfOneChapterBook(std::size_t r, bool latin, Body& body) const;
    bool ChapterNumber(std::size_t& p, int& chapter, Body& body) const;
    int OtherChapter(std::size_t& p, bool roman) const;
    bool ParseList(std::size_t p, Body& body) const;
    Item AfterChapter(std::size_t& p, int chapter, char& sep, bool blankVerse = false) const;
    void Range(std::size_t& p, Item& item, char sep) const;
    bool ChapterVerseSeparator(std::size_t& p, char sep) const;
    void SkipVerseSuffix(std::size_t& p, Item& item) const;
    bool BlankVerse(std::size_t p, std::size_t& end, int& verse) const;
    bool StartsBook(std::size_t numberStart, std::size_t numberEnd) const;
    bool SkipRepeatedBook(std::size_t& u) const;
    void SkipNumberingNote(std::size_t& q) const;
    void OtherNumbering(Body& body) const;

    // The words around a book's name and a chapter named in prose.
    int OrdinalBefore(std::size_t wordStart) const;
    std::string WordAt(std::size_t p, std::size_t& end) const;
    int OrdinalWords(std::size_t& p) const;
    const CitationReader::Candidates* BookPhrase(std::size_t& p) const;
    bool NumberBefore(std::size_t wordStart, std::size_t& start, int& c1, int& c2) const;

    mutable bool latin_ = false;                           // the citation's book is written in Latin letters
    const CitationReader::Candidates* current_ = nullptr;  // the books of the citation being read
    mutable bool upperName_ = false;                       // its name begins with a capital
    CitationReader::Candidates psalter_;                   // the version's Psalter, for a psalm named in prose
};

}  // namespace oramiq::citations
