/*
 * Tries the pair in both orders against the Russian and English numberings and goes on only when a
 * single order fits. The verse that proved that order is then mapped into the version's own
 * numbering, which decides between the two numbers.
 */
#include "engine/references/chapter_of_two.h"

namespace oramiq {
namespace {

// A verse of Synodal chapter `greek` that the mapping puts into KJV chapter
// `hebrew`, with where it lands; none when no verse does.
struct SharedVerse {
    int GreekVerse = 0;
    int HebrewVerse = 0;
};

std::optional<SharedVerse> Shared(const NumberingSystem& greekSystem, const NumberingSystem& hebrewSystem, int book,
                                  int greek, int hebrew) {
    const int verses = greekSystem.VerseCount(book, greek);
    if (verses == 0 || hebrewSystem.VerseCount(book, hebrew) == 0) return std::nullopt;
    for (int v = 1; v <= verses; ++v) {
        const VerseSpan at = MapVerse(greekSystem, book, greek, v, hebrewSystem);
        // The first verse to land there is enough. For 9/10, the opening verses of Synodal 9 go to
        // KJV 9 and are passed over until one reaches KJV 10.
        if (at.Book == book && at.Chapter == hebrew) return SharedVerse{v, at.First};
    }
    return std::nullopt;
}

// The chapter a verse lands in, in the version's numbering; 0 when none.
int ChapterIn(const NumberingSystem& from, int book, int chapter, int verse, const NumberingSystem& version) {
    const VerseSpan at = MapVerse(from, book, chapter, verse, version);
    return at.Book == book ? at.Chapter : 0;
}

}  // namespace

std::optional<int> ChapterOfTwo(int book, int first, int second, const NumberingSystem* version) {
    if (version == nullptr || book < 0 || first == second) return std::nullopt;
    const NumberingSystem* greek = NumberingOfLanguage(CitationLanguage::Russian);
    const NumberingSystem* hebrew = NumberingOfLanguage(CitationLanguage::English);
    if (greek == nullptr || hebrew == nullptr) return std::nullopt;
    const std::optional<SharedVerse> firstGreek = Shared(*greek, *hebrew, book, first, second);
    const std::optional<SharedVerse> secondGreek = Shared(*greek, *hebrew, book, second, first);
    // Equal flags mean that neither order fits or both do. For 22/23, Synodal 22 reaches KJV 23
    // but Synodal 23 is KJV 24, so one flag is set.
    if (firstGreek.has_value() == secondGreek.has_value()) return std::nullopt;
    const int greekChapter = firstGreek ? first : second;
    const int hebrewChapter = firstGreek ? second : first;
    const SharedVerse verse = firstGreek ? *firstGreek : *secondGreek;
    // The Greek number is tested first, so it wins if both tests would pass.
    if (ChapterIn(*greek, book, greekChapter, verse.GreekVerse, *version) == greekChapter) return greekChapter;
    if (ChapterIn(*hebrew, book, hebrewChapter, verse.HebrewVerse, *version) == hebrewChapter) return hebrewChapter;
    return std::nullopt;
}

}  // namespace oramiq
