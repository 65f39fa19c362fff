/*
 * Carries a passage into another version by finding the same book there, then looking up the same
 * chapter and verses. The result holds the reference to show and, when something is lacking, both
 * a ready line in Windows-1251 and the kind of lack for the window to word itself.
 */
#include "engine/versions/version_switch.h"

#include "engine/passages/passage_retrieval.h"
#include "engine/references/book_names.h"
#include "engine/references/reference.h"
#include "engine/versions/open_version.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

CarriedPassage CarryOver(const BookTable& from, int book, int chapter, int verse1, int verse2,
                         std::string_view shownReference, const OpenVersion& toVersion) {
    const BookTable& to = toVersion.Books();
    const std::string& toTitle = toVersion.Title();
    CarriedPassage carried;
    carried.Book = SameBookIn(from, book, to);
    const std::string lacks = W1251("В переводе «") + std::string(toTitle) + W1251("» нет ");
    // Without the book there is no new abbreviation to write a reference with, so the look-up is
    // skipped and the old wording kept.
    if (carried.Book == 0) {
        carried.Reference = std::string(shownReference);
        carried.Missing = lacks + W1251("книги «") + from.Entry(book).Name + W1251("».");
        carried.Lacks = CarriedPassage::Lack::Book;
        carried.LackingBook = from.Entry(book).Name;
        return carried;
    }
    // Composed before the look-up because the line about a missing place quotes it.
    carried.Reference = CanonicalReference(to.Entry(carried.Book).Abbrev, chapter, verse1, verse2);
    const PassageLookup passage = LookupPassage(toVersion, carried.Book, chapter, verse1, verse2);
    if (!passage.Found) {
        carried.Missing = lacks + W1251("места ") + carried.Reference + ".";
        carried.Lacks = CarriedPassage::Lack::Place;
    }
    return carried;
}

}  // namespace

CarriedPassage CarryPassageOver(const BookTable& from, int book, int chapter, int verse1, int verse2,
                                std::string_view shownReference, const OpenVersion& to) {
    return CarryOver(from, book, chapter, verse1, verse2, shownReference, to);
}

}  // namespace oramiq
