/*
 * Writes a version file from structured content or from ready lines, and checks the result with
 * the program's own readers before it replaces the target. ForEachLine is the one source of lines
 * for structured content: the writer, the header text and the read-back all draw on it.
 * WriteChecked does the disk work for both forms and takes the line producer and the check as
 * parameters. A failed check travels as ReadBackError, whose message starts with "it", and leaves
 * as VersionWriteError with the path in front. ReadBack relies on content that CheckVersionText
 * accepts.
 */
#include "import/version_writer.h"

#include <cerrno>
#include <cstring>

#include "engine/passages/passage_retrieval.h"
#include "texts/book_table.h"
#include "texts/chapter_marker.h"
#include "texts/file_replacement.h"
#include "texts/line_reader.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Strings that start with a literal are built by appending here: on a chain
// of + that starts with one, GCC 12 at -O3 warns falsely (-Wrestrict).
std::string Quoted(std::string_view windows1251) {
    std::string quoted = "\"";
    // The content is in Windows-1251 but messages are in UTF-8, so quoted text is converted here.
    quoted += Windows1251ToUtf8(windows1251);
    quoted += '"';
    return quoted;
}

// Either line-end character counts on its own, not just the CR LF pair, and so does Ctrl-Z (0x1A),
// the old DOS end-of-text mark.
bool BreaksLine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\x1A", 3)) != std::string_view::npos;
}

std::string MarkerLine(int book, int chapter) { return ChapterMarker(book, chapter); }

// Verse 3 without text still gives "3" and a tab, so an empty verse keeps its line.
std::string VerseLine(std::size_t verse, std::string_view text) {
    std::string line = std::to_string(verse);
    line += '\t';
    line += text;
    return line;
}

// Takes the number counted from 1: book 1 with the names Genesis and Gen gives "#1=Genesis,Gen".
// CheckVersionText bars a comma from the name, which ends at one, but not from the abbreviation,
// which comes last.
std::string BookLine(std::size_t book, const VersionBook& names) {
    std::string line = "#";
    line += std::to_string(book);
    line += '=';
    line += names.Name;
    line += ',';
    line += names.Abbrev;
    return line;
}

// Produces the file's lines one by one, the header first.
template <typename Sink>
void ForEachLine(const VersionFileContent& text, Sink&& sink) {
    // Each view handed to the sink points into a temporary string that dies at the end of the
    // statement, so a sink must use or copy the line at once. Lines come without CR LF; the sinks
    // that build output add it.
    sink(std::string_view("#TITLE=" + text.Title + ","));
    if (text.Font) sink(std::string_view("#Font=" + text.Font->Name + "," + std::to_string(text.Font->Size)));
    for (std::size_t b = 0; b < text.Books.size(); ++b) sink(std::string_view(BookLine(b + 1, text.Books[b])));
    // A second pass over the books, because all book lines belong to the header and must come
    // before the first chapter marker.
    for (std::size_t b = 0; b < text.Books.size(); ++b) {
        const auto& chapters = text.Books[b].Chapters;
        for (std::size_t c = 0; c < chapters.size(); ++c) {
            sink(std::string_view(MarkerLine(static_cast<int>(b + 1), static_cast<int>(c + 1))));
            for (std::size_t v = 0; v < chapters[c].size(); ++v)
                sink(std::string_view(VerseLine(v + 1, chapters[c][v])));
        }
    }
}

std::string Reason(int error) {
    if (error == EBUSY) return "the file is open in another program; close it there and try again";
    return std::strerror(error);
}

// WriteAll reports success as 0, while a ChunkWriter reports it as true.
bool DefaultWriter(std::FILE* file, std::string_view bytes) { return WriteAll(file, bytes) == 0; }

// A difference found by the read-back; the message is completed by the caller.
class ReadBackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Callers put the path and a colon in front, so the text given here should read on from "it does
// not read back as written:".
[[noreturn]] void Differs(const std::string& what) { throw ReadBackError("it does not read back as written: " + what); }

}  // namespace

// Stops at the first problem and returns it as a sentence without the target's path, which
// WriteVersionFile adds.
std::string CheckVersionText(const VersionFileContent& text) {
    const bool fontLine = text.Font.has_value();
    // Matters only when no font line is written: ReadBack then expects ReadVersionFont to find
    // none, and "#Font" anywhere inside a text, not just at its start, would break that.
    const auto mentionsFont = [&](std::string_view s) {
        return !fontLine && s.find("#Font") != std::string_view::npos;
    };
    // The title line closes the title with a comma, so a comma inside, as in "#TITLE=A,B,", would
    // leave its end unclear.
    if (text.Title.find(',') != std::string::npos || BreaksLine(text.Title))
        return "the title " + Quoted(text.Title) + " holds a comma or a line break";
    if (mentionsFont(text.Title)) return "the title holds \"#Font\", which would be read as a font line";
    if (fontLine) {
        if (text.Font->Name.empty() || text.Font->Name.find(',') != std::string::npos || BreaksLine(text.Font->Name))
            return "the font name " + Quoted(text.Font->Name) + " is empty or holds a comma or a line break";
        if (text.Font->Size <= 0) return "the font size must be a positive whole number";
    }
    if (text.Books.empty()) return "there are no books";
    if (text.Books.size() > static_cast<std::size_t>(BookTable::kSlots))
        return "there are " + std::to_string(text.Books.size()) + " books; a version holds at most " +
               std::to_string(BookTable::kSlots);
    for (std::size_t b = 0; b < text.Books.size(); ++b) {
        const VersionBook& book = text.Books[b];
        // Built before the name is checked, so that even a complaint about the name says which
        // book is meant, by its number from 1.
        const std::string which = "book " + std::to_string(b + 1) + " (" + Quoted(book.Name) + ")";
        if (book.Name.empty() || book.Name.find(',') != std::string::npos || BreaksLine(book.Name))
            return which + ": the name is empty or holds a comma or a line break";
        if (BreaksLine(book.Abbrev)) return which + ": the abbreviation holds a line break";
        if (mentionsFont(book.Name) || mentionsFont(book.Abbrev))
            return which + ": the name holds \"#Font\", which would be read as a font line";
        // ReadBack computes the index of the last chapter as the size minus one, which would wrap
        // around for a book without chapters.
        if (book.Chapters.empty()) return which + " has no chapters";
        for (std::size_t c = 0; c < book.Chapters.size(); ++c) {
            if (book.Chapters[c].empty()) return which + ", chapter " + std::to_string(c + 1) + " has no verses";
            for (std::size_t v = 0; v < book.Chapters[c].size(); ++v) {
                const std::string& verse = book.Chapters[c][v];
                const std::string where = which + ", " + std::to_string(c + 1) + ":" + std::to_string(v + 1);
                if (BreaksLine(verse)) return where + ": the verse holds a line break or a Ctrl-Z";
                if (mentionsFont(verse))
                    return where + ": the verse holds \"#Font\", which would be read as a font line";
            }
        }
    }
    return {};
}

// Works on a full copy with the chapters emptied, so ForEachLine yields the title, the font line
// if there is one and the book lines, and its chapter loop finds nothing to do.
std::string VersionHeader(const VersionFileContent& text) {
    VersionFileContent header = text;
    for (VersionBook& b : header.Books) b.Chapters.clear();
    std::string out;
    ForEachLine(header, [&](std::string_view line) {
        out += line;
        out += kCrLf;
    });
    return out;
}

namespace {

// Goes from the narrow readers to the full comparison, so that a wrong title, book or font is
// reported as such and not merely as a differing line. Needs at least one book, and chapters in
// the first and the last.
VersionCheck ReadBack(const std::filesystem::path& file, const VersionFileContent& text) {
    VersionCheck check;
    try {
        check.Title = ReadVersionTitle(file);
        if (check.Title != text.Title) Differs("its title reads " + Quoted(check.Title));

        BookTable books;
        LoadBookTable(books, file);
        check.BookCount = books.BookCount();
        if (check.BookCount != static_cast<int>(text.Books.size()))
            Differs(std::to_string(check.BookCount) + " books instead of " + std::to_string(text.Books.size()));
        // An equal count does not rule out a gap: books 1 and 3 also count as two. So each number
        // from 1 up is looked for and its names compared.
        for (std::size_t b = 0; b < text.Books.size(); ++b) {
            const int n = static_cast<int>(b + 1);
            const BookEntry& entry = books.Entry(n);
            if (!books.Has(n) || entry.Name != text.Books[b].Name || entry.Abbrev != text.Books[b].Abbrev)
                Differs("book " + std::to_string(n) + " reads as " + Quoted(entry.Name) + ", " + Quoted(entry.Abbrev));
        }

        // A default that no written font should match: if this name comes back, no font line was
        // found. An ordinary default could not be told from a font line naming the same font.
        const DisplayFont none{"\x01", -1};
        const DisplayFont font = ReadVersionFont(file, none);
        if (text.Font) {
            if (font.Name != text.Font->Name || font.Size != text.Font->Size)
                Differs("its font reads " + Quoted(font.Name) + ", " + std::to_string(font.Size));
        } else if (font.Name != none.Name) {
            Differs("a font line " + Quoted(font.Name) + " was found");
        }

        // Every line in order, as the readers see them.
        LineReader reader(file);
        std::string_view line;
        std::uint64_t lineNumber = 0;
        bool ended = false;
        check.ChaptersPerBook.assign(text.Books.size(), 0);
        check.VersesPerBook.assign(text.Books.size(), 0);
        int book = 0;
        // Replays the lines the writer was given and pulls one line from the file for each, so the
        // first mismatch carries its line number.
        ForEachLine(text, [&](std::string_view expected) {
            ++lineNumber;
            if (!ended && !reader.Next(line)) ended = true;
            if (ended) Differs("it ends before line " + std::to_string(lineNumber));
            // Messages show at most 80 bytes of each line. The cut comes before the conversion to
            // UTF-8, while a character is still one byte, so it cannot split one.
            if (line != expected)
                Differs("line " + std::to_string(lineNumber) + " reads " + Quoted(line.substr(0, 80)) + " instead of " +
                        Quoted(expected.substr(0, 80)));
            // A marker comes before its verses, so book is set by the time a verse line is
            // counted. A marker for book 2 raises the entry at index 1.
            if (IsChapterMarkerLine(expected)) {
                book = ParseChapterMarker(expected).Book;
                ++check.ChaptersPerBook[static_cast<std::size_t>(book - 1)];
            } else if (expected[0] != '#') {
                ++check.VersesPerBook[static_cast<std::size_t>(book - 1)];
                if (expected.back() == '\t') ++check.EmptyVerses;
            }
        });
        // Without this, a file with extra lines after the right ones would pass.
        if (reader.Next(line)) Differs("it goes on after line " + std::to_string(lineNumber));

        // The first and the last chapter as passage retrieval finds them.
        const auto chapterLines = [&](std::size_t b, std::size_t c) {
            // Builds whole lines, number and tab included but without the marker, as ReadChapter
            // is expected to return them.
            std::vector<std::string> lines;
            const auto& verses = text.Books[b].Chapters[c];
            for (std::size_t v = 0; v < verses.size(); ++v) lines.push_back(VerseLine(v + 1, verses[v]));
            return lines;
        };
        const std::size_t lastBook = text.Books.size() - 1;
        const std::size_t lastChapter = text.Books[lastBook].Chapters.size() - 1;
        // With a single chapter in the whole version, this check and the next read the same one.
        if (ReadChapter(file, 1, 1) != chapterLines(0, 0))
            Differs("passage retrieval reads book 1, chapter 1 differently");
        if (ReadChapter(file, static_cast<int>(lastBook + 1), static_cast<int>(lastChapter + 1)) !=
            chapterLines(lastBook, lastChapter))
            Differs("passage retrieval reads the last chapter differently");
    } catch (const IoError& e) {
        throw ReadBackError(std::string("it cannot be read back: ") + e.what());
    } catch (const ConversionError& e) {
        // Text the readers cannot make sense of counts as a difference, so callers have just
        // ReadBackError to catch.
        Differs(e.what());
    }
    return check;
}

}  // namespace

// Checks a file already in place, without changing it. The content should be such as
// CheckVersionText accepts, since it is not tested here.
VersionCheck VerifyVersionFile(const std::filesystem::path& file, const VersionFileContent& text) {
    try {
        return ReadBack(file, text);
    } catch (const ReadBackError& e) {
        throw VersionWriteError(DisplayPath(file) + ": " + e.what());
    }
}

namespace {

// Writes the lines `forEachLine` produces (each ended by CR LF) to a fresh
// file beside `target`, flushed to the disk, runs `readBack` on it and only
// then puts it in the target's place; on any failure the target is left as
// it was.
template <typename Lines, typename Check>
VersionCheck WriteChecked(const std::filesystem::path& target, Lines&& forEachLine, Check&& readBack,
                          const WriteOptions& options) {
    // The error code keeps is_directory from throwing; a target that does not exist yet counts as
    // no directory and the write goes on.
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec))
        throw VersionWriteError("cannot write " + DisplayPath(target) + ": it is a directory");

    // Both branches yield a temporary, and binding it to the reference keeps it alive until the
    // function ends, past the calls made through write.
    const ChunkWriter& writer = options.Writer ? options.Writer : ChunkWriter(DefaultWriter);
    const auto write = [&](std::FILE* file) {
        constexpr std::size_t kChunk = 1 << 20;
        std::string buffer;
        // A chunk is flushed only once a line has taken it to 1 MiB or beyond; the spare 4096
        // bytes let usual lines do so without a reallocation.
        buffer.reserve(kChunk + 4096);
        int error = 0;
        const auto flush = [&] {
            if (error == 0 && !buffer.empty()) {
                // Cleared first so that an old errno is not taken for the cause. A writer that
                // fails without setting it is reported as EIO.
                errno = 0;
                if (!writer(file, buffer)) error = errno != 0 ? errno : EIO;
            }
            // Emptied even after a failure. The line producer cannot be stopped early, so the
            // remaining lines still arrive and are dropped here, and the first error is kept.
            buffer.clear();
        };
        forEachLine([&](std::string_view line) {
            buffer += line;
            buffer += kCrLf;
            if (buffer.size() >= kChunk) flush();
        });
        // Writes the last, partly filled chunk; its failure also ends up in the returned error.
        flush();
        return error;
    };
    VersionCheck check;
    // Runs on the fresh file before the replacement, but its message names the target, the path
    // the caller knows. The counts it stores in check are returned once the replacement is done.
    const auto checkWritten = [&](const std::filesystem::path& written) {
        try {
            check = readBack(written);
        } catch (const ReadBackError& e) {
            throw VersionWriteError("cannot write " + DisplayPath(target) + ": " + e.what());
        }
    };

    const FileReplacement done = ReplaceFileContent(target, write, checkWritten);
    switch (done.FailedAt) {
        case FileReplacement::Step::Done: return check;
        // A bare file name has an empty parent path, so the message shows "." for the current
        // directory.
        case FileReplacement::Step::Create:
            throw VersionWriteError("cannot create a file in " +
                                    DisplayPath(target.parent_path().empty() ? "." : target.parent_path()) + ": " +
                                    Reason(done.Error));
        case FileReplacement::Step::Write:
            throw VersionWriteError("cannot write " + DisplayPath(target) + ": " + Reason(done.Error));
        case FileReplacement::Step::Replace: break;
    }
    throw VersionWriteError("cannot replace " + DisplayPath(target) + ": " + Reason(done.Error));
}

// For lines that may have been written faithfully but that the readers cannot take as a version.
[[noreturn]] void NotAVersion(const std::string& what) { throw ReadBackError("it is no version file: " + what); }

// Reads written lines back: every line as written, and the program's readers
// find a title, books, a readable font line and chapters in them.
VersionCheck ReadBackLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    VersionCheck check;
    // Stays 0 while the header readers run, so the ConversionError handler can tell their errors
    // from one raised at a certain line.
    std::uint64_t lineNumber = 0;
    try {
        check.Title = ReadVersionTitle(file);
        BookTable books;
        LoadBookTable(books, file);
        check.BookCount = books.BookCount();
        if (check.BookCount == 0) NotAVersion("its header names no book (a line such as \"#1=Genesis,Gen\")");
        // The result is dropped: the call is there so that a font line that cannot be read fails
        // the check.
        ReadVersionFont(file, DisplayFont{});

        LineReader reader(file);
        std::string_view line;
        // Sized for every slot, not for the books named in the header, because a marker in ready
        // lines may carry another number.
        check.ChaptersPerBook.assign(BookTable::kSlots, 0);
        check.VersesPerBook.assign(BookTable::kSlots, 0);
        bool header = true;
        int book = 0;
        for (const std::string& expected : lines) {
            ++lineNumber;
            if (!reader.Next(line)) Differs("it ends before line " + std::to_string(lineNumber));
            if (line != expected)
                Differs("line " + std::to_string(lineNumber) + " reads " + Quoted(line.substr(0, 80)) + " instead of " +
                        Quoted(std::string_view(expected).substr(0, 80)));
            // The header ends at the first line that is empty or does not start with "#". A later
            // line with "#" is body text and may be counted as a verse.
            if (header && !expected.empty() && expected[0] == '#') continue;
            header = false;
            if (IsChapterMarkerLine(expected)) {
                book = ParseChapterMarker(expected).Book;
                // A marker with a number outside 1 to kSlots is not counted, and neither are the
                // lines after it until the next marker in range.
                if (book >= 1 && book <= BookTable::kSlots) ++check.ChaptersPerBook[static_cast<std::size_t>(book - 1)];
            } else if (book >= 1 && book <= BookTable::kSlots && !expected.empty()) {
                // Lines before the first marker are skipped, as book is still 0. A verse holding
                // just its number and a tab is not an empty line and counts.
                ++check.VersesPerBook[static_cast<std::size_t>(book - 1)];
            }
        }
        if (reader.Next(line)) Differs("it goes on after line " + std::to_string(lineNumber));
        bool chapters = false;
        for (int c : check.ChaptersPerBook) chapters = chapters || c > 0;
        if (!chapters) NotAVersion("it has no chapter marker (a line such as \"<1>1\")");
    } catch (const IoError& e) {
        throw ReadBackError(std::string("it cannot be read back: ") + e.what());
    } catch (const ConversionError& e) {
        NotAVersion(lineNumber == 0 ? std::string(e.what()) : "line " + std::to_string(lineNumber) + ": " + e.what());
    }
    return check;
}

}  // namespace

VersionCheck WriteVersionFile(const VersionFileContent& text, const std::filesystem::path& target,
                              const WriteOptions& options) {
    // Checked before any file is created, so bad content costs no disk work.
    if (const std::string problem = CheckVersionText(text); !problem.empty())
        throw VersionWriteError("cannot write " + DisplayPath(target) + ": " + problem);
    return WriteChecked(
        target, [&](auto&& sink) { ForEachLine(text, sink); },
        [&](const std::filesystem::path& file) { return ReadBack(file, text); }, options);
}

VersionCheck WriteVersionLines(const std::vector<std::string>& lines, const std::filesystem::path& target,
                               const WriteOptions& options) {
    // A break inside an entry would make two lines of one in the file, so it is refused up front
    // with the entry's number from 1.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (BreaksLine(lines[i]))
            throw VersionWriteError("cannot write " + DisplayPath(target) + ": line " + std::to_string(i + 1) +
                                    " holds a line break or a Ctrl-Z");
    // Whether the lines form a version at all is decided by ReadBackLines, on the fresh file and
    // before the target is replaced.
    return WriteChecked(
        target,
        [&](auto&& sink) {
            for (const std::string& line : lines) sink(std::string_view(line));
        },
        [&](const std::filesystem::path& file) { return ReadBackLines(file, lines); }, options);
}

}  // namespace oramiq
