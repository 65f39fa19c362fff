#include "engine/passage_retrieval.h"

#include "engine/reference.h"
#include "texts/line_reader.h"
#include "texts/windows1251.h"

namespace oramiq {

ReservedWord ClassifyReservedWord(std::string_view currentRef) {
    const std::string upper = AnsiUpper(currentRef);
    if (upper == "VER") return ReservedWord::Ver;
    if (upper == "ABOUT") return ReservedWord::About;
    if (upper == "HELP") return ReservedWord::Help;
    if (upper == "LOGO") return ReservedWord::Logo;
    return ReservedWord::None;
}

std::string DocumentFileName(ReservedWord word) {
    switch (word) {
        case ReservedWord::About: return "About.pvr";
        case ReservedWord::Help: return "Help.pvr";
        case ReservedWord::Logo: return "Logo.pvr";
        default: return {};
    }
}

std::string ChapterMarker(int book, int chapter) {
    return "<" + std::to_string(book) + ">" + std::to_string(chapter);
}

bool IsMarkerOf(std::string_view line, std::string_view marker) {
    if (!line.starts_with(marker)) return false;
    return line.size() == marker.size() || line[marker.size()] < '0' || line[marker.size()] > '9';
}

std::vector<std::string> ReadChapter(const std::filesystem::path& file, int book, int chapter) {
    const std::string marker = ChapterMarker(book, chapter);
    std::vector<std::string> verses;
    LineReader reader(file);
    std::string_view line;
    bool found = false;
    while (reader.Next(line)) {
        if (!line.empty() && line[0] == '<' && IsMarkerOf(line, marker)) {
            found = true;
            break;
        }
    }
    if (!found) return verses;
    while (reader.Next(line)) {
        if (line.empty() || line[0] == '<') break;
        verses.emplace_back(line);
    }
    return verses;
}

PassageLookup LookupPassage(const std::filesystem::path& file, const BookTable& books, int book, int chapter,
                            int verse1, int verse2) {
    PassageLookup result;
    const std::vector<std::string> verses = ReadChapter(file, book, chapter);
    const int n = static_cast<int>(verses.size());
    if (n < verse1) {
        // With no book selected there is no name to give; say so instead.
        const std::string name = books.Has(book) ? books.Entry(book).Name : W1251("(книга не выбрана)");
        result.Message = name + " " + std::to_string(chapter) + ":" + std::to_string(verse1) + W1251(" не существует!");
        return result;
    }
    result.Found = true;
    result.Verse2 = verse2 > n ? n : verse2;
    for (int v = verse1; v <= result.Verse2; ++v)
        if (v >= 1) result.Lines.push_back(verses[static_cast<size_t>(v - 1)]);
    result.CanonicalRef = CanonicalReference(BookAbbrev(books, book), chapter, verse1, result.Verse2);
    return result;
}

}  // namespace oramiq
