#include "app/profile_file.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "texts/file_replacement.h"
#include "texts/integer_text.h"
#include "texts/open_file.h"
#include "texts/text_errors.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
    return true;
}

// One line of the file: its text runs from `begin` to `contentEnd`, its line
// ending (CR LF, LF or CR alone; none on a last line without one) from there
// to `end`.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
    bool HasBreak() const { return end != contentEnd; }
};

Line LineAt(std::string_view text, std::size_t pos) {
    const std::size_t brk = text.find_first_of("\r\n", pos);
    if (brk == std::string_view::npos) return {pos, text.size(), text.size()};
    const bool crLf = text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n';
    return {pos, brk, brk + (crLf ? 2 : 1)};
}

enum class LineKind { Blank, Section, Key, Other };

struct LineParts {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, blanks dropped
    std::size_t equals = 0;  // offset of the key's "=" in the line
};

LineParts Classify(std::string_view content) {
    std::size_t i = 0;
    while (i < content.size() && IsBlank(content[i])) ++i;
    if (i == content.size()) return {LineKind::Blank, {}, 0};
    if (content[i] == '[') {
        const std::size_t close = content.find(']', i + 1);
        if (close == std::string_view::npos) return {};
        return {LineKind::Section, TrimBlanks(content.substr(i + 1, close - i - 1)), 0};
    }
    if (content[i] == ';') return {};
    const std::size_t equals = content.find('=', i);
    if (equals == std::string_view::npos) return {};
    return {LineKind::Key, TrimBlanks(content.substr(i, equals - i)), equals};
}

// Where a key stands in the text, or where it would go.
struct KeyLocation {
    bool sectionFound = false;
    // End of the section's last non-blank line (its header when it holds
    // nothing else): where a new key goes.
    std::size_t appendAt = 0;
    bool appendLineHasBreak = true;
    bool keyFound = false;
    Line keyLine;
    std::size_t equals = 0;  // position of the key's "=" in the text
};

KeyLocation Locate(std::string_view text, std::string_view section, std::string_view key) {
    KeyLocation at;
    bool inside = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.end;
        const LineParts parts = Classify(text.substr(line.begin, line.contentEnd - line.begin));
        if (parts.kind == LineKind::Section) {
            if (inside) break;  // only the first section of the name counts
            if (SameName(parts.name, section)) {
                inside = true;
                at.sectionFound = true;
                at.appendAt = line.end;
                at.appendLineHasBreak = line.HasBreak();
            }
            continue;
        }
        if (!inside || parts.kind == LineKind::Blank) continue;
        at.appendAt = line.end;
        at.appendLineHasBreak = line.HasBreak();
        if (parts.kind == LineKind::Key && SameName(parts.name, key)) {
            at.keyFound = true;
            at.keyLine = line;
            at.equals = line.begin + parts.equals;
            break;
        }
    }
    return at;
}

// The file's own line ending, judged by its first LF (LF, or CR LF); CR alone
// in a file whose lines all end so; CR LF for a file that has none yet.
std::string LineBreakOf(std::string_view text) {
    const std::size_t lf = text.find('\n');
    if (lf != std::string_view::npos) return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
    return text.find('\r') != std::string_view::npos ? "\r" : "\r\n";
}

bool EndsWithBreak(std::string_view text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

void ApplyWrite(std::string& text, std::string_view section, std::string_view key, std::string_view value) {
    const std::string lineBreak = LineBreakOf(text);
    KeyLocation at = Locate(text, section, key);
    if (at.keyFound) {
        // Keep the line up to the old value (the key as spelled in the file,
        // and the blanks after "=" when a value followed them).
        const std::size_t end = at.keyLine.contentEnd;
        std::size_t from = at.equals + 1;
        while (from < end && IsBlank(text[from])) ++from;
        if (from == end) {
            if (value.empty()) return;  // blanks alone read as empty already
            from = at.equals + 1;
        }
        text.replace(from, end - from, value);
        return;
    }
    std::string keyLine;
    keyLine.reserve(key.size() + value.size() + 3);
    keyLine.append(key).append("=").append(value).append(lineBreak);
    if (at.sectionFound) {
        if (!at.appendLineHasBreak) {
            text.insert(at.appendAt, lineBreak);
            at.appendAt += lineBreak.size();
        }
        text.insert(at.appendAt, keyLine);
        return;
    }
    if (!text.empty() && !EndsWithBreak(text)) text.append(lineBreak);
    text.append("[").append(section).append("]").append(lineBreak).append(keyLine);
}

enum class ReadOutcome { Read, Missing, Failed };

// A file saved as UTF-8 by a text editor starts with this mark; its values
// are UTF-8 then, and are read and written as such.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

void SplitMark(std::string& text, bool& utf8) {
    utf8 = text.starts_with(kUtf8Mark);
    if (utf8) text.erase(0, kUtf8Mark.size());
}

std::string FromFileEncoding(std::string_view value, bool utf8) {
    if (!utf8) return std::string(value);
    Windows1251Conversion converted = Utf8ToWindows1251(value);
    return converted.ok() ? std::move(converted.text) : std::string(value);
}

std::string ToFileEncoding(std::string_view value, bool utf8) {
    return utf8 ? Windows1251ToUtf8(value) : std::string(value);
}

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    text.clear();
    int error = 0;
    std::FILE* file = OpenRegularFile(path, error);
    if (file == nullptr) return error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    char block[16384];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) text.clear();
    return failed ? ReadOutcome::Failed : ReadOutcome::Read;
}

// The value as the profile functions return it: blanks around it and one
// pair of enclosing quotation marks dropped, cut to the longest value.
std::string_view CleanValue(std::string_view raw) {
    std::string_view value = TrimBlanks(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value.substr(0, ProfileFile::kMaxValueLength);
}

std::optional<std::string> FindValue(const std::filesystem::path& path, std::string_view section,
                                     std::string_view key) {
    std::string text;
    if (ReadWholeFile(path, text) != ReadOutcome::Read) return std::nullopt;
    bool utf8 = false;
    SplitMark(text, utf8);
    const KeyLocation at = Locate(text, section, key);
    if (!at.keyFound) return std::nullopt;
    const std::string raw =
        FromFileEncoding(std::string_view(text).substr(at.equals + 1, at.keyLine.contentEnd - at.equals - 1), utf8);
    return std::string(CleanValue(raw));
}

bool NeedsQuotes(std::string_view value) {
    if (value.empty()) return false;
    if (IsBlank(value.front()) || IsBlank(value.back())) return true;
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

// The value as it goes into the file, so that it reads back as StoredForm():
// quoted when reading would otherwise drop its outer blanks or quotes.
std::string WrittenForm(std::string_view value) {
    std::string stored = ProfileFile::StoredForm(value);
    if (NeedsQuotes(stored)) stored = '"' + stored + '"';
    return stored;
}

}  // namespace

SettingsWriteError::SettingsWriteError(const std::filesystem::path& path)
    : std::runtime_error("Unable to write to " + DisplayPath(path)) {}

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string ProfileFile::StoredForm(std::string_view value) {
    std::string stored(value.substr(0, kMaxValueLength));
    for (char& c : stored)
        if (c == '\r' || c == '\n') c = ' ';
    return stored;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    auto value = FindValue(path_, section, key);
    if (!value) return std::string(defaultValue.substr(0, kMaxValueLength));
    return std::move(*value);
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = FindValue(path_, section, key);
    if (!value) return defaultValue;
    return ParseWholeNumber(*value, HexPrefixes::Accepted).value_or(defaultValue);
}

bool ProfileFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    const auto value = FindValue(path_, section, key);
    if (!value) return defaultValue;
    const auto number = ParseWholeNumber(*value, HexPrefixes::Accepted);
    return number ? *number != 0 : defaultValue;
}

bool ProfileFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindValue(path_, section, key).has_value();
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const ProfileEntry entry{std::string(section), std::string(key), std::string(value)};
    WriteBatch(std::span(&entry, 1));
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void ProfileFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void ProfileFile::SetContentWriter(ContentWriter writer) { writer_ = std::move(writer); }

void ProfileFile::WriteBatch(std::span<const ProfileEntry> entries) {
    if (entries.empty()) return;
    std::string text;
    const ReadOutcome outcome = ReadWholeFile(path_, text);
    // A file that is there but cannot be read must not be overwritten with
    // our few keys alone.
    if (outcome == ReadOutcome::Failed) throw SettingsWriteError(path_);
    bool utf8 = false;
    SplitMark(text, utf8);
    for (const ProfileEntry& entry : entries)
        ApplyWrite(text, entry.Section, entry.Key, ToFileEncoding(WrittenForm(entry.Value), utf8));
    if (utf8) text.insert(0, kUtf8Mark);

    // The settings file is always either the old or the new one, never a part
    // of it; a read-only one stays as it is, as the profile functions have it.
    const FileReplacement done = ReplaceFileContent(path_, [&](std::FILE* file) {
        if (writer_) return writer_(file, text) ? 0 : EIO;
        return WriteAll(file, text);
    });
    if (!done.Succeeded()) throw SettingsWriteError(path_);
}

void ProfileFile::RemoveLeftovers() const { RemoveLeftoverTemporaries(path_); }

}  // namespace oramiq
