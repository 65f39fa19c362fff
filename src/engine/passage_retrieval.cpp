#include "engine/passage_retrieval.h"

#include "engine/reference.h"
#include "texts/chapter_marker.h"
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

std::vector<std::string> ReadChapter(const std::filesystem::path& file, int book, int chapter) {
    const std::string marker = ChapterMarker(book, chapter);
    std::vector<std::string> verses;
    LineReader reader(file);
    // Only marker lines can be the marker; they are found with memchr() in
    // each run of lines, the other lines are passed over unsplit.
    std::string_view run;
    bool found = false;
    while (!found && reader.NextLines(run)) {
        const char* const start = run.data();
        const char* const end = start + run.size();
        for (const char* q = LineReader::FindLineStartingWith(kChapterMarkerStart, start, start, end); q != end;
             q = LineReader::FindLineStartingWith(kChapterMarkerStart, start, q + 1, end)) {
            std::string_view rest(q, static_cast<std::size_t>(end - q));
            if (IsMarkerOf(LineReader::TakeLine(rest), marker)) {
                run = rest;
                found = true;
                break;
            }
        }
    }
    if (!found) return verses;
    // The chapter's lines, up to an empty line or the next marker; the run
    // may end before the chapter does.
    do {
        while (!run.empty()) {
            const std::string_view line = LineReader::TakeLine(run);
            if (line.empty() || IsChapterMarkerLine(line)) return verses;
            verses.emplace_back(line);
        }
    } while (reader.NextLines(run));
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
