// A book table like a Russian version's, for tests of references.
#pragma once

#include "texts/book_table.h"
#include "texts/windows1251.h"

namespace oramiq::testing {

// Books given as {number, name, abbreviation} in UTF-8.
struct SampleBook {
    int number;
    const char* name;
    const char* abbrev;
};

inline BookTable MakeBooks(std::initializer_list<SampleBook> books) {
    BookTable t;
    for (const auto& b : books) t.Set(b.number, W1251(b.name), W1251(b.abbrev));
    return t;
}

inline BookTable RussianBooks() {
    return MakeBooks({{1, "Бытие", "Быт"},
                      {2, "Исход", "Исх"},
                      {3, "1 Царств", "1Цар"},
                      {4, "Иоанна", "Ин"},
                      {5, "1 Коринфянам", "1Кор"},
                      {6, "Исаия", "Ис"},
                      {7, "Откровение", "Откр"}});
}

}  // namespace oramiq::testing
