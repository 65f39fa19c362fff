// The version in use, opened: its file read once and indexed in the same
// pass, so that every look-up, list, citation check, search and quotation
// reads the held text instead of the file.  Where the programs keep a cache
// folder for layouts (version_layout_file.h) and it holds a fresh one for the
// file, the version is opened from it without reading the text: a look-up
// then reads only the chapters it shows, and the whole text is read when
// something first needs all of it (a search, the word index).  A version is kept while its file
// stays as it was; VersionKeeper checks the file's size and time of change
// before each action and reads an edited, truncated or replaced file afresh.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/numbering/numbering.h"
#include "engine/references/citation_reader.h"
#include "engine/search/word_index.h"
#include "engine/versions/cache_file.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"
#include "texts/version_catalogue.h"
#include "texts/version_header.h"
#include "texts/version_index.h"

namespace oramiq {

// What tells a changed file from the one that was read.
struct FileStamp {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Modified{};
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when the file cannot be looked at (it went away).
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

class OpenVersion {
public:
    // Reads and indexes the file, or takes its layout from the cache folder
    // `caches` name while it is fresh (and keeps it there when it is not).
    // The version keeps its word index in `caches` too.  Throws IoError.
    static std::shared_ptr<const OpenVersion> Open(const std::filesystem::path& file, const CacheFolders& caches = {});

    // The version from a fresh layout in the cache folder, its text not read;
    // null when there is none.  `utf8` tells whether the text is in UTF-8.
    static std::shared_ptr<const OpenVersion> OpenLaidOut(const std::filesystem::path& file, const FileStamp& stamp,
                                                          bool& utf8, const CacheFolders& caches);

    // Keeps the layout of a version read whole in its cache folder, when it
    // has one and the kept layout is not fresh.
    void KeepLayout() const;

    // A version from text in memory (tests, fuzzing, benchmarks), or read by
    // Open with the cache folders it keeps its files in.
    OpenVersion(std::filesystem::path file, VersionText text, FileStamp stamp = {}, CacheFolders caches = {});
    OpenVersion(const OpenVersion&) = delete;
    OpenVersion& operator=(const OpenVersion&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const FileStamp& Stamp() const { return stamp_; }
    // The whole readable text, read on first use when the version was opened
    // from its layout.  Throws IoError when it cannot be read or is no longer
    // the text the layout was made from.
    std::string_view Text() const;

    // True when the text is held (read whole), false while only the
    // chapters asked for have been read.
    bool HoldsText() const { return textHeld_.load(); }

    const std::string& Title() const { return index_.Title(); }
    DisplayFont Font(const DisplayFont& defaults) const { return index_.Font(defaults); }
    const BookTable& Books() const { return index_.Books(); }
    const VersionIndex& Index() const { return index_; }
    const VersionContents& Contents() const { return contents_; }

    // The numbering system the version's chapters and verses tell
    // (version_numbering.h), found on first use; nullptr when none is close.
    const NumberingSystem* Numbering() const;

    // The citation reader over the version's books (and their identities as
    // books of the Bible) and chapters that reads two numbers of a chapter
    // ("Пс 22 (23):1") by `numbering`: the numbering in force for the version,
    // which its settings may name instead of the one found.  Prepared on first
    // use for each numbering and kept.
    const CitationReader& Citations(const NumberingSystem* numbering) const;

    // The verse lines of chapter k of book b as a look-up collects them;
    // empty when the version has no such chapter.  The views point into the
    // held text.
    std::vector<std::string_view> Chapter(int book, int chapter) const;

    // Verses of chapter k of book b as a look-up collects them; 0 when absent.
    int VerseCount(int book, int chapter) const;

    // The index of the version's words for the ranked search, built from the
    // held text on first use and kept; never read from the version file
    // again.  Where the version has a cache folder for word indexes
    // (word_index_file.h), an index that took long to build
    // (CacheFolders::WordIndexWorthKeeping) is kept there, and read back
    // while the file keeps its size and time of change.
    const WordIndex& Words() const;

    // A version opened from its layout (OpenLaidOut).
    struct LaidOut {};
    OpenVersion(LaidOut, std::filesystem::path file, VersionIndex index, std::uint64_t textSize, FileStamp stamp,
                CacheFolders caches);

private:
    // The bytes of a chapter read from the file alone.
    const VersionText& ChapterText(const ChapterPlace& place) const;

    std::filesystem::path path_;
    FileStamp stamp_;
    CacheFolders caches_;
    mutable VersionText text_;
    mutable std::once_flag textRead_;
    mutable std::atomic<bool> textHeld_{true};
    std::uint64_t textSize_ = 0;
    VersionIndex index_;
    VersionContents contents_;
    mutable std::mutex chaptersLock_;
    mutable std::map<std::pair<int, int>, VersionText> chapters_;  // read alone, by book and chapter
    mutable std::once_flag numberingFound_;
    mutable const NumberingSystem* numbering_ = nullptr;
    // The readers made, over index_'s books and contents_, by their numbering.
    struct NumberedReader {
        const NumberingSystem* Numbering;
        std::unique_ptr<CitationReader> Reader;
    };
    mutable std::once_flag wordsBuilt_;
    mutable std::unique_ptr<const WordIndex> words_;
    mutable std::mutex citationsLock_;
    mutable std::vector<NumberedReader> citations_;
};

// The first version of the folders in the catalogue's order (ScanVersions),
// opened: the files are read one at a time until one is a version in
// Windows-1251, so that the one used is read once and the others not at all.
// Files before it that are in UTF-8 or cannot be read are named in `report`
// as a scan names them.  Null when there is none.
std::shared_ptr<const OpenVersion> OpenFirstVersion(const std::vector<std::filesystem::path>& dirs, VersionScan& report,
                                                    const CacheFolders& caches = {});

// The open version of the window or a command: opened on first use, kept
// while its file is unchanged, dropped by a rescan.  The version left by a
// switch is kept as well, so that switching back and forth reads neither file
// again while both stay as they were.
class VersionKeeper {
public:
    // The versions read keep their files in `caches`.
    explicit VersionKeeper(CacheFolders caches = {}) : caches_(std::move(caches)) {}

    // The version of `file`, opened afresh when it is another file, when it
    // was dropped or when the file's size or time of change differ from when
    // it was read.  The version left is taken back when it is that file,
    // unchanged.  A file that went away throws IoError (nothing is kept).
    std::shared_ptr<const OpenVersion> Get(const std::filesystem::path& file);

    // The version of `file` for a switch to it: the one kept, when it is that
    // file unchanged, else read.  What is held does not change.  Throws IoError.
    std::shared_ptr<const OpenVersion> Open(const std::filesystem::path& file) const;

    // The version kept (held or left) of `file`, while the file is unchanged;
    // null otherwise.  Nothing is read, and what is held does not change.
    std::shared_ptr<const OpenVersion> Kept(const std::filesystem::path& file) const;

    void Drop() {
        held_.reset();
        left_.reset();
    }

    // Keeps a version just opened (by a version switch), and the one held
    // until now as the version left.
    void Keep(std::shared_ptr<const OpenVersion> version);

    // What is held now, without any check; null when nothing is.
    const OpenVersion* Held() const { return held_.get(); }

    // The version left by the last switch, without any check; null when none.
    const OpenVersion* Left() const { return left_.get(); }

private:
    // `version` when it is of `file` and the file is unchanged.
    static bool Unchanged(const std::shared_ptr<const OpenVersion>& version, const std::filesystem::path& file);

    CacheFolders caches_;
    std::shared_ptr<const OpenVersion> held_;
    std::shared_ptr<const OpenVersion> left_;
};

}  // namespace oramiq
