/*
 * Turns a version file into an object that can be shared, either by reading and indexing the whole
 * text or from a layout kept earlier, which leaves the text on disk until it is needed. The file's
 * size and time, taken before reading, stay with the object: they key the kept layout and word
 * index, are compared again after a later read, and decide in VersionKeeper whether the object may
 * be used again. Costlier parts are made on first use inside const methods, under once flags or
 * mutexes, so that threads sharing a version do not make them twice.
 */
#include "engine/versions/open_version.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/numbering/version_numbering.h"
#include "engine/references/book_names.h"
#include "engine/search/word_index_file.h"
#include "engine/versions/cache_file.h"
#include "engine/versions/version_layout_file.h"
#include "file_system/file_system.h"
#include "texts/text_encoding.h"
#include "texts/text_errors.h"
#include "texts/version_file_encoding.h"
#include "texts/version_text_reads.h"

namespace oramiq {
namespace {

// Add keeps the first count it gets for a chapter, so the order of index.Chapters() decides should
// a chapter occur twice.
VersionContents ContentsOf(const VersionIndex& index) {
    VersionContents contents;
    for (const ChapterPlace& place : index.Chapters()) contents.Add(place.Book, place.Chapter, place.Verses);
    return contents;
}

// The time goes in as the raw tick count of the file clock, so equality is exact. Reading and
// writing a layout must both build the key here, or a kept layout would never match.
VersionLayoutKey LayoutKey(const FileStamp& stamp) {
    return {stamp.Size, static_cast<std::int64_t>(stamp.Modified.time_since_epoch().count())};
}

// Where the layout of a version file is kept; empty when the programs keep
// none or the version is not a file's.
std::filesystem::path LayoutFile(const std::filesystem::path& file, const FileStamp& stamp,
                                 const std::filesystem::path& folder) {
    // Size 0 also stands for a stamp that could not be taken, since Open falls back to
    // FileStamp{}. Such a version, like one made from memory with the default stamp, gets no
    // layout file.
    if (folder.empty() || file.empty() || stamp.Size == 0) return {};
    return VersionCacheFile(folder, file, u8".layout");
}

// The file no longer holds the text the version was opened from.
IoError ChangedWhileRead(const std::filesystem::path& file) {
    return IoError("Файл «" + DisplayPath(file) + "» изменился, пока его читали: повторите действие");
}

}  // namespace

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    std::error_code ec;
    FileStamp stamp;
    stamp.Size = std::filesystem::file_size(file, ec);
    // These overloads report failure through ec instead of throwing, and the second call
    // overwrites ec, so it has to be tested after each one.
    if (ec) return std::nullopt;
    stamp.Modified = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return stamp;
}

// Members are initialised in the order the class declares them: index_ is built from text_ and
// path_, not from the parameters, which have been moved from by then, and contents_ needs index_
// finished.
OpenVersion::OpenVersion(std::filesystem::path file, VersionText text, FileStamp stamp, CacheFolders caches)
    : path_(std::move(file)),
      stamp_(stamp),
      caches_(std::move(caches)),
      text_(std::move(text)),
      textSize_(text_.View().size()),
      index_(VersionIndex::Build(text_.View(), path_)),
      contents_(ContentsOf(index_)) {}

// With textHeld_ false, Chapter reads single chapters and Text() reads the file when first called.
// textSize comes from the layout, so that Text() can compare it with what it reads.
OpenVersion::OpenVersion(LaidOut, std::filesystem::path file, VersionIndex index, std::uint64_t textSize,
                         FileStamp stamp, CacheFolders caches)
    : path_(std::move(file)),
      stamp_(stamp),
      caches_(std::move(caches)),
      textHeld_(false),
      textSize_(textSize),
      index_(std::move(index)),
      contents_(ContentsOf(index_)) {}

std::shared_ptr<const OpenVersion> OpenVersion::OpenLaidOut(const std::filesystem::path& file, const FileStamp& stamp,
                                                            bool& utf8, const CacheFolders& caches) {
    const std::filesystem::path kept = LayoutFile(file, stamp, caches.Layouts);
    if (kept.empty()) return nullptr;
    std::optional<VersionLayout> layout = ReadVersionLayoutFile(kept, LayoutKey(stamp));
    if (!layout) return nullptr;
    NoteCacheFileUsed(kept);
    // Written only when a layout is found. On a null return the caller's value stands, so callers
    // set it to false beforehand.
    utf8 = layout->Utf8;
    return std::make_shared<const OpenVersion>(LaidOut{}, file, std::move(layout->Index), layout->TextSize, stamp,
                                               caches);
}

void OpenVersion::KeepLayout() const {
    if (!textHeld_) return;  // opened from the layout kept
    const std::filesystem::path kept = LayoutFile(path_, stamp_, caches_.Layouts);
    if (kept.empty()) return;
    // Nothing is written while the kept layout holds.
    if (ReadVersionLayoutFile(kept, LayoutKey(stamp_))) {
        NoteCacheFileUsed(kept);
        return;
    }
    const VersionLayoutKey key = LayoutKey(stamp_);
    KeepCacheFile(kept, {path_, key.FileSize, key.FileTime}, [&] {
        return WriteVersionLayoutFile(kept, {index_, textSize_, !HeldAsVersion(EncodingOfVersionText(text_.View()))},
                                      key);
    });
}

std::string_view OpenVersion::Text() const {
    // When the read or the check throws, call_once leaves the flag unset, so the next call tries
    // again; after a success the file is not read here any more.
    std::call_once(textRead_, [this] {
        if (textHeld_) return;
        VersionText text = VersionText::Read(path_);
        // Checked after the read, to catch a change made during it as well. A file that has
        // vanished gives an empty optional, which also differs from the stamp and so counts as
        // changed.
        if (text.View().size() != textSize_ || StampOf(path_) != std::optional<FileStamp>(stamp_))
            throw ChangedWhileRead(path_);
        // text_ is filled before textHeld_ turns true, because Chapter and KeepLayout take the
        // flag to mean that text_ is ready.
        text_ = std::move(text);
        textHeld_ = true;
    });
    return text_.View();
}

const VersionText& OpenVersion::ChapterText(const ChapterPlace& place) const {
    // Held through the whole read, so two threads asking for one chapter read it once. The
    // reference returned outlives the lock: map entries do not move when others are added, and
    // none is erased.
    const std::lock_guard<std::mutex> lock(chaptersLock_);
    const auto found = chapters_.find({place.Book, place.Chapter});
    if (found != chapters_.end()) return found->second;
    CountVersionTextRead(path_);
    int error = 0;
    std::FILE* f = OpenRegularFile(path_, error);
    if (f == nullptr) throw IoError(OpenFailure(path_, error));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    // Without a buffer fread fetches the chapter's bytes and no block around them. The call has to
    // come before any other operation on the stream.
    std::setvbuf(f, nullptr, _IONBF, 0);
    // Offsets lie within a version file, which is far below 2 GB.
    std::string bytes(place.End - place.Offset, '\0');
    if (std::fseek(f, static_cast<long>(place.Offset), SEEK_SET) != 0) throw IoError(ReadFailure(path_, errno));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // A short read without a stream error means the file ends before the chapter does, so it has
    // been cut since the layout was made.
    if (got < bytes.size()) {
        if (std::ferror(f)) throw IoError(ReadFailure(path_, errno != 0 ? errno : EIO));
        throw ChangedWhileRead(path_);
    }
    // A chapter read from a file changed since it was opened would not be
    // the chapter the layout names.
    if (StampOf(path_) != std::optional<FileStamp>(stamp_)) throw ChangedWhileRead(path_);
    return chapters_.emplace(std::pair{place.Book, place.Chapter}, VersionText(bytes)).first->second;
}

const NumberingSystem* OpenVersion::Numbering() const {
    std::call_once(numberingFound_, [this] { numbering_ = ClosestNumbering(index_.Books(), contents_).System; });
    return numbering_;
}

const WordIndex& OpenVersion::Words() const {
    std::call_once(wordsBuilt_, [this] {
        // A version read from a file may have its index kept in the cache
        // folder: read from there while the file is as it was; built and kept
        // there when building takes long enough to be worth it.
        const std::filesystem::path& folder = caches_.WordIndexes;
        const bool cached = !folder.empty() && !path_.empty() && stamp_.Size != 0;
        const WordIndexKey key{stamp_.Size, static_cast<std::int64_t>(stamp_.Modified.time_since_epoch().count()),
                               textSize_};
        const std::filesystem::path file = cached ? WordIndexCacheFile(folder, path_) : std::filesystem::path();
        if (cached) {
            if (std::optional<WordIndex> read = ReadWordIndexFile(file, key)) {
                NoteCacheFileUsed(file);
                words_ = std::make_unique<const WordIndex>(std::move(*read));
                return;
            }
        }
        // The clock starts before Text(), so for a version opened from its layout the time spent
        // reading the file counts towards whether the index is worth keeping.
        const auto start = std::chrono::steady_clock::now();
        words_ = std::make_unique<const WordIndex>(WordIndex::Build(Text()));
        if (cached && std::chrono::steady_clock::now() - start >= caches_.WordIndexWorthKeeping)
            KeepCacheFile(file, {path_, key.FileSize, key.FileTime},
                          [&] { return WriteWordIndexFile(file, *words_, key); });
    });
    return *words_;
}

const CitationReader& OpenVersion::Citations(const NumberingSystem* numbering) const {
    const std::lock_guard<std::mutex> lock(citationsLock_);
    // Readers are told apart by the address of the numbering system, and nullptr is a key like any
    // other.
    for (const NumberedReader& made : citations_)
        if (made.Numbering == numbering) return *made.Reader;
    // Each reader sits behind its own pointer, so references handed out earlier stay valid when
    // the vector grows.
    citations_.push_back({numbering, std::make_unique<CitationReader>(index_.Books(), contents_, numbering)});
    return *citations_.back().Reader;
}

std::shared_ptr<const OpenVersion> OpenVersion::Open(const std::filesystem::path& file, const CacheFolders& caches) {
    // The stamp is taken before the read: a change while reading shows as a
    // changed file at the next action.
    const FileStamp stamp = StampOf(file).value_or(FileStamp{});
    bool utf8 = false;
    if (auto laidOut = OpenLaidOut(file, stamp, utf8, caches)) return laidOut;
    VersionText text = VersionText::Read(file);
    auto version = std::make_shared<const OpenVersion>(file, std::move(text), stamp, caches);
    version->KeepLayout();
    return version;
}

std::vector<std::string_view> OpenVersion::Chapter(int book, int chapter) const {
    const ChapterPlace* place = index_.Find(book, chapter);
    if (place == nullptr) return {};
    // The chapter's own bytes already start at its offset, while the whole text has to be cut
    // there first. In both cases the views point into text this object owns, so they must not
    // outlive it.
    if (!textHeld_) return CollectChapter(ChapterText(*place).View(), static_cast<std::size_t>(place->Verses));
    return CollectChapter(Text().substr(place->Offset), static_cast<std::size_t>(place->Verses));
}

int OpenVersion::VerseCount(int book, int chapter) const {
    const ChapterPlace* place = index_.Find(book, chapter);
    return place == nullptr ? 0 : place->Verses;
}

std::shared_ptr<const OpenVersion> OpenFirstVersion(const std::vector<std::filesystem::path>& dirs, VersionScan& report,
                                                    const CacheFolders& caches) {
    for (const auto& dir : dirs)
        for (const auto& name : ListVersionFiles(dir)) {
            const std::filesystem::path file = dir / name;
            // The try covers one file, so a failure is noted in the report and the search goes on
            // with the next name.
            try {
                const FileStamp stamp = StampOf(file).value_or(FileStamp{});
                bool utf8 = false;
                std::shared_ptr<const OpenVersion> version = OpenVersion::OpenLaidOut(file, stamp, utf8, caches);
                if (version == nullptr) {
                    VersionText text = VersionText::Read(file);
                    // The encoding is tested before the version is built, so a UTF-8 file is not
                    // indexed only to be skipped.
                    utf8 = !HeldAsVersion(EncodingOfVersionText(text.View()));
                    if (!utf8) {
                        version = std::make_shared<const OpenVersion>(file, std::move(text), stamp, caches);
                        version->KeepLayout();
                    }
                }
                // Tested after both paths, because a kept layout may belong to a UTF-8 file:
                // version is then set, yet must not be returned.
                if (utf8) {
                    report.Skipped.push_back(Utf8VersionFileMessage(file));
                    report.Utf8Files.push_back(file);
                    continue;
                }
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
    // Paths are compared as written, so another spelling of the same file counts as another file.
    if (version == nullptr || version->Path() != file) return false;
    const std::optional<FileStamp> now = StampOf(file);
    return now && *now == version->Stamp();
}

std::shared_ptr<const OpenVersion> VersionKeeper::Get(const std::filesystem::path& file) {
    if (Unchanged(held_, file)) return held_;
    // With A held and B left, asking for B makes B held and A left, and neither is read again.
    if (Unchanged(left_, file)) {
        std::swap(held_, left_);
        return held_;
    }
    // Released before the opening, so a failure leaves nothing held. The version dropped does not
    // become the one left; only Keep and the swap above do that.
    held_.reset();
    held_ = OpenVersion::Open(file, caches_);
    return held_;
}

std::shared_ptr<const OpenVersion> VersionKeeper::Kept(const std::filesystem::path& file) const {
    if (Unchanged(held_, file)) return held_;
    if (Unchanged(left_, file)) return left_;
    return nullptr;
}

std::shared_ptr<const OpenVersion> VersionKeeper::Open(const std::filesystem::path& file) const {
    if (std::shared_ptr<const OpenVersion> kept = Kept(file)) return kept;
    return OpenVersion::Open(file, caches_);
}

void VersionKeeper::Keep(std::shared_ptr<const OpenVersion> version) {
    // With A held, Keep(B) leaves A. Keeping a fresh copy of B then replaces B and A stays the one
    // left, so an outdated copy of the same file does not push it out.
    if (held_ != nullptr && (version == nullptr || held_->Path() != version->Path())) left_ = std::move(held_);
    held_ = std::move(version);
}

}  // namespace oramiq
