#include "engine/versions/version_switch.h"

#include "engine/passages/passage_retrieval.h"
#include "engine/references/book_names.h"
#include "engine/references/reference.h"
#include "engine/versions/open_version.h"
#include "texts/windows1251.h"

namespace oramiq {

int SameBookIn(const BookTable& from, int book, const BookTable& to) {
    if (!from.Has(book)) return 0;
    const int identity = IdentifyVersionBooks(from)[static_cast<std::size_t>(book)];
    const std::vector<int> identities = IdentifyVersionBooks(to);
    const auto identityOf = [&](int n) { return identities[static_cast<std::size_t>(n)]; };
    if (identity >= 0)
        for (int n : to.Books())
            if (identityOf(n) == identity) return n;
    // A book the names do not tell: by its own abbreviation or name, or by
    // its place; never one known to be another book.
    const auto other = [&](int n) { return identity >= 0 && identityOf(n) >= 0 && identityOf(n) != identity; };
    const BookEntry& entry = from.Entry(book);
    const auto same = [](std::string_view a, std::string_view b) {
        return !a.empty() && AnsiUppercase(StripSpaces(a)) == AnsiUppercase(StripSpaces(b));
    };
    for (int n : to.Books())
        if (same(entry.Abbrev, to.Entry(n).Abbrev) && !other(n)) return n;
    for (int n : to.Books())
        if (same(entry.Name, to.Entry(n).Name) && !other(n)) return n;
    if (from.BookCount() == to.BookCount() && to.Has(book) && !other(book)) return book;
    return 0;
}

namespace {

CarriedPassage CarryOver(const BookTable& from, int book, int chapter, int verse1, int verse2,
                         std::string_view shownReference, const OpenVersion& toVersion) {
    const BookTable& to = toVersion.Books();
    const std::string& toTitle = toVersion.Title();
    CarriedPassage carried;
    carried.Book = SameBookIn(from, book, to);
    const std::string lacks = W1251("В переводе «") + std::string(toTitle) + W1251("» нет ");
    if (carried.Book == 0) {
        carried.Reference = std::string(shownReference);
        carried.Missing = lacks + W1251("книги «") + from.Entry(book).Name + W1251("».");
        carried.Lacks = CarriedPassage::Lack::Book;
        carried.LackingBook = from.Entry(book).Name;
        return carried;
    }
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
