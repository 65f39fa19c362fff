// One INI file read and written by the rules of the Windows profile-file
// functions, on Windows-1251 text.
//
// Format: a line "[Name]" opens a section; a line "key=value" inside a
// section holds one key.  Lines end in CR LF, LF or CR alone, and a file
// keeps its own line ends when it is written; a file that starts with the
// UTF-8 byte-order mark (as text editors save) holds UTF-8 values, which are
// read and written as Windows-1251 text, and keeps its mark.  Section and key names are matched without regard to
// letter case (Latin and Cyrillic alike) and with the blanks around them
// ignored; the first matching section, and in it the first matching key, is
// the one read and written.  Lines before the first section, comment lines
// (";" first) and lines without "=" hold no key and are left as they are.
//
// Nothing is cached: every call opens the file, reads or rewrites it and
// closes it again.  Reading never fails.  A write rewrites the whole file
// through a temporary file beside it that then replaces the original in one
// step, so a failed write leaves the original as it was.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace oramiq {

// A settings file that could not be written; the file is unchanged.
// what() is "Unable to write to <path>".
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const std::filesystem::path& path);
};

// One key to write: section, key and the value as it goes into the file.
struct ProfileEntry {
    std::string Section;
    std::string Key;
    std::string Value;
};

class ProfileFile {
public:
    // The longest value a read returns, in characters.
    static constexpr std::size_t kMaxValueLength = 2047;

    // Puts the new content into the freshly created temporary file; false on
    // any failure.
    using ContentWriter = std::function<bool(std::FILE* file, std::string_view content)>;

    explicit ProfileFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    // What a value reads back as once written: cut to kMaxValueLength, with
    // each line break (CR or LF) a blank, since a value is one line.  Writing
    // the result again changes nothing.
    static std::string StoredForm(std::string_view value);

    // The key's value with the blanks around it and one pair of enclosing
    // quotation marks ("..." or '...') dropped, cut to kMaxValueLength;
    // `defaultValue` when the file, the section or the key is missing.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal, or hexadecimal after "$", "0x" or "0X"; anything else gives
    // `defaultValue`.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // True when the value is an integer other than 0, false when it is 0;
    // `defaultValue` when it is no integer.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    // Whether the section holds the key (whatever its value).
    bool ValueExists(std::string_view section, std::string_view key) const;

    // Replaces the key's value where the key stands, or adds the key at the
    // end of its section, or adds the section with the key at the end of the
    // file; creates the file when there is none.  The value is written so
    // that it reads back as StoredForm(value): enclosed in quotation marks
    // when it begins or ends with a blank or is itself enclosed in a pair of
    // them, and otherwise as it is.  Throws SettingsWriteError.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Several writes in one rewrite of the file: the result is the same as
    // writing the entries one by one in their order, but the file is replaced
    // once.  Throws SettingsWriteError, and then none of the entries is
    // written.
    void WriteBatch(std::span<const ProfileEntry> entries);

    // Removes the temporary files that writes of this file cut short (the
    // program killed or the machine switched off mid-way) left beside it;
    // the program does this when it starts.
    void RemoveLeftovers() const;

    // Replaces the routine that fills the temporary file (tests use it to
    // stand in for a full disk).  An empty function restores the default.
    void SetContentWriter(ContentWriter writer);

private:
    std::filesystem::path path_;
    ContentWriter writer_;
};

}  // namespace oramiq
