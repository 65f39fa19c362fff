// Version files written from a numbering system's own chapters and verses,
// each verse's text naming its system, book, chapter and verse ("KJV Ps
// 23:1"), so that a test sees which verse of which numbering it is shown.
#pragma once

#include <string>

#include "engine/numbering/numbering.h"
#include "engine/references/book_names.h"

namespace oramiq::testing {

struct NumberedBook {
    const char* osis;
    const char* header;  // "Name,Abbrev", UTF-8
};

// Psalms, Romans, 3 John and Jude under Russian and English names: the books
// where the Synodal and the English numberings part, and one where they agree.
inline constexpr NumberedBook kRussianBooks[] = {
    {"Ps", "Псалтирь,Пс"}, {"Rom", "Римлянам,Рим"}, {"3John", "3 Иоанна,3Ин"}, {"Jude", "Иуды,Иуд"}};
inline constexpr NumberedBook kEnglishBooks[] = {
    {"Ps", "Psalms,Ps"}, {"Rom", "Romans,Rom"}, {"3John", "3 John,3John"}, {"Jude", "Jude,Jude"}};

// The version text (UTF-8, "\n" line ends, for TempDir::WriteVersion).
template <std::size_t N>
std::string NumberedVersionText(const char* title, const char* system, const NumberedBook (&books)[N]) {
    const NumberingSystem& numbering = *FindNumberingSystem(system);
    std::string text = std::string("#TITLE=") + title + ",\n";
    for (std::size_t i = 0; i < N; ++i) text += "#" + std::to_string(i + 1) + "=" + books[i].header + "\n";
    for (std::size_t i = 0; i < N; ++i) {
        const int book = KnownBookByOsis(books[i].osis);
        for (int k = 1; k <= numbering.ChapterCount(book); ++k) {
            text += "<" + std::to_string(i + 1) + ">" + std::to_string(k) + "\n";
            for (int v = 1; v <= numbering.VerseCount(book, k); ++v)
                text += std::to_string(v) + "\t" + system + " " + books[i].osis + " " + std::to_string(k) + ":" +
                        std::to_string(v) + "\n";
        }
    }
    return text;
}

}  // namespace oramiq::testing
