// A version file read whole, and what one pass over it finds: the title, the
// font line, the book table and the place and verse count of every chapter a
// look-up can find.  Everything else the program shows of a version (a
// chapter's verses, a search's hits) is read from the held text through the
// index, without opening the file again.
//
// The text is held as the file's bytes up to the first 0x1A; lines follow
// the file format's rules (a CR ends a line, one LF after it belongs to the
// line end).  The index takes a few dozen bytes for each chapter, little
// beside the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/book_table.h"
#include "texts/version_header.h"

namespace oramiq {

// The readable bytes of a version file, followed by LineReader::kPadding
// bytes that may be read (and are zero), as a run of lines of the reader.
class VersionText {
public:
    VersionText() = default;
    explicit VersionText(std::string_view bytes);  // cut at the first 0x1A

    // Reads the whole file once.  Throws IoError when it cannot be opened or
    // read, or is no regular file.
    static VersionText Read(const std::filesystem::path& file);

    std::string_view View() const { return {bytes_.get(), size_}; }

    // The bytes' own storage, aligned for large pages (file_system/file_system.h).
    struct Free {
        Free() : Alignment(alignof(std::max_align_t)) {}
        explicit Free(std::size_t alignment) : Alignment(alignment) {}
        void operator()(char* bytes) const;
        std::size_t Alignment;
    };
    using Storage = std::unique_ptr<char, Free>;

private:
    Storage bytes_;
    std::size_t size_ = 0;
};

// Where a chapter a look-up finds lies in the text.
struct ChapterPlace {
    int Book = 0;
    int Chapter = 0;
    std::size_t Offset = 0;  // the start of the line after the chapter's marker
    int Verses = 0;          // the lines a look-up collects from there
    std::size_t End = 0;     // the end of the last of them, its line end included
};

class VersionIndex {
public:
    // One pass over the text.  Throws IoError, naming `file`, when a line is
    // longer than the line reader allows (a header line than it allows a
    // header line).
    static VersionIndex Build(std::string_view text, const std::filesystem::path& file);

    // An index kept from an earlier pass (the chapters sorted by book and
    // chapter, one each).
    static VersionIndex FromParts(std::string title, BookTable books, std::optional<std::string> fontLine,
                                  std::vector<ChapterPlace> chapters);

    // The first line that holds "#Font", as it stands; nothing without one.
    const std::optional<std::string>& FontLine() const { return fontLine_; }

    // The header's title ("" without a title line).
    const std::string& Title() const { return title_; }

    // The header's books.
    const BookTable& Books() const { return books_; }

    // The font of the first line that holds "#Font", `defaults` without one.
    // Throws ConversionError as ReadVersionFont() does.
    DisplayFont Font(const DisplayFont& defaults) const;

    // Chapter k of book b as a look-up finds it (at its first marker); nothing
    // when no marker of the file starts it.
    const ChapterPlace* Find(int book, int chapter) const;

    // Every chapter a look-up finds, by book and chapter number.
    const std::vector<ChapterPlace>& Chapters() const { return chapters_; }

private:
    std::string title_;
    BookTable books_;
    std::optional<std::string> fontLine_;
    std::vector<ChapterPlace> chapters_;  // sorted by book and chapter, one each
};

// The chapter collector: the verse lines of a chapter, from the start of its
// first line up to the line that ends it for a look-up (EndsChapterForLookUp)
// or the end of the text.  At most `limit` lines are taken.
std::vector<std::string_view> CollectChapter(std::string_view fromChapterStart,
                                             std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace oramiq
