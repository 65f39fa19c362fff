/*
 * Loads a version's bytes into padded storage and maps its chapters in one pass. VersionText
 * supplies the bytes, VersionIndex::Build records offsets into them, and Find looks those up by
 * binary search. CollectChapter then cuts the verse lines out of text starting at such an offset.
 * The offsets hold only for the text that was indexed, and the verse count relies on Build and
 * CollectChapter ending a chapter by the same test.
 */
#include "texts/version_index.h"
#include "texts/version_text_reads.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "texts/chapter_marker.h"
#include "texts/line_reader.h"
#include "texts/open_file.h"
#include "texts/text_errors.h"
#include "texts/version_file_size.h"

namespace oramiq {
namespace {

constexpr char kEndOfText = 0x1A;

// Room for `size` bytes and the padding, in storage the system may back with
// large pages.
VersionText::Storage Allocate(std::size_t size) {
    const std::size_t bytes = size + LineReader::kPadding;
    // Small texts (a test's, a fuzzer's) are not worth a large page.
    const std::size_t alignment = bytes >= kLargePageAlignment ? kLargePageAlignment : alignof(std::max_align_t);
    // The deleter carries the alignment because aligned storage must be released with the same
    // alignment it was allocated with.
    VersionText::Storage storage(static_cast<char*>(::operator new[](bytes, std::align_val_t{alignment})),
                                 VersionText::Free{alignment});
    if (alignment == kLargePageAlignment) AdviseLargeBuffer(storage.get(), bytes);
    return storage;
}

VersionText::Storage PaddedCopy(std::string_view bytes) {
    VersionText::Storage copy = Allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    std::memset(copy.get() + bytes.size(), 0, LineReader::kPadding);
    return copy;
}

std::size_t ReadableLength(std::string_view bytes) {
    const void* stop = bytes.empty() ? nullptr : std::memchr(bytes.data(), kEndOfText, bytes.size());
    return stop == nullptr ? bytes.size() : static_cast<std::size_t>(static_cast<const char*>(stop) - bytes.data());
}

}  // namespace

void VersionText::Free::operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t{Alignment}); }

// The size is settled first and the copy made in the body: bytes_ is declared before size_, so an
// initialiser for it would run while size_ was still unset.
VersionText::VersionText(std::string_view bytes) : size_(ReadableLength(bytes)) {
    bytes_ = PaddedCopy(bytes.substr(0, size_));
}

VersionText VersionText::Read(const std::filesystem::path& file) {
    CountVersionTextRead(file);
    int error = 0;
    std::FILE* f = OpenRegularFile(file, error);
    if (f == nullptr) throw IoError(OpenFailure(file, error));
    // Without stdio's own buffer the pieces can go straight into the large buffer.
    std::setvbuf(f, nullptr, _IONBF, 0);
    // The size at opening is a guess: the file may grow or shrink while it
    // is read, and all of it is taken up to its end, within the limit.
    const auto tooLarge = [&] {
        std::fclose(f);
        return IoError(VersionFileTooLargeMessage(file));
    };
    std::error_code ec;
    std::uintmax_t onDisk = std::filesystem::file_size(file, ec);
    // An unknown size counts as zero, which gives a capacity of one byte; the loop then grows it
    // by doubling.
    if (ec) onDisk = 0;
    if (onDisk > kMaxVersionFileBytes) throw tooLarge();
    // For a 300 KiB file the capacity is 307201: after a piece of 262144 bytes, 45057 are wanted
    // and 45056 arrive, so the end is seen without growing the buffer.
    std::size_t capacity = static_cast<std::size_t>(onDisk) + 1;  // the end shows at once as a short read
    Storage buffer = Allocate(capacity);
    std::size_t size = 0;
    // Read a piece at a time, each looked through for the end-of-text mark
    // while it is still in the cache; nothing after the mark is read.
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    const char* endOfText = nullptr;
    while (endOfText == nullptr) {
        if (size == capacity) {
            if (size > kMaxVersionFileBytes) throw tooLarge();  // it grew while read
            // The cap is one byte past the limit, so a file of exactly the limit still ends in a
            // short read, while one more byte fills the buffer and trips the check above. That
            // check also ensures that `grown` exceeds the old capacity.
            const std::size_t grown = std::min<std::size_t>(capacity * 2, kMaxVersionFileBytes + 1);
            Storage larger = Allocate(grown);
            std::memcpy(larger.get(), buffer.get(), size);
            buffer = std::move(larger);
            capacity = grown;
        }
        const std::size_t wanted = std::min(kPiece, capacity - size);
        const std::size_t got = std::fread(buffer.get() + size, 1, wanted, f);
        endOfText = got == 0 ? nullptr : static_cast<const char*>(std::memchr(buffer.get() + size, kEndOfText, got));
        size += got;
        if (got < wanted) {
            if (std::ferror(f)) {
                const int readError = errno != 0 ? errno : EIO;
                std::fclose(f);
                throw IoError(ReadFailure(file, readError));
            }
            if (std::feof(f)) break;
        }
    }
    std::fclose(f);
    VersionText text;
    // `endOfText` still points into the current buffer, since finding the mark ends the loop
    // before the buffer could be replaced.
    text.size_ = endOfText != nullptr ? static_cast<std::size_t>(endOfText - buffer.get()) : size;
    // This always fits: the text is no longer than the capacity, and Allocate added the padding on
    // top of that. After a mark it also overwrites the mark itself.
    std::memset(buffer.get() + text.size_, 0, LineReader::kPadding);
    text.bytes_ = std::move(buffer);
    return text;
}

VersionIndex VersionIndex::Build(std::string_view text, const std::filesystem::path& file) {
    VersionIndex index;
    bool inHeader = true;
    ChapterPlace* counting = nullptr;  // the chapter whose verses are being counted
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end;) {
        const char* const eol = LineReader::LineEnd(p, end);
        const std::string_view line(p, static_cast<std::size_t>(eol - p));
        // `p` moves on before the line is examined, so below it is the start of the following
        // line.
        p = LineReader::NextLineStart(eol, end);
        if (line.size() > LineReader::kMaxLineLength) throw IoError(LineTooLong(file, LineReader::kMaxLineLength));
        if (inHeader && IsHeaderLine(line)) {
            if (line.size() > LineReader::kMaxHeaderLineLength)
                throw IoError(LineTooLong(file, LineReader::kMaxHeaderLineLength));
            // A later title line replaces an earlier one, as in ReadVersionTitle.
            if (auto title = TitleOfLine(line)) index.title_ = std::move(*title);
            AddBookLine(index.books_, line);
        } else {
            // The header never reopens: a "#" line further down sets no title and adds no book.
            inHeader = false;
        }
        // Tested on every line, header or not. The line is copied, so the index keeps no view into
        // the text.
        if (!index.fontLine_ && IsFontLine(line)) index.fontLine_ = std::string(line);
        if (EndsChapterForLookUp(line)) {
            // A line can end a chapter without yielding marker numbers; the lines after it then
            // belong to no chapter until the next marker.
            counting = nullptr;
            if (const auto marker = LookUpMarkerNumbers(line)) {
                // With a marker line taking bytes 0 to 9 and two verse lines of 20 bytes each,
                // Offset is 10, Verses 2 and End 50. A chapter without verses keeps End equal to
                // Offset.
                const auto start = static_cast<std::size_t>(p - begin);
                index.chapters_.push_back({marker->Book, marker->Chapter, start, 0, start});
                // Growing the vector may move its elements, so the pointer is taken afresh after
                // each push_back.
                counting = &index.chapters_.back();
            }
        } else if (counting != nullptr) {
            // Empty lines count as well, just as CollectChapter returns them.
            ++counting->Verses;
            counting->End = static_cast<std::size_t>(p - begin);
        }
    }
    // A look-up finds a chapter at its first marker: the later ones of the
    // same chapter are never read.
    auto byChapter = [](const ChapterPlace& a, const ChapterPlace& b) {
        return a.Book != b.Book ? a.Book < b.Book : a.Chapter < b.Chapter;
    };
    // The sort must be stable: equal chapters stay in file order, and std::unique keeps the first
    // of each run. If a chapter has markers giving offsets 10 and 900, the one at 10 remains.
    std::stable_sort(index.chapters_.begin(), index.chapters_.end(), byChapter);
    auto same = [](const ChapterPlace& a, const ChapterPlace& b) { return a.Book == b.Book && a.Chapter == b.Chapter; };
    index.chapters_.erase(std::unique(index.chapters_.begin(), index.chapters_.end(), same), index.chapters_.end());
    index.chapters_.shrink_to_fit();
    return index;
}

VersionIndex VersionIndex::FromParts(std::string title, BookTable books, std::optional<std::string> fontLine,
                                     std::vector<ChapterPlace> chapters) {
    VersionIndex index;
    index.title_ = std::move(title);
    index.books_ = std::move(books);
    index.fontLine_ = std::move(fontLine);
    // The order is taken on trust here; Find's binary search gives wrong answers if the chapters
    // are not sorted.
    index.chapters_ = std::move(chapters);
    return index;
}

DisplayFont VersionIndex::Font(const DisplayFont& defaults) const {
    return fontLine_ ? FontOfLine(*fontLine_, defaults) : defaults;
}

const ChapterPlace* VersionIndex::Find(int book, int chapter) const {
    const ChapterPlace wanted{book, chapter, 0, 0};
    // The comparison must match the order Build sorts by.
    const auto it = std::lower_bound(chapters_.begin(), chapters_.end(), wanted, [](const auto& a, const auto& b) {
        return a.Book != b.Book ? a.Book < b.Book : a.Chapter < b.Chapter;
    });
    // lower_bound gives the first chapter not before the wanted one, which may be another: with
    // only 1:1 and 1:3 stored, asking for 1:2 lands on 1:3 and returns null. A pointer returned
    // lives no longer than the index's chapter list.
    return it != chapters_.end() && it->Book == book && it->Chapter == chapter ? &*it : nullptr;
}

std::vector<std::string_view> CollectChapter(std::string_view fromChapterStart, std::size_t limit) {
    std::vector<std::string_view> verses;
    std::string_view rest = fromChapterStart;
    while (!rest.empty() && verses.size() < limit) {
        // TakeLine removes the line from `rest`. The collected views point into the caller's text,
        // which must outlive them.
        const std::string_view line = LineReader::TakeLine(rest);
        if (EndsChapterForLookUp(line)) break;
        verses.push_back(line);
    }
    return verses;
}

}  // namespace oramiq
