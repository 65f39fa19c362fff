// The third step of reading citations: a citation's numbers taken as passages
// of one book of the version.  A first verse or a chapter the version lacks
// drops the passage; a range that runs past the end of a chapter or a book is
// shortened to it; a single number in a book of one chapter is its verse; of
// two numbers given for one chapter the version's is taken
// (chapter_of_two.h); and a citation written in another numbering than the
// version's is read in it and carried into the version's.
#pragma once

#include <optional>

#include "engine/numbering/numbering.h"
#include "engine/references/citation_grammar.h"
#include "engine/references/citation_reader.h"
#include "engine/references/reference.h"
#include "engine/versions/version_contents.h"

namespace oramiq::citations {

class Resolution {
public:
    explicit Resolution(const CitationReader& reader) : r_(reader) {}

    // The passage of book `book` an item of a citation names, or nothing.
    // `oneChapter`: the book has one chapter; `names`: the numbering the
    // book's name is written in when it is not the version's.
    std::optional<CitedPassage> ResolveItem(int book, const Item& source, bool oneChapter,
                                            const NumberingSystem* names = nullptr) const;

private:
    // The chapters and verses a citation is read against: the version's, or
    // those of the numbering its book names are written in.
    struct Chapters {
        const VersionContents& contents;
        const NumberingSystem* system = nullptr;  // instead of the contents
        int identity = -1;
        int VerseCount(int book, int chapter) const {
            return system != nullptr ? system->VerseCount(identity, chapter) : contents.VerseCount(book, chapter);
        }
        int LastChapter(int book) const {
            return system != nullptr ? system->ChapterCount(identity) : contents.LastChapter(book);
        }
    };

    std::optional<CitedPassage> ResolveItem(int book, const Item& source, bool oneChapter,
                                            const Chapters& contents) const;
    std::optional<CitedPassage> CarryIntoVersion(const CitedPassage& p, int identity, const NumberingSystem& from,
                                                 bool wholeChapters) const;

    const CitationReader& r_;
};

}  // namespace oramiq::citations
