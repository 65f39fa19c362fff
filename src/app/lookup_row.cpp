/*
 * Carries references and passages into the look-up row and a passage out of it, translating
 * between list positions and book numbers through the BookTable.
 */
#include "app/lookup_row.h"

namespace oramiq {

void LookupRow::SetVerse1(int value) {
    if (verse1_.SetValue(value)) FirstVerseChanged();
}

void LookupRow::Take(const TypedReference& typed, const BookTable& books) {
    BookIndex = typed.Book == -1 ? -1 : books.PositionOfBook(typed.Book);
    if (typed.Chapter) Chapter.SetValue(*typed.Chapter);
    if (typed.Verse1) SetVerse1(*typed.Verse1);
    if (typed.Verse2) SetVerse2(*typed.Verse2);
}

CitedPassage LookupRow::Passage(const BookTable& books) const {
    const int chapter = Chapter.Value();
    return {books.BookAtPosition(BookIndex), chapter, verse1_.Value(), chapter, verse2_.Value()};
}

void LookupRow::Show(const CitedPassage& passage, const BookTable& books) {
    BookIndex = books.PositionOfBook(passage.Book);
    Chapter.SetValue(passage.Chapter);
    // The first verse goes first, because it moves the last verse's minimum: going from 16-18 to
    // 3-5, a last verse of 5 set first would be held at 16.
    SetVerse1(passage.Verse1);
    SetVerse2(passage.Verse2);
}

std::string RowTitle(const LookupRow& row, const TypedReference& typed, const BookTable& books) {
    return FormatReference(books.Entry(books.BookAtPosition(row.BookIndex)).Name, row.Chapter.Value(),
                           row.Verse1().Value(), row.Verse2().Value(), typed.WithLastVerse);
}

}  // namespace oramiq
