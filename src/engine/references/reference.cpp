/*
 * Takes a typed reference apart and writes references back as text. For reading, ParseReference
 * strips the spaces, cuts the text into book, chapter and verse strings, looks the book up and
 * converts the numbers; IsWholeReference judges separately whether the text has the full form, so
 * parts are extracted even from a text that fails it. For writing, the public functions share
 * AppendVerses and AppendVerseRange, which keep the punctuation the same for single passages and
 * lists.
 */
#include "engine/references/reference.h"

#include "engine/references/find_book.h"
#include "texts/integer_text.h"

namespace oramiq {
namespace {

// Only the first mark counts, and the digits must follow it directly. In "Jn3:16-18" the dash
// gives "18"; no mark, or a mark without digits after it, gives an empty string.
std::string DigitsAfterFirst(std::string_view text, auto isMark) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isMark(text[i])) continue;
        size_t end = i + 1;
        while (end < text.size() && IsReferenceDigit(text[end])) ++end;
        return std::string(text.substr(i + 1, end - i - 1));
    }
    return {};
}

}  // namespace

// Removes the space character only; tabs and no-break spaces stay in the text.
std::string StripSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// One leading digit from 1 to 9 belongs to the name, so "1Cor13:4" gives "1Cor". The next digit
// ends the book part.
std::string ExtractBookPart(std::string_view text) {
    std::string out;
    size_t i = 0;
    if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
        out += text[0];
        i = 1;
    }
    while (i < text.size() && !IsReferenceDigit(text[i])) out += text[i++];
    return out;
}

// The search starts at the second character so that the number of a book is not taken for the
// chapter: "1Cor13:4" gives "13". A text without later digits gives an empty string.
std::string ExtractChapter(std::string_view text) {
    if (text.size() < 2) return {};
    size_t i = 1;
    while (i < text.size() && !IsReferenceDigit(text[i])) ++i;
    size_t end = i;
    while (end < text.size() && IsReferenceDigit(text[end])) ++end;
    return std::string(text.substr(i, end - i));
}

std::string ExtractVerseFrom(std::string_view text) {
    return DigitsAfterFirst(text, [](char c) { return IsVerseSeparator(c); });
}

std::string ExtractVerseTo(std::string_view text) {
    return DigitsAfterFirst(text, [](char c) { return IsRangeDash(c); });
}

// Walks the text once in the order book, chapter, verse, last verse. A book alone is whole, and so
// is "Jn3-5"; "Jn3:" fails for want of digits after the separator, and "Jn3:16x" because something
// is left over.
bool IsWholeReference(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] >= '1' && s[i] <= '9') ++i;
    while (i < s.size() && !IsReferenceDigit(s[i])) ++i;
    if (i == s.size()) return true;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && IsReferenceDigit(s[i])) ++i;
        return i > start;
    };
    // The result can be ignored: the loop above stopped on a digit, so at least one is read.
    digits();
    if (i < s.size() && IsVerseSeparator(s[i])) {
        ++i;
        if (!digits()) return false;
    }
    if (i < s.size() && IsRangeDash(s[i])) {
        ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

ReferenceParts SplitReference(std::string_view reference) {
    ReferenceParts parts;
    const std::string s = StripSpaces(reference);
    if (s.empty()) return parts;
    parts.BookText = ExtractBookPart(s);
    parts.ChapterText = ExtractChapter(s);
    parts.VerseFromText = ExtractVerseFrom(s);
    parts.VerseToText = ExtractVerseTo(s);
    return parts;
}

TypedReference ParseReference(std::string_view text, const BookTable& books) {
    TypedReference typed;
    const std::string s = StripSpaces(text);
    typed.Blank = s.empty();
    // Any digit counts, including the leading number of a book such as "1Cor".
    for (char c : s) typed.Numbered = typed.Numbered || IsReferenceDigit(c);
    typed.Whole = IsWholeReference(s);
    typed.Parts = SplitReference(s);
    const ReferenceParts& parts = typed.Parts;
    typed.Book = FindBook(books, parts.BookText);
    typed.Chapter = ParseDigits(parts.ChapterText);
    typed.Verse1 = ParseDigits(parts.VerseFromText);
    // A single verse is its own last verse, so "Jn3:16" gives Verse1 and Verse2 the same value.
    const std::string& lastVerse = parts.VerseToText.empty() ? parts.VerseFromText : parts.VerseToText;
    typed.Verse2 = ParseDigits(lastVerse);
    // Compares the texts, not the numbers: "16-16" has no separate last verse, while "5-05" has
    // one.
    typed.WithLastVerse = lastVerse != parts.VerseFromText;
    return typed;
}

namespace {

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// "v1", and "-v2" with `withLastVerse`.
void AppendVerseRange(std::string& out, int verse1, int verse2, bool withLastVerse) {
    AppendNumber(out, verse1);
    if (!withLastVerse) return;
    out += '-';
    AppendNumber(out, verse2);
}

// "k:v1", "k:v1-v2" when v2 differs, "k:v1-l:v2" across chapters.
void AppendVerses(std::string& out, int chapter, int verse1, int lastChapter, int verse2) {
    AppendNumber(out, chapter);
    out += ':';
    // Within one chapter the chapter is written once, as "3:16-18"; across chapters it is
    // repeated, as "3:16-4:2".
    if (lastChapter == chapter) {
        AppendVerseRange(out, verse1, verse2, verse2 != verse1);
        return;
    }
    AppendNumber(out, verse1);
    out += '-';
    AppendNumber(out, lastChapter);
    out += ':';
    AppendNumber(out, verse2);
}

void AppendVerses(std::string& out, const CitedPassage& p) {
    AppendVerses(out, p.Chapter, p.Verse1, p.LastChapter, p.Verse2);
}

// The full name is used only when asked for, when the table has the book and when the name is more
// than spaces; otherwise the abbreviation stands in.
std::string BookWritten(const BookTable& books, int book, BookWord word) {
    const std::string& name = books.Entry(book).Name;
    if (word == BookWord::Name && books.Has(book) && name.find_first_not_of(' ') != std::string::npos) return name;
    return BookAbbrev(books, book);
}

}  // namespace

// The caller decides on the last verse, so equal verses can still be written as "3:16-16";
// CanonicalReference leaves out the repeat.
std::string FormatReference(std::string_view book, int chapter, int verse1, int verse2, bool withLastVerse) {
    std::string out(book);
    out += ' ';
    AppendNumber(out, chapter);
    out += ':';
    AppendVerseRange(out, verse1, verse2, withLastVerse);
    return out;
}

std::string CanonicalReference(std::string_view abbrev, int chapter, int verse1, int verse2) {
    return FormatReference(abbrev, chapter, verse1, verse2, verse2 != verse1);
}

std::string CanonicalVerses(int chapter, int verse1, int lastChapter, int verse2) {
    std::string out;
    AppendVerses(out, chapter, verse1, lastChapter, verse2);
    return out;
}

std::string ChapterReference(const BookTable& books, int book, int chapter) {
    std::string out = BookAbbrev(books, book);
    out += ' ';
    AppendNumber(out, chapter);
    return out;
}

std::string PassageReference(const BookTable& books, const CitedPassage& passage, BookWord word) {
    std::string out = BookWritten(books, passage.Book, word);
    out += ' ';
    AppendVerses(out, passage);
    return out;
}

// Passages are written in the order given, without sorting or merging. For one book, 3:16, 3:18-20
// and 4:1 come out as "3:16,18-20; 4:1" after a single book name. Only the passage just before is
// compared, so a book that returns after another is named again.
std::string PassageListReference(const BookTable& books, std::span<const CitedPassage> passages, BookWord word) {
    std::string out;
    const CitedPassage* previous = nullptr;
    for (const CitedPassage& p : passages) {
        if (previous != nullptr && previous->Book == p.Book) {
            // A comma drops the chapter number, which is clear only if both passages lie within
            // the same single chapter. After a passage that crosses chapters the number is written
            // again.
            if (!previous->CrossesChapters() && !p.CrossesChapters() && previous->Chapter == p.Chapter) {
                out += ',';
                AppendVerseRange(out, p.Verse1, p.Verse2, p.Verse2 != p.Verse1);
            } else {
                out += "; ";
                AppendVerses(out, p);
            }
        } else {
            if (previous != nullptr) out += "; ";
            out += PassageReference(books, p, word);
        }
        // Points into the caller's span, not at a copy, so it stays valid for the next turn of the
        // loop.
        previous = &p;
    }
    return out;
}

}  // namespace oramiq
