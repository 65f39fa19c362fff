/*
 * Builds one reference per book from its highest chapter and its largest verse count, which may
 * come from different chapters, so the verse named need not exist.
 */
#include "engine/search/longest_reference.h"

#include <algorithm>

#include "engine/references/reference.h"

namespace oramiq {

std::vector<std::string> LongestReferences(const BookTable& books, const VersionContents& contents) {
    std::vector<std::string> references;
    for (int book : books.Books()) {
        const int lastChapter = contents.LastChapter(book);
        if (lastChapter == 0) continue;
        int mostVerses = 0;
        for (int chapter = 1; chapter <= lastChapter; ++chapter)
            mostVerses = std::max(mostVerses, contents.VerseCount(book, chapter));
        if (mostVerses == 0) continue;
        // Passing the same verse twice keeps the range out: chapters of 31 and 25 verses give
        // "Abbrev 2:31".
        references.push_back(CanonicalReference(books.Entry(book).Abbrev, lastChapter, mostVerses, mostVerses));
    }
    return references;
}

}  // namespace oramiq
