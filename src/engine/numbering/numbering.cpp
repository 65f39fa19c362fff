/*
 * Unpacks the flat 16-bit tables into verse counts per book and two row maps keyed by book and
 * chapter, then answers all lookups from those. MapVerse goes from one system to the hub by ToHub
 * and on to the other by FromHub. A verse that no row covers keeps its place, so the rows hold
 * only the differences. The systems are built once, at the first call of NumberingSystems, and
 * their addresses serve as their identity afterwards.
 */
#include "engine/numbering/numbering.h"

#include <algorithm>
#include <cctype>

#include "engine/references/book_names.h"

namespace oramiq {
namespace {

// The book takes the high 16 bits and the chapter the low ones: book 2, chapter 3 gives
// 0x00020003. A chapter above 65535 would spill into the book's bits.
std::uint32_t Key(int book, int chapter) {
    return static_cast<std::uint32_t>(book) << 16 | static_cast<std::uint32_t>(chapter);
}

// The identity of a book of the data; -1 for a book the program does not know.
int Identity(std::uint16_t dataBook) {
    if (dataBook == kNoNumberingBook) return -1;
    const auto books = NumberingDataBooks();
    return dataBook < books.size() ? KnownBookByOsis(books[dataBook]) : -1;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

NumberingSystem::NumberingSystem(const NumberingSystemData& data) : data_(&data) {
    const auto chapters = data.Chapters;
    // Each turn reads one book: 5, 3, 10, 20, 30 is book index 5 with three chapters of 10, 20 and
    // 30 verses. A chapter count that runs past the table is cut at its end.
    for (std::size_t i = 0; i + 1 < chapters.size();) {
        const int book = Identity(chapters[i]);
        const std::size_t count = chapters[i + 1];
        i += 2;
        const std::size_t end = std::min(chapters.size(), i + count);
        if (book >= 0) {
            // Indexed by identity, not by position in the data; the gaps stay empty vectors, which
            // ChapterCount reports as 0.
            if (verses_.size() <= static_cast<std::size_t>(book)) verses_.resize(static_cast<std::size_t>(book) + 1);
            verses_[static_cast<std::size_t>(book)].assign(chapters.begin() + static_cast<std::ptrdiff_t>(i),
                                                           chapters.begin() + static_cast<std::ptrdiff_t>(end));
            books_.push_back(book);
        }
        // Moves on for an unknown book too, so that the next header is read from the right place.
        i = end;
    }
    ReadRows(data.ToHub, toHub_);
    ReadRows(data.FromHub, fromHub_);
}

void NumberingSystem::ReadRows(std::span<const std::uint16_t> data, Rows& rows) {
    for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
        const int book = Identity(data[i]);
        if (book < 0) continue;
        rows[Key(book, data[i + 1])].push_back(
            {data[i + 2], data[i + 3], Identity(data[i + 4]), data[i + 5], data[i + 6], data[i + 7]});
    }
}

// The first row that covers the verse decides. With FromVerse 3, Count 2, ToVerse 5 and ToLast 0,
// verse 4 goes to 6 alone; with Count 1 and ToLast 7, verse 3 goes to the range 5-7.
VerseSpan NumberingSystem::Look(const Rows& rows, int book, int chapter, int verse) {
    const auto it = rows.find(Key(book, chapter));
    if (it != rows.end())
        for (const Row& row : it->second)
            if (verse >= row.FromVerse && verse < row.FromVerse + row.Count) {
                if (row.ToBook < 0) return {};
                const int first = row.ToVerse + (verse - row.FromVerse);
                return {row.ToBook, row.ToChapter, first, std::max(first, row.ToLast)};
            }
    // No row means the same place, without a check that the chapter really has such a verse.
    return {book, chapter, verse, verse};
}

int NumberingSystem::VerseCount(int book, int chapter) const {
    if (book < 0 || static_cast<std::size_t>(book) >= verses_.size() || chapter < 1) return 0;
    const auto& chapters = verses_[static_cast<std::size_t>(book)];
    return static_cast<std::size_t>(chapter) <= chapters.size() ? chapters[static_cast<std::size_t>(chapter) - 1] : 0;
}

int NumberingSystem::ChapterCount(int book) const {
    if (book < 0 || static_cast<std::size_t>(book) >= verses_.size()) return 0;
    return static_cast<int>(verses_[static_cast<std::size_t>(book)].size());
}

VerseSpan NumberingSystem::ToHub(int book, int chapter, int verse) const { return Look(toHub_, book, chapter, verse); }

VerseSpan NumberingSystem::FromHub(int book, int chapter, int verse) const {
    return Look(fromHub_, book, chapter, verse);
}

std::span<const NumberingSystem> NumberingSystems() {
    // The vector is const once filled, so pointers to its elements, such as FindNumberingSystem
    // returns, stay valid.
    static const std::vector<NumberingSystem> systems = [] {
        std::vector<NumberingSystem> all;
        for (const NumberingSystemData& data : NumberingDataSystems()) all.emplace_back(data);
        return all;
    }();
    return systems;
}

const NumberingSystem* FindNumberingSystem(std::string_view name) {
    for (const NumberingSystem& system : NumberingSystems())
        if (SameNameNoCase(system.Name(), name)) return &system;
    return nullptr;
}

const NumberingSystem* NumberingOfLanguage(CitationLanguage language, int book) {
    static const NumberingSystem* const russian = FindNumberingSystem("Synodal");
    static const NumberingSystem* const english = FindNumberingSystem("KJV");
    static const NumberingSystem* const englishWithDeuterocanon = FindNumberingSystem("KJVA");
    if (language == CitationLanguage::Russian) return russian;
    if (book >= 0 && english != nullptr && english->ChapterCount(book) == 0) return englishWithDeuterocanon;
    return english;
}

VerseSpan MapVerse(const NumberingSystem& from, int book, int chapter, int verse, const NumberingSystem& to) {
    if (&from == &to) return {book, chapter, verse, verse};
    const VerseSpan hub = from.ToHub(book, chapter, verse);
    if (hub.Book < 0) return {};
    VerseSpan first = to.FromHub(hub.Book, hub.Chapter, hub.First);
    // Only the ends of a hub range are mapped: if they land on 2 and 3 of one chapter, the result
    // is 2-3. When the last end falls in another chapter or nowhere, the span of the first end
    // stands alone.
    if (hub.Last > hub.First && first.Book >= 0) {
        const VerseSpan last = to.FromHub(hub.Book, hub.Chapter, hub.Last);
        if (last.Book == first.Book && last.Chapter == first.Chapter) first.Last = std::max(first.Last, last.Last);
    }
    return first;
}

}  // namespace oramiq
