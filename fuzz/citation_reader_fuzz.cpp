// Feeds arbitrary bytes to the citation reader (as Windows-1251 text, and as
// UTF-8 taken in the way the clipboard is): it must neither crash, nor read
// out of bounds, nor run for long; every passage it gives must be one the
// version has; and the list reference of its passages must read back as the
// same passages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/references/citation_reader.h"
#include "engine/references/reference_reading.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"
#include "texts/readable_text.h"
#include "texts/windows1251.h"

namespace {

using namespace oramiq;

struct Version {
    BookTable books;
    VersionContents contents;
    Version() {
        const struct {
            int n;
            const char* name;
            const char* abbrev;
            int chapters;
        } list[] = {{1, "Бытие", "Быт", 50},          {2, "Исход", "Исх", 40},    {20, "Иудифь", "Иудф", 16},
                    {23, "Псалтирь", "Пс", 151},      {29, "Исаия", "Ис", 66},    {52, "Матфея", "Мф", 28},
                    {55, "Иоанна", "Ин", 21},         {61, "2 Иоанна", "2Ин", 1}, {63, "Иуда", "Иуд", 1},
                    {65, "1 Коринфянам", "1Кор", 16}, {76, "Филимону", "Флм", 1}, {78, "Откровение", "Откр", 22}};
        for (const auto& b : list) {
            books.Set(b.n, W1251(b.name), W1251(b.abbrev));
            for (int k = 1; k <= b.chapters; ++k) contents.Add(b.n, k, 10 + (k * 7 + b.n) % 30);
        }
    }
};

void Check(const CitationReader& reader, std::string_view text) {
    const CitationLimits limits{.MaxTextBytes = 1 << 16, .MaxPassages = 64};
    const auto passages = reader.Read(text, limits);
    if (passages.size() > limits.MaxPassages) std::abort();
    const VersionContents& c = reader.Contents();
    for (const CitedPassage& p : passages) {
        if (!reader.Books().Has(p.Book) || p.LastChapter < p.Chapter || p.Verse1 < 1) std::abort();
        if (p.Verse1 > c.VerseCount(p.Book, p.Chapter) || p.Verse2 > c.VerseCount(p.Book, p.LastChapter)) std::abort();
        if (!p.CrossesChapters() && p.Verse2 < p.Verse1) std::abort();
    }
    if (!passages.empty() && reader.Read(PassageListReference(reader.Books(), passages)) != passages) std::abort();
    (void)NotationReadingHolds(ParseReference(text.substr(0, 4096), reader.Books()), reader.Books(), c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Version version;
    static const CitationReader reader(version.books, version.contents);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(reader, bytes);
    Check(reader, ReadableWindows1251FromUtf8(bytes));
    return 0;
}
