#include "engine/references/reference.h"

namespace oramiq {
namespace {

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
    while (i < text.size() && !IsReferenceDigit(text[i])) out += text[i++];
    return out;
}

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

std::string FormatReference(std::string_view book, int chapter, int verse1, int verse2, bool withLastVerse) {
    std::string out(book);
    out += ' ';
    out += std::to_string(chapter);
    out += ':';
    out += std::to_string(verse1);
    if (withLastVerse) {
        out += '-';
        out += std::to_string(verse2);
    }
    return out;
}

std::string CanonicalReference(std::string_view abbrev, int chapter, int verse1, int verse2) {
    std::string out(abbrev);
    out += ' ';
    out += CanonicalVerses(chapter, verse1, chapter, verse2);
    return out;
}

std::string CanonicalVerses(int chapter, int verse1, int lastChapter, int verse2) {
    std::string out = std::to_string(chapter);
    out += ':';
    out += std::to_string(verse1);
    if (lastChapter != chapter) {
        out += '-';
        out += std::to_string(lastChapter);
        out += ':';
        out += std::to_string(verse2);
    } else if (verse2 != verse1) {
        out += '-';
        out += std::to_string(verse2);
    }
    return out;
}

}  // namespace oramiq
