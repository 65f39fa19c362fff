/*
 * Finds which numbering a version follows by comparing its verse counts with those of each
 * candidate system. VersionChapters tabulates the version by book identity, Fit scores one system
 * against that table, and ClosestNumbering keeps the best score or gives no system when too little
 * agrees. The NumberingInForce functions do no counting themselves: they rely on a name, a
 * callback or what the open version reports.
 */
#include "engine/numbering/version_numbering.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/references/book_names.h"
#include "engine/versions/open_version.h"
#include "texts/book_table.h"

namespace oramiq {
namespace {

// The systems a version may be found to follow, those chosen first among
// equals first.  SWORD maps every other system as if it were numbered like
// its hub (KJVA), even those that are not (SynodalProt, MT, LXX...): a
// version found to follow one of them would never have its passages mapped.
// They are still there for the settings to name.
constexpr std::array<std::string_view, 9> kCandidates = {"Synodal", "KJV",    "KJVA",    "NRSV",  "NRSVA",
                                                         "Vulg",    "Calvin", "DarbyFr", "Segond"};

// The position in kCandidates; a name not listed gets the list's size, which ClosestNumbering uses
// to skip it.
int Preference(std::string_view name) {
    return static_cast<int>(std::find(kCandidates.begin(), kCandidates.end(), name) - kCandidates.begin());
}

// Compares up to the longer of the two books. Version counts 10, 20 against a system's 10, 21, 5
// give one agreeing chapter and two differing; a chapter empty on both sides counts as neither.
NumberingFit Fit(const NumberingSystem& system, std::span<const BookChapters> version) {
    NumberingFit fit{&system, 0, 0};
    std::vector<bool> held;
    for (const BookChapters& book : version) {
        if (book.Book < 0) continue;
        if (held.size() <= static_cast<std::size_t>(book.Book)) held.resize(static_cast<std::size_t>(book.Book) + 1);
        if (held[static_cast<std::size_t>(book.Book)]) continue;  // a second book of the same name
        held[static_cast<std::size_t>(book.Book)] = true;
        const int chapters = std::max(static_cast<int>(book.Verses.size()), system.ChapterCount(book.Book));
        for (int k = 1; k <= chapters; ++k) {
            const int ours =
                k <= static_cast<int>(book.Verses.size()) ? book.Verses[static_cast<std::size_t>(k - 1)] : 0;
            if (ours != system.VerseCount(book.Book, k))
                ++fit.DifferingChapters;
            else if (ours != 0)
                ++fit.AgreeingChapters;
        }
    }
    // Kept apart from the differing chapters, so that a version with only some of the books is
    // judged first on those it has.
    for (int book : system.Books())
        if (static_cast<std::size_t>(book) >= held.size() || !held[static_cast<std::size_t>(book)])
            fit.ChaptersOfMissingBooks += system.ChapterCount(book);
    return fit;
}

}  // namespace

NumberingFit ClosestNumbering(std::span<const BookChapters> version) {
    const bool anyBook = std::any_of(version.begin(), version.end(), [](const BookChapters& b) { return b.Book >= 0; });
    // Without an identified book no fit would have a differing chapter, and the test at the end, 0
    // < 0, would let a system through on no evidence.
    if (!anyBook) return {};
    NumberingFit best;
    // Tuples compare from the left, so 1 differing chapter with 50 missing beats 2 differing with
    // none missing. Preference settles only full ties of both counts.
    auto rank = [](const NumberingFit& f) {
        return std::make_tuple(f.DifferingChapters, f.ChaptersOfMissingBooks, Preference(f.System->Name()),
                               f.System->Name());
    };
    for (const NumberingSystem& system : NumberingSystems()) {
        if (Preference(system.Name()) == static_cast<int>(kCandidates.size())) continue;
        const NumberingFit fit = Fit(system, version);
        if (best.System == nullptr || rank(fit) < rank(best)) best = fit;
    }
    int chapters = 0;
    for (const BookChapters& book : version)
        if (book.Book >= 0)
            chapters +=
                static_cast<int>(std::count_if(book.Verses.begin(), book.Verses.end(), [](int v) { return v > 0; }));
    // At least half of the chapters that have verses must agree: of 10, 5 are enough and 4 are
    // not.
    if (best.AgreeingChapters * 2 < chapters) return {};
    return best;
}

std::vector<BookChapters> VersionChapters(const VersionContents& contents, std::span<const int> identities) {
    std::vector<BookChapters> books;
    // The index is the version's book number, counted from 1. Books without an identity or without
    // chapters are left out, and Fit then sees them as missing.
    for (std::size_t n = 1; n < identities.size(); ++n) {
        const int identity = identities[n];
        const int last = contents.LastChapter(static_cast<int>(n));
        if (identity < 0 || last == 0) continue;
        BookChapters book{identity, {}};
        for (int k = 1; k <= last; ++k) book.Verses.push_back(contents.VerseCount(static_cast<int>(n), k));
        books.push_back(std::move(book));
    }
    return books;
}

NumberingFit ClosestNumbering(const BookTable& books, const VersionContents& contents) {
    return ClosestNumbering(VersionChapters(contents, IdentifyVersionBooks(books)));
}

VersionNumbering NumberingInForce(std::string_view named, const OpenVersion& version) {
    // Only System is filled in here; the chapter counts of this fit keep their defaults.
    return ChooseNumbering(named, [&] {
        NumberingFit found;
        found.System = version.Numbering();
        return found;
    });
}

const NumberingSystem* NumberingInForce(const OpenVersion& version, const AskNumbering& asked) {
    // A callback that is set has the last word, even when it returns nullptr.
    return asked ? asked() : version.Numbering();
}

NumberingFit ReadVersionNumbering(const std::filesystem::path& file) {
    // The pointer keeps the version alive while its books and contents are read. The result may
    // outlive it, as its System points into the static list.
    const std::shared_ptr<const OpenVersion> version = OpenVersion::Open(file);
    return ClosestNumbering(version->Books(), version->Contents());
}

}  // namespace oramiq
