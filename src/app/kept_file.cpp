/*
 * Reads and writes small line-based UTF-8 files that lie beside the settings file. ReadKeptLines
 * loads the whole file and passes it to SplitKeptLines, which checks the first line against the
 * heading that KeptFileHeading builds and returns the other lines with a state. WriteKeptFile does
 * not look at that state, so a caller has to ask WriteProtected() before it writes. Lines come
 * back unconverted; FromKeptText checks and converts them one at a time.
 */
#include "app/kept_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "file_system/file_system.h"
#include "texts/file_replacement.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

constexpr std::string_view kHeadingStart = "# Oramiq ";
constexpr std::string_view kFormatWord = ", format ";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

std::filesystem::path HistoryFilePath(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "history.txt";
}

std::filesystem::path BookmarksFilePath(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "bookmarks.txt";
}

std::string KeptFileHeading(std::string_view what) {
    return std::string(kHeadingStart) + std::string(what) + std::string(kFormatWord) + std::to_string(kKeptFileFormat) +
           "\n";
}

KeptLines SplitKeptLines(std::string_view text, std::string_view what) {
    KeptLines kept;
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Only the very first line can be the heading, even if it is blank; a heading further down
        // is kept as an ordinary line.
        if (first) {
            first = false;
            const std::string heading = std::string(kHeadingStart) + std::string(what) + std::string(kFormatWord);
            if (line.starts_with(heading)) {
                const std::string_view number = line.substr(heading.size());
                int format = 0;
                const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), format);
                // from_chars stops at the first character that is no digit, so the end is checked
                // too: "2" gives Format 2, while "1x", an empty number or an overflowing one
                // leaves Format at 0. The lines below are still collected in each case.
                if (error != std::errc() || last != number.data() + number.size() || format < 1) {
                    kept.State.What = KeptFileState::Problem::FutureFormat;  // not a format this program wrote
                } else if (format > kKeptFileFormat) {
                    kept.State.What = KeptFileState::Problem::FutureFormat;
                    kept.State.Format = format;
                }
                continue;
            }
            if (line.starts_with(kHeadingStart)) {
                // Another kept file's heading, or one this program never wrote.
                kept.State.What = KeptFileState::Problem::FutureFormat;
                continue;
            }
        }
        // The CR is already cut off, so an empty CR LF line counts as blank here. Other lines keep
        // their outer blanks.
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        kept.Lines.emplace_back(line);
    }
    return kept;
}

KeptLines ReadKeptLines(const std::filesystem::path& file, std::string_view what) {
    int error = 0;
    std::FILE* f = OpenRegularFile(file, error);
    if (f == nullptr) {
        KeptLines none;
        // A missing file keeps the state None, so the first write may create it; any other error
        // makes the file write-protected.
        if (error != ENOENT) {
            none.State.What = KeptFileState::Problem::Unreadable;
            none.State.Error = error;
        }
        return none;
    }
    std::string text;
    char block[16384];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, got);
    // Asked before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // What was read so far is dropped, so that part of a file is not taken for the whole and
    // written back.
    if (failed) {
        KeptLines none;
        none.State.What = KeptFileState::Problem::Unreadable;
        none.State.Error = EIO;
        return none;
    }
    return SplitKeptLines(text, what);
}

int WriteKeptFile(const std::filesystem::path& file, std::string_view text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    RemoveLeftoverTemporaries(file);
    const FileReplacement done = ReplaceFileContent(file, [text](std::FILE* f) { return WriteAll(f, text); });
    // A failure without an error number becomes EIO, since 0 means success to the caller.
    return done.Succeeded() ? 0 : (done.Error != 0 ? done.Error : EIO);
}

bool FromKeptText(std::string_view utf8, std::string& windows1251) {
    Windows1251Conversion converted = Utf8ToWindows1251(utf8);
    // On failure the caller's string stays untouched.
    if (!converted.ok()) return false;
    windows1251 = std::move(converted.text);
    return true;
}

std::string ToKeptText(std::string_view windows1251) { return Windows1251ToUtf8(windows1251); }

}  // namespace oramiq
