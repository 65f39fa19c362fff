/*
 * Holds an opened version in memory with what is derived from it, and decides when its file must
 * be read again. Opening reads the text and builds the chapter index and contents at once; the
 * numbering, word index and citation readers are made at first use, behind once-flags or a lock,
 * so that threads can share one const version. A keeper holds two versions, the current one and
 * the one before it, and hands them out again while path and stamp still match the file.
 */
#include "engine/open_version.h"

#include <chrono>
#include <system_error>

#include "engine/book_names.h"
#include "engine/version_numbering.h"
#include "engine/word_index_file.h"
#include "texts/text_encoding.h"
#include "texts/text_errors.h"

namespace oramiq {
namespace {

VersionContents ContentsOf(const VersionIndex& index) {
    VersionContents contents;
    for (const ChapterPlace& place : index.Chapters()) contents.Add(place.Book, place.Chapter, place.Verses);
    return contents;
}

}  // namespace

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    std::error_code ec;
    FileStamp stamp;
    stamp.Size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    stamp.Modified = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return stamp;
}

// Members are initialised in the order the class declares them: path_ and text_ must stand before
// index_, which reads both, and index_ before contents_. The index is built from text_, since
// `text` has been moved from by then.
OpenVersion::OpenVersion(std::filesystem::path file, VersionText text, FileStamp stamp)
    : path_(std::move(file)),
      stamp_(stamp),
      text_(std::move(text)),
      index_(VersionIndex::Build(text_.View(), path_)),
      contents_(ContentsOf(index_)) {}

const NumberingSystem* OpenVersion::Numbering() const {
    // If the comparison throws, the flag stays unset and the next call tries again. A null result
    // counts as found and is not looked for twice.
    std::call_once(numberingFound_, [this] {
        numbering_ = ClosestNumbering(VersionChapters(contents_, IdentifyVersionBooks(index_.Books()))).System;
    });
    return numbering_;
}

const WordIndex& OpenVersion::Words() const {
    std::call_once(wordsBuilt_, [this] {
        // A version read from a file may have its index kept in the cache
        // folder: read from there while the file is as it was; built and kept
        // there when building takes long enough to be worth it.
        const std::filesystem::path& folder = WordIndexCacheFolder();
        // A stamp of size 0, as when the file could not be stamped at opening, cannot tell one
        // state of the file from another, so such a version is built anew and not cached.
        const bool cached = !folder.empty() && !path_.empty() && stamp_.Size != 0;
        const WordIndexKey key{stamp_.Size, static_cast<std::int64_t>(stamp_.Modified.time_since_epoch().count()),
                               Text().size()};
        const std::filesystem::path file = cached ? WordIndexCacheFile(folder, path_) : std::filesystem::path();
        if (cached) {
            if (std::optional<WordIndex> read = ReadWordIndexFile(file, key)) {
                words_ = std::make_unique<const WordIndex>(std::move(*read));
                return;
            }
        }
        const auto start = std::chrono::steady_clock::now();
        words_ = std::make_unique<const WordIndex>(WordIndex::Build(Text()));
        if (cached && std::chrono::steady_clock::now() - start >= WordIndexWorthKeeping())
            WriteWordIndexFile(file, *words_, key);
    });
    return *words_;
}

const CitationReader& OpenVersion::Citations(const NumberingSystem* numbering) const {
    // The lock is held while a reader is made, so two threads asking for the same numbering get
    // one reader. Systems are compared by address, and nullptr (no numbering) has a reader of its
    // own. The readers sit behind pointers, so a reference handed out earlier survives the
    // vector's growth.
    const std::lock_guard<std::mutex> lock(citationsLock_);
    for (const NumberedReader& made : citations_)
        if (made.Numbering == numbering) return *made.Reader;
    citations_.push_back({numbering, std::make_unique<CitationReader>(index_.Books(), contents_, numbering)});
    return *citations_.back().Reader;
}

std::shared_ptr<const OpenVersion> OpenVersion::Open(const std::filesystem::path& file) {
    // The stamp is taken before the read: a change while reading shows as a
    // changed file at the next action.
    const FileStamp stamp = StampOf(file).value_or(FileStamp{});
    VersionText text = VersionText::Read(file);
    return std::make_shared<const OpenVersion>(file, std::move(text), stamp);
}

// The lines are views, not copies: they must not outlive this version. A chapter the index lacks
// gives an empty list.
std::vector<std::string_view> OpenVersion::Chapter(int book, int chapter) const {
    const ChapterPlace* place = index_.Find(book, chapter);
    if (place == nullptr) return {};
    return CollectChapter(Text().substr(place->Offset), static_cast<std::size_t>(place->Verses));
}

int OpenVersion::VerseCount(int book, int chapter) const {
    const ChapterPlace* place = index_.Find(book, chapter);
    return place == nullptr ? 0 : place->Verses;
}

std::shared_ptr<const OpenVersion> OpenFirstVersion(const std::vector<std::filesystem::path>& dirs,
                                                    VersionScan& report) {
    // Folders and files are tried in the order given, and the first that opens ends the search, so
    // `report` tells only of the files met up to then. An IoError on one file is noted and the
    // next is tried.
    for (const auto& dir : dirs)
        for (const auto& name : ListVersionFiles(dir)) {
            const std::filesystem::path file = dir / name;
            try {
                const FileStamp stamp = StampOf(file).value_or(FileStamp{});
                VersionText text = VersionText::Read(file);
                if (DetectWholeTextEncoding(text.View()) == TextEncoding::Utf8) {
                    report.Skipped.push_back(Utf8VersionFileMessage(file));
                    report.Utf8Files.push_back(file);
                    continue;
                }
                auto version = std::make_shared<const OpenVersion>(file, std::move(text), stamp);
                report.Versions.push_back({version->Title(), name, dir});
                return version;
            } catch (const IoError& e) {
                if (!report.Error.empty()) report.Error += '\n';
                report.Error += e.what();
                report.Unreadable.push_back(e);
            }
        }
    return nullptr;
}

bool VersionKeeper::Unchanged(const std::shared_ptr<const OpenVersion>& version, const std::filesystem::path& file) {
    // Paths are compared as written, so another spelling of the same path counts as another file.
    // A file that can no longer be stamped counts as changed.
    if (version == nullptr || version->Path() != file) return false;
    const std::optional<FileStamp> now = StampOf(file);
    return now && *now == version->Stamp();
}

std::shared_ptr<const OpenVersion> VersionKeeper::Get(const std::filesystem::path& file) {
    if (Unchanged(held_, file)) return held_;
    if (Unchanged(left_, file)) {
        std::swap(held_, left_);
        return held_;
    }
    // The old version is let go before the new one is read, so both need not be in memory together
    // unless a caller still holds the old. If opening throws, nothing is held.
    held_.reset();
    held_ = OpenVersion::Open(file);
    return held_;
}

std::shared_ptr<const OpenVersion> VersionKeeper::Open(const std::filesystem::path& file) const {
    if (Unchanged(held_, file)) return held_;
    if (Unchanged(left_, file)) return left_;
    return OpenVersion::Open(file);
}

void VersionKeeper::Keep(std::shared_ptr<const OpenVersion> version) {
    // Only a version of another file moves to left_; a fresh reading of the same file replaces the
    // stale one. With A held and B left, keeping C gives C and A, while keeping a new reading of A
    // gives that and B.
    if (held_ != nullptr && (version == nullptr || held_->Path() != version->Path())) left_ = std::move(held_);
    held_ = std::move(version);
}

}  // namespace oramiq
