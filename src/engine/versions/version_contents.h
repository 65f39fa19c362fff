// Which chapters a version holds and how many verses each has: what a
// citation is checked against before it is taken as a passage of the version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace oramiq {

class VersionContents {
public:
    // Verses of chapter k of book b, as a look-up would collect them; 0 when
    // the chapter is not in the version.
    int VerseCount(int book, int chapter) const;

    // The highest chapter number of book b; 0 when the book has none.
    int LastChapter(int book) const;

    // The book has chapter 1 and no other.
    bool HasOneChapter(int book) const;

    // The first marker of a chapter counts, as in a look-up.
    void Add(int book, int chapter, int verses);

private:
    std::vector<std::vector<std::uint16_t>> books_;  // [book][chapter], 0: absent
};

// True for the marker line that a look-up of chapter k of book b takes as
// the chapter's start, with b and k: LookUpMarkerNumbers (texts/chapter_marker.h).
bool ChapterALookUpFinds(std::string_view line, int& book, int& chapter);

// Reads the whole version file once (OpenVersion::Contents of a version
// opened for the purpose).  Throws IoError.
VersionContents ReadVersionContents(const std::filesystem::path& file);

}  // namespace oramiq
