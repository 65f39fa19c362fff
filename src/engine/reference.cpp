/*
 * Takes a typed reference apart by plain character scans, without checking that the book or the
 * numbers exist. SplitReference strips the spaces and hands the same text to four extractors, each
 * of which scans it from the start on its own. A part that is not found comes back empty.
 * CanonicalReference goes the other way, from numbers to text.
 */
#include "engine/reference.h"

namespace oramiq {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string DigitsAfterFirst(std::string_view text, auto isMark) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Compared as unsigned, since the dash bytes 0x96 and 0x97 are negative where char is
        // signed.
        if (!isMark(static_cast<unsigned char>(text[i]))) continue;
        size_t end = i + 1;
        while (end < text.size() && IsDigit(text[end])) ++end;
        // The first mark decides even when no digit follows it: "3:a:5" gives an empty string.
        return std::string(text.substr(i + 1, end - i - 1));
    }
    return {};
}

}  // namespace

std::string StripSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string ExtractBookPart(std::string_view text) {
    std::string out;
    size_t i = 0;
    if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
        out += text[0];
        i = 1;
    }
    while (i < text.size() && !IsDigit(text[i])) out += text[i++];
    return out;
}

std::string ExtractChapter(std::string_view text) {
    if (text.size() < 2) return {};
    // Starting at 1 keeps a book's leading number out of the chapter: "1Кор13:4" gives "13".
    size_t i = 1;
    while (i < text.size() && !IsDigit(text[i])) ++i;
    size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return std::string(text.substr(i, end - i));
}

std::string ExtractVerseFrom(std::string_view text) {
    return DigitsAfterFirst(text, [](unsigned char c) { return c == ',' || c == ':'; });
}

std::string ExtractVerseTo(std::string_view text) {
    return DigitsAfterFirst(text, [](unsigned char c) { return c == '-' || c == 0x96 || c == 0x97; });
}

ReferenceParts SplitReference(std::string_view reference) {
    ReferenceParts parts;
    // "Ин 3: 16 - 18" becomes "Ин3:16-18", so that the digits stand right after their marks, as
    // DigitsAfterFirst needs.
    const std::string s = StripSpaces(reference);
    if (s.empty()) return parts;
    parts.BookText = ExtractBookPart(s);
    parts.ChapterText = ExtractChapter(s);
    parts.VerseFromText = ExtractVerseFrom(s);
    parts.VerseToText = ExtractVerseTo(s);
    return parts;
}

std::string CanonicalReference(std::string_view abbrev, int chapter, int verse1, int verse2) {
    std::string out(abbrev);
    out += ' ';
    out += std::to_string(chapter);
    out += ':';
    out += std::to_string(verse1);
    if (verse2 != verse1) {
        out += '-';
        out += std::to_string(verse2);
    }
    return out;
}

}  // namespace oramiq
