// A small version for tests of citations: a Synodal-like book table (Иудифь
// and Иуда share "Иуд", Исход's name begins with Исаия's "Ис", three books
// of one chapter) with the number of verses of every chapter, and the same
// version written as a version file.
#pragma once

#include <string>
#include <vector>

#include "engine/versions/version_contents.h"
#include "support/sample_books.h"
#include "texts/book_table.h"
#include "texts/windows1251.h"

namespace oramiq::testing {

struct CitationBook {
    int number;
    const char* name;
    const char* abbrev;
    std::vector<int> verses;  // verses of chapters 1, 2, ...
};

inline std::vector<int> Chapters(int count, int verses) { return std::vector<int>(static_cast<size_t>(count), verses); }

inline std::vector<CitationBook> CitationBooks() {
    std::vector<int> john = Chapters(21, 40);
    john[2] = 36;  // Ин 3
    john[12] = 38, john[13] = 31, john[14] = 27, john[15] = 33, john[16] = 26;
    std::vector<int> genesis = Chapters(50, 30);
    genesis[0] = 31, genesis[1] = 25;
    std::vector<int> psalms = Chapters(151, 20);
    psalms[21] = 32, psalms[22] = 6;
    return {
        {1, "Бытие", "Быт", genesis},
        {2, "Исход", "Исх", Chapters(40, 30)},
        {3, "Числа", "Чис", Chapters(36, 35)},
        {4, "Второзаконие", "Втор", Chapters(34, 30)},
        {5, "Иудифь", "Иуд", Chapters(16, 25)},
        {6, "Псалтирь", "Пс", psalms},
        {7, "Исаия", "Ис", Chapters(66, 22)},
        {8, "Песня песней", "Песн", Chapters(8, 17)},
        {9, "Матфея", "Мф", Chapters(28, 40)},
        {10, "Луки", "Лк", Chapters(24, 50)},
        {11, "Иоанна", "Ин", john},
        {12, "Иуда", "Иуд", {25}},
        {13, "Римлянам", "Рим", Chapters(16, 30)},
        {14, "1 Коринфянам", "1Кор", Chapters(16, 40)},
        {15, "Ефесянам", "Еф", Chapters(6, 30)},
        {16, "Колоссянам", "Кол", Chapters(4, 25)},
        {17, "1 Фессалоникийцам", "1Фес", Chapters(5, 28)},
        {18, "2 Тимофею", "2Тим", Chapters(4, 22)},
        {19, "Филимону", "Флм", {25}},
        {20, "2 Иоанна", "2Ин", {13}},
        {21, "Откровение", "Откр", Chapters(22, 21)},
        {22, "Марка", "Мк", Chapters(16, 50)},
        {23, "Деяния", "Деян", Chapters(28, 40)},
        {24, "Галатам", "Гал", Chapters(6, 30)},
        {25, "Иеремия", "Иер", Chapters(52, 40)},
        {26, "Иакова", "Иак", Chapters(5, 30)},
    };
}

inline BookTable CitationBookTable() {
    BookTable t;
    for (const auto& b : CitationBooks()) t.Set(b.number, W1251(b.name), W1251(b.abbrev));
    return t;
}

inline VersionContents CitationContents() {
    VersionContents c;
    for (const auto& b : CitationBooks())
        for (size_t k = 0; k < b.verses.size(); ++k) c.Add(b.number, static_cast<int>(k) + 1, b.verses[k]);
    return c;
}

// The English names and abbreviations of the same books, as oramiq-import
// names them (--names en).
inline const char* const* EnglishCitationBook(int number) {
    static const char* const names[][2] = {
        {"Genesis", "Gen"},
        {"Exodus", "Exod"},
        {"Numbers", "Num"},
        {"Deuteronomy", "Deut"},
        {"Judith", "Jdt"},
        {"Psalms", "Ps"},
        {"Isaiah", "Isa"},
        {"Song of Solomon", "Song"},
        {"Matthew", "Matt"},
        {"Luke", "Luke"},
        {"John", "John"},
        {"Jude", "Jude"},
        {"Romans", "Rom"},
        {"1 Corinthians", "1Cor"},
        {"Ephesians", "Eph"},
        {"Colossians", "Col"},
        {"1 Thessalonians", "1Thess"},
        {"2 Timothy", "2Tim"},
        {"Philemon", "Phlm"},
        {"2 John", "2John"},
        {"Revelation", "Rev"},
        {"Mark", "Mark"},
        {"Acts", "Acts"},
        {"Galatians", "Gal"},
        {"Jeremiah", "Jer"},
        {"James", "Jas"},
    };
    return names[number - 1];
}

// The version file (Windows-1251, CR LF): verse v of chapter k of book b
// reads "b:k:v".  `english`: the books named in English.
inline std::string CitationVersionFile(bool english = false) {
    std::string out = english ? std::string("#TITLE=Citation check,\r\n") : W1251("#TITLE=Проверка ссылок,\r\n");
    // Piece by piece: GCC 12's optimizer warns (-Wrestrict) of a string built
    // as "literal" + temporary.
    for (const auto& b : CitationBooks()) {
        out += '#';
        out += std::to_string(b.number);
        out += '=';
        out += english ? std::string(EnglishCitationBook(b.number)[0]) : W1251(b.name);
        out += ',';
        out += english ? std::string(EnglishCitationBook(b.number)[1]) : W1251(b.abbrev);
        out += "\r\n";
    }
    for (const auto& b : CitationBooks())
        for (size_t k = 0; k < b.verses.size(); ++k) {
            out += '<';
            out += std::to_string(b.number);
            out += '>';
            out += std::to_string(k + 1);
            out += "\r\n";
            for (int v = 1; v <= b.verses[k]; ++v) {
                out += std::to_string(v);
                out += '\t';
                out += std::to_string(b.number);
                out += ':';
                out += std::to_string(k + 1);
                out += ':';
                out += std::to_string(v);
                out += "\r\n";
            }
        }
    return out;
}

}  // namespace oramiq::testing
