/*
 * Carries passages between versions by splitting them into single verses, mapping each one and
 * joining neighbours again. Book numbers belong to one version, while identities are common to
 * all, so IdentityOf and BookWithIdentity translate at either end of a mapping. CarryReference
 * runs the whole path: it reads a reference into passages, hands them to MapPassages, and writes
 * the resulting list and its note. On the way MapPassage records verses that found no place and
 * target verses that hold more than was asked, from which LackOf picks one verdict.
 */
#include "engine/numbering/passage_mapping.h"

#include <algorithm>

#include "engine/references/book_names.h"
#include "engine/references/reference_reading.h"
#include "engine/versions/open_version.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

int IdentityOf(const MappedVersion& version, int book) {
    return book >= 0 && static_cast<std::size_t>(book) < version.Identities.size()
               ? version.Identities[static_cast<std::size_t>(book)]
               : -1;
}

// Gives 0 when no book fits, and the first when several share an identity. The identity must not
// be negative: -1 would match the first book whose name is unknown, which is why callers test the
// span's Book beforehand.
int BookWithIdentity(const MappedVersion& version, int identity) {
    for (int n : version.Books.Books())
        if (IdentityOf(version, n) == identity) return n;
    return 0;
}

// Systems are compared by address, which works because they all stand in one static list. With a
// numbering unknown on either side, the numbers are kept.
bool Mapped(const MappedVersion& from, const MappedVersion& to) {
    return from.Numbering != nullptr && to.Numbering != nullptr && from.Numbering != to.Numbering;
}

// Where a verse of `from` (book by identity) stands in `to`, a heading read
// as the first verse, or as no verse at all.
VerseSpan Carry(const MappedVersion& from, int identity, int chapter, int verse, const MappedVersion& to,
                HeadingPlace headings = HeadingPlace::FirstVerse) {
    VerseSpan span = Mapped(from, to) ? MapVerse(*from.Numbering, identity, chapter, verse, *to.Numbering)
                                      : VerseSpan{identity, chapter, verse, verse};
    if (span.Book < 0) return span;
    // Must stand before the clamping below, which turns a heading's 0-0 into 1-1 and would hide
    // it. A span 0-1 also holds a real verse, so it passes here and becomes 1-1.
    if (span.Last < 1 && headings == HeadingPlace::Nowhere) return {};
    span.First = std::max(span.First, 1);
    span.Last = std::max(span.Last, span.First);
    return span;
}

// The verses of `to` a verse of `from` stands for, its book identified.
std::vector<PlacedVerse> CarryIdentified(const MappedVersion& from, int identity, const PlacedVerse& v,
                                         const MappedVersion& to, HeadingPlace headings) {
    const VerseSpan span = Carry(from, identity, v.Chapter, v.Verse, to, headings);
    const int book = span.Book >= 0 ? BookWithIdentity(to, span.Book) : 0;
    // Counts come from the target version's own contents, not from its numbering system, so a
    // range 5-7 in a chapter of 6 verses yields 5 and 6. Book 0 yields nothing.
    const int count = book != 0 ? to.Contents.VerseCount(book, span.Chapter) : 0;
    std::vector<PlacedVerse> carried;
    for (int t = span.First; book != 0 && t <= std::min(span.Last, count); ++t)
        carried.push_back({book, span.Chapter, t});
    return carried;
}

// Joins a verse only to the range just before it, so the order of the input matters. If chapter 1
// has 31 verses, then 1:30, 1:31, 2:1 become one passage 1:30-2:1; a gap or a step back starts a
// new one.
std::vector<CitedPassage> Ranges(const std::vector<PlacedVerse>& verses, const VersionContents& contents) {
    std::vector<CitedPassage> out;
    for (const PlacedVerse& v : verses) {
        if (!out.empty()) {
            CitedPassage& last = out.back();
            const bool next = last.Book == v.Book && ((last.LastChapter == v.Chapter && last.Verse2 + 1 == v.Verse) ||
                                                      (last.LastChapter + 1 == v.Chapter && v.Verse == 1 &&
                                                       last.Verse2 == contents.VerseCount(v.Book, last.LastChapter)));
            if (next) {
                last.LastChapter = v.Chapter;
                last.Verse2 = v.Verse;
                continue;
            }
        }
        out.push_back({v.Book, v.Chapter, v.Verse, v.Chapter, v.Verse});
    }
    return out;
}

}  // namespace

MappedVersion::MappedVersion(const BookTable& books, const VersionContents& contents, const NumberingSystem* numbering)
    : Books(books), Contents(contents), Numbering(numbering), Identities(IdentifyVersionBooks(books)) {}

// Reader stays null here; CarryReference then makes a reader of its own unless the caller sets
// one.
MappedVersion::MappedVersion(const NumberedVersion& version)
    : MappedVersion(version.Version.Books(), version.Version.Contents(), version.Numbering) {}

// For 1:30-3:2 this gives chapter 1 from verse 30 to its end, the whole of chapter 2, and verses 1
// and 2 of chapter 3. Ends beyond a chapter's count are cut to it.
std::vector<PlacedVerse> PassageVerses(const CitedPassage& p, const VersionContents& contents) {
    std::vector<PlacedVerse> verses;
    for (int c = p.Chapter; c <= p.LastChapter; ++c) {
        const int count = contents.VerseCount(p.Book, c);
        const int first = c == p.Chapter ? p.Verse1 : 1;
        const int last = c == p.LastChapter ? std::min(p.Verse2, count) : count;
        for (int v = std::max(first, 1); v <= last; ++v) verses.push_back({p.Book, c, v});
    }
    return verses;
}

std::vector<PlacedVerse> MapVerseInto(const PlacedVerse& verse, const MappedVersion& from, const MappedVersion& to,
                                      HeadingPlace headings) {
    const int identity = IdentityOf(from, verse.Book);
    // Only an identified book can go through the numbering systems. Otherwise the numbers are kept
    // in the book SameBookIn finds, and `headings` has no effect.
    if (identity >= 0) return CarryIdentified(from, identity, verse, to, headings);
    const int book = SameBookIn(from.Books, verse.Book, to.Books);
    if (book != 0 && verse.Verse <= to.Contents.VerseCount(book, verse.Chapter))
        return {{book, verse.Chapter, verse.Verse}};
    return {};
}

PassageMapping MapPassage(const CitedPassage& passage, const MappedVersion& from, const MappedVersion& to) {
    PassageMapping mapping;
    const std::vector<PlacedVerse> source = PassageVerses(passage, from.Contents);
    const int identity = IdentityOf(from, passage.Book);
    if (identity < 0) {
        // A book the names do not tell: the same numbers in the book found
        // by its abbreviation, name or place.
        const int book = SameBookIn(from.Books, passage.Book, to.Books);
        std::vector<PlacedVerse> target;
        for (const PlacedVerse& v : source)
            if (book != 0 && v.Verse <= to.Contents.VerseCount(book, v.Chapter))
                target.push_back({book, v.Chapter, v.Verse});
            else
                ++mapping.Missing;
        mapping.Passages = Ranges(target, to.Contents);
        return mapping;
    }

    std::vector<PlacedVerse> target;
    for (const PlacedVerse& v : source) {
        const std::vector<PlacedVerse> carried = CarryIdentified(from, identity, v, to, HeadingPlace::FirstVerse);
        if (carried.empty()) ++mapping.Missing;
        // Two source verses may land on one target verse; it is listed once, and neither counts as
        // missing.
        for (const PlacedVerse& placed : carried)
            if (std::find(target.begin(), target.end(), placed) == target.end()) target.push_back(placed);
    }
    // A verse shown that holds verses outside the passage: the passage is
    // only part of it.
    for (const PlacedVerse& t : target) {
        // Maps each target verse back to see what else it holds. If source verse 15 landed on 14,
        // and 14 maps back to 14-15, verse 14 is not in the source and the passage is Partial. A
        // verse with no way back leaves the flag alone.
        const VerseSpan back = Carry(to, IdentityOf(to, t.Book), t.Chapter, t.Verse, from);
        for (int v = back.First; back.Book >= 0 && v <= back.Last && !mapping.Partial; ++v) {
            const PlacedVerse original{BookWithIdentity(from, back.Book), back.Chapter, v};
            if (std::find(source.begin(), source.end(), original) == source.end()) mapping.Partial = true;
        }
    }
    mapping.Passages = Ranges(target, to.Contents);
    return mapping;
}

PassageMapping MapPassages(std::span<const CitedPassage> passages, const MappedVersion& from, const MappedVersion& to) {
    PassageMapping all;
    for (const CitedPassage& p : passages) {
        PassageMapping one = MapPassage(p, from, to);
        // Ranges are not joined across list entries, so neighbouring passages of the list stay
        // separate.
        all.Passages.insert(all.Passages.end(), one.Passages.begin(), one.Passages.end());
        all.Partial = all.Partial || one.Partial;
        all.Missing += one.Missing;
    }
    return all;
}

// The order ranks the lacks: an empty result usually has missing verses as well, so it is tested
// first, and missing verses outrank a partial one.
MappingLack LackOf(const PassageMapping& mapping) {
    if (mapping.Passages.empty()) return MappingLack::Place;
    if (mapping.Missing > 0) return MappingLack::SomeVerses;
    if (mapping.Partial) return MappingLack::PartOfVerse;
    return MappingLack::None;
}

// The title is joined in byte for byte, so it must already be in Windows-1251.
std::string MappingNote(const PassageMapping& mapping, std::string_view title) {
    switch (LackOf(mapping)) {
        case MappingLack::Place: return W1251("В переводе «") + std::string(title) + W1251("» этого места нет.");
        case MappingLack::SomeVerses:
            return W1251("В переводе «") + std::string(title) + W1251("» нет части стихов этого места.");
        case MappingLack::PartOfVerse:
            return W1251("В переводе «") + std::string(title) +
                   W1251("» это место — часть показанного стиха: нумерация стихов различается.");
        case MappingLack::None: break;
    }
    return {};
}

CarriedReference CarryReference(std::string_view reference, const MappedVersion& from, const MappedVersion& to,
                                std::string_view toTitle) {
    CarriedReference carried;
    const std::vector<CitedPassage> passages =
        from.Reader != nullptr ? ReferencePassages(reference, *from.Reader)
                               : ReferencePassages(reference, CitationReader(from.Books, from.Contents));
    // A single passage whose numbers are kept needs no rewriting, so Carried stays false. A list
    // is carried even then, since its books must be found and written anew for the other version.
    if (passages.empty() || (!Mapped(from, to) && passages.size() < 2)) return carried;
    const PassageMapping mapping = MapPassages(passages, from, to);
    // Leaves Note empty and Lack at None, so a caller learns that the place is absent only from
    // Carried being false.
    if (mapping.Passages.empty()) return carried;
    carried.Carried = true;
    carried.Reference = PassageListReference(to.Books, mapping.Passages);
    carried.Note = MappingNote(mapping, toTitle);
    carried.Lack = LackOf(mapping);
    return carried;
}

}  // namespace oramiq
