/*
 * Names, writes, reads and prunes cache files. Keeping one goes through three steps: the note, the
 * caller's write, and a pruning that judges every entry of that suffix by its note. Reading goes
 * through CacheReader::Bytes, which counts down what is left of the file and, when asked, carries
 * a running hash along. Failures come back as false or are ignored, since the cache can be made
 * again.
 */
#include "engine/versions/cache_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <set>
#include <system_error>
#include <vector>

#include "file_system/file_system.h"
#include "texts/file_replacement.h"
#include "texts/open_file.h"

namespace oramiq {
namespace {

constexpr std::u8string_view kNoteSuffix = u8".source";

std::filesystem::path NoteOf(const std::filesystem::path& file) {
    std::filesystem::path note = file;
    note += std::filesystem::path(kNoteSuffix);
    return note;
}

// SourceUnchanged builds this text anew and compares it whole, so a change to its form makes every
// older note count as out of date, and its cache file is then pruned.
std::string NoteText(const CacheSource& source) {
    std::error_code ec;
    // A relative path would name another file once the program runs from another folder.
    std::filesystem::path whole = std::filesystem::absolute(source.VersionFile, ec);
    if (ec) whole = source.VersionFile;
    const std::u8string path = whole.generic_u8string();
    return std::string(path.begin(), path.end()) + '\n' + std::to_string(source.FileSize) + '\n' +
           std::to_string(source.FileTime) + '\n';
}

// The version file a note names still has the state it names.
bool SourceUnchanged(const std::filesystem::path& note) {
    std::FILE* f = OpenFile(note, "rb");
    if (f == nullptr) return false;
    std::string text;
    char block[4096];
    // A note is short; the limit keeps an oversized file from being read whole.
    for (std::size_t read; (read = std::fread(block, 1, sizeof block, f)) > 0 && text.size() < 65536;)
        text.append(block, read);
    std::fclose(f);
    const std::size_t first = text.find('\n');
    // When there is no first line end, the search is skipped, as npos + 1 would wrap to 0 and
    // start over.
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos) return false;
    const std::string path = text.substr(0, first);
    const std::u8string u8path(path.begin(), path.end());
    const std::filesystem::path versionFile(u8path);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(versionFile, ec);
    if (ec) return false;
    const auto time = std::filesystem::last_write_time(versionFile, ec);
    if (ec) return false;
    // Only the path is taken out of the note; size and time are never parsed, just written again
    // from the file's present state and compared as text.
    return NoteText({versionFile, size, static_cast<std::int64_t>(time.time_since_epoch().count())}) == text;
}

bool EndsWith(const std::u8string& name, std::u8string_view tail) {
    return name.size() > tail.size() && std::u8string_view(name).substr(name.size() - tail.size()) == tail;
}

// The folder of `file` without the files of versions gone or changed, cache
// files like it (of its suffix) without a note, and all but the entries
// used last.
void PruneCacheFolder(const std::filesystem::path& file) {
    // For "a.txt-0123456789abcdef.words" the suffix is ".words" and the note's is ".words.source",
    // so files of another suffix in the same folder are left alone.
    const std::filesystem::path folder = file.parent_path();
    const std::u8string suffix = file.extension().u8string();
    std::u8string noteSuffix = suffix;
    noteSuffix += kNoteSuffix;
    std::set<std::filesystem::path> caches, notes;
    std::error_code ec;
    // The forms taking an error code do not throw; an error ends the walk, and what was gathered
    // until then is still pruned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const std::u8string name = it->path().filename().u8string();
        if (EndsWith(name, noteSuffix)) {
            notes.insert(it->path());
        } else if (EndsWith(name, suffix)) {
            caches.insert(it->path());
        }
    }
    const auto remove = [](const std::filesystem::path& cache) {
        std::error_code ignored;
        std::filesystem::remove(cache, ignored);
        std::filesystem::remove(NoteOf(cache), ignored);
    };
    for (const auto& cache : caches)
        if (!notes.contains(NoteOf(cache))) remove(cache);
    struct Used {
        std::filesystem::path Cache;
        std::filesystem::file_time_type When;
    };
    std::vector<Used> kept;
    for (const auto& note : notes) {
        std::filesystem::path cache = note;
        // Drops only the last extension: "a.words.source" becomes "a.words".
        cache.replace_extension();
        std::error_code timeEc;
        const auto when = std::filesystem::last_write_time(note, timeEc);
        if (timeEc || !SourceUnchanged(note)) {
            remove(cache);
        } else {
            kept.push_back({cache, when});
        }
    }
    if (kept.size() <= kCacheEntriesKept) return;
    // Newest first, so of 23 entries those at 20, 21 and 22 are removed.
    std::sort(kept.begin(), kept.end(), [](const Used& a, const Used& b) { return a.When > b.When; });
    for (std::size_t i = kCacheEntriesKept; i < kept.size(); ++i) remove(kept[i].Cache);
}

}  // namespace

std::filesystem::path VersionCacheFile(const std::filesystem::path& folder, const std::filesystem::path& versionFile,
                                       std::u8string_view suffix) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(versionFile, ec);
    if (ec) whole = versionFile;
    const std::u8string text = whole.generic_u8string();
    // The hash covers the whole path, so versions of the same file name in different folders get
    // separate cache files.
    const std::uint64_t h = ByteHash(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    char hex[17];
    // Takes four bits at a time from the top, the first shift being 60, and keeps leading zeros:
    // 0x1f ends as fourteen zeros and "1f".
    for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 0xF];
    hex[16] = '\0';
    std::u8string name = versionFile.filename().u8string();
    name += u8"-";
    name.append(hex, hex + 16);
    name += suffix;
    return folder / std::filesystem::path(name);
}

CacheWriter::CacheWriter(const CacheFileKind& kind) {
    bytes_.append(kind.Magic, sizeof kind.Magic);
    Value(kind.Format);
}

void CacheWriter::Text(std::string_view text) {
    Value(static_cast<std::uint64_t>(text.size()));
    bytes_ += text;
}

CacheReader::CacheReader(const std::filesystem::path& file, const CacheFileKind& kind, std::uint64_t largest,
                         bool summed)
    : summed_(summed) {
    int error = 0;
    file_ = OpenRegularFile(file, error);
    if (file_ == nullptr) return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    char magic[sizeof kind.Magic];
    std::uint32_t format = 0;
    // Must be set before the first Value, since Bytes refuses whatever exceeds left_. The kind is
    // read through Value too, so it enters the hash just as it does in CacheWriter::CheckSum.
    left_ = ec ? 0 : size;
    if (ec || size > largest || !Value(magic) || std::memcmp(magic, kind.Magic, sizeof magic) != 0 || !Value(format) ||
        format != kind.Format) {
        std::fclose(file_);
        // Null makes Opened false and every later read fail, and keeps the destructor from closing
        // the file twice.
        file_ = nullptr;
        left_ = 0;
    }
}

CacheReader::~CacheReader() {
    if (file_ != nullptr) std::fclose(file_);
}

bool CacheReader::Bytes(void* into, std::uint64_t n) {
    if (file_ == nullptr || n > left_) return false;
    left_ -= n;
    // A length of 0 skips fread, as an empty vector's data() may be null.
    if (n != 0 && std::fread(into, 1, static_cast<std::size_t>(n), file_) != n) return false;
    if (summed_) sum_ = ByteHash(std::string_view(static_cast<const char*>(into), static_cast<std::size_t>(n)), sum_);
    return true;
}

bool CacheReader::Text(std::string& text) {
    std::uint64_t n = 0;
    // Checked before the resize, so a damaged length cannot ask for a huge allocation.
    if (!Value(n) || n > left_) return false;
    text.resize(static_cast<std::size_t>(n));
    return Bytes(text.data(), n);
}

bool CacheReader::CheckSum() {
    // Saved first, because reading the kept sum through Value hashes those eight bytes into sum_
    // as well.
    const std::uint64_t sum = sum_;
    std::uint64_t kept = 0;
    return summed_ && left_ == sizeof kept && Value(kept) && kept == sum;
}

bool WriteCacheFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    // An error here is not looked at: without the folder the write below fails and gives the
    // false.
    std::filesystem::create_directories(file.parent_path(), ec);
    try {
        return ReplaceFileContent(file, [&](std::FILE* f) { return WriteAll(f, bytes); }).Succeeded();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace oramiq

namespace oramiq {

bool KeepCacheFile(const std::filesystem::path& file, const CacheSource& source, const std::function<bool()>& write) {
    // The note first: a cache file without one is taken for a leftover.
    try {
        if (!WriteCacheFile(NoteOf(file), NoteText(source))) return false;
    } catch (const std::exception&) {
        return false;
    }
    const bool written = write();
    // Runs even after a failed write. The note just written is normally the newest, so the limit
    // on entries spares this one.
    PruneCacheFolder(file);
    return written;
}

void NoteCacheFileUsed(const std::filesystem::path& file) {
    std::error_code ignored;
    // Moves only the note's time, by which pruning ranks the entries; its text stays valid. On
    // failure the entry merely looks older.
    std::filesystem::last_write_time(NoteOf(file), std::filesystem::file_time_type::clock::now(), ignored);
}

}  // namespace oramiq
