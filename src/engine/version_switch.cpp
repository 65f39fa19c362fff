/*
 * Carries a passage from one version to another: the book is matched first, then the reference is
 * written with the new version's abbreviation and looked up in its file. Missing is filled in when
 * the book or the place is not found.
 */
#include "engine/version_switch.h"

#include "engine/passage_retrieval.h"
#include "engine/reference.h"
#include "texts/windows1251.h"

namespace oramiq {

// All abbreviations are tried before any name, and the same number only when both versions have
// equally many books; 0 means no match.
int SameBookIn(const BookTable& from, int book, const BookTable& to) {
    if (!from.Has(book)) return 0;
    const BookEntry& entry = from.Entry(book);
    // Empty texts never match, or two books without abbreviations would pass for the same one.
    const auto same = [](std::string_view a, std::string_view b) {
        return !a.empty() && AnsiUpper(StripSpaces(a)) == AnsiUpper(StripSpaces(b));
    };
    for (int n : to.Books())
        if (same(entry.Abbrev, to.Entry(n).Abbrev)) return n;
    for (int n : to.Books())
        if (same(entry.Name, to.Entry(n).Name)) return n;
    if (from.BookCount() == to.BookCount() && to.Has(book)) return book;
    return 0;
}

CarriedPassage CarryPassageOver(const BookTable& from, int book, int chapter, int verse1, int verse2,
                                std::string_view shownReference, const BookTable& to,
                                const std::filesystem::path& toFile, std::string_view toTitle) {
    CarriedPassage carried;
    carried.Book = SameBookIn(from, book, to);
    const std::string lacks = W1251("В переводе «") + std::string(toTitle) + W1251("» нет ");
    if (carried.Book == 0) {
        carried.Reference = std::string(shownReference);
        carried.Missing = lacks + W1251("книги «") + from.Entry(book).Name + W1251("».");
        return carried;
    }
    carried.Reference = CanonicalReference(to.Entry(carried.Book).Abbrev, chapter, verse1, verse2);
    const PassageLookup passage = LookupPassage(toFile, to, carried.Book, chapter, verse1, verse2);
    // The reference stays set here, naming the place that was looked for.
    if (!passage.Found) carried.Missing = lacks + W1251("места ") + carried.Reference + ".";
    return carried;
}

}  // namespace oramiq
