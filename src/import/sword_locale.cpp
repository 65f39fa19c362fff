/*
 * Reads a locale file in two passes: the first splits the bytes into section, key and value and
 * picks up the encoding, the second turns the wanted values into UTF-8 through one converter
 * chosen in between. The result is a plain SwordLocale whose two lookups treat an empty entry like
 * a missing one. Finding a file is separate: SwordLocaleDirs lists the directories in order of
 * preference, and FindSwordLocale tries the possible file names in them, giving a path for
 * ReadSwordLocale.
 */
#include "import/sword_locale.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "texts/text_errors.h"
#include "texts/utf8.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

std::string Trim(std::string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) --to;
    return std::string(text.substr(from, to - from));
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A Latin-1 byte is its own code point, so E9 goes out as U+00E9. The cast to unsigned char
// matters where char is signed: without it E9 would turn negative.
std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace

// The pointer leads into the map, so it holds only while the locale and that entry live. A null
// result tells the caller to fall back on another name.
const std::string* SwordLocale::NameOf(std::string_view englishName) const {
    const auto it = Names.find(englishName);
    return it == Names.end() || it->second.empty() ? nullptr : &it->second;
}

const std::string* SwordLocale::AbbreviationOf(std::string_view osis) const {
    const auto it = Abbreviations.find(osis);
    return it == Abbreviations.end() || it->second.empty() ? nullptr : &it->second;
}

SwordLocale ReadSwordLocale(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string shown = DisplayPath(file);
    if (!in) throw std::runtime_error("cannot read the SWORD locale " + shown);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file is no read error here; it fails further down for want of a [Meta] section.
    if (in.bad()) throw std::runtime_error("cannot read the SWORD locale " + shown);
    std::string bytes = buffer.str();
    // Trim does not take a byte-order mark away, so a "[Meta]" on the first line would not be seen
    // as a section header.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);

    // The lines as they stand; the encoding is known once [Meta] is read,
    // and it comes first.
    struct Line {
        std::string section, key, value;
    };
    std::vector<Line> lines;
    std::string section, encoding;
    std::istringstream text(bytes);
    for (std::string raw; std::getline(text, raw);) {
        // Trimming also removes the CR that getline leaves on lines ending in CR LF.
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The first "=" divides the line, so a value may hold more of them.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        Line l{section, Trim(std::string_view(line).substr(0, equals)),
               Trim(std::string_view(line).substr(equals + 1))};
        if (l.section == "Meta" && l.key == "Encoding") encoding = Lower(l.value);
        lines.push_back(std::move(l));
    }

    // One converter serves the whole file; the lambdas capture nothing, which lets them become
    // plain function pointers.
    std::string (*toUtf8)(std::string_view) = nullptr;
    // A file that names no encoding is held to UTF-8 as strictly as one that does.
    if (encoding.empty() || encoding == "utf-8" || encoding == "utf8") {
        toUtf8 = [](std::string_view s) {
            if (FirstInvalidUtf8(s) != std::string_view::npos)
                throw std::runtime_error("text that is not UTF-8 in a locale that says it is");
            return std::string(s);
        };
    } else if (encoding == "iso8859-1" || encoding == "iso-8859-1" || encoding == "latin1") {
        toUtf8 = Latin1ToUtf8;
    } else if (encoding == "cp1251" || encoding == "windows-1251") {
        toUtf8 = [](std::string_view s) { return Windows1251ToUtf8(s); };
    } else {
        throw std::runtime_error("the SWORD locale " + shown + " is written in " + encoding +
                                 ", which is not read: use its UTF-8 file (-utf8.conf)");
    }

    SwordLocale locale;
    locale.File = file;
    bool meta = false;
    try {
        // Values of other sections are never converted, so bad bytes there do not stop the
        // reading. When a key comes twice, the later line wins.
        for (const Line& l : lines) {
            if (l.section == "Meta") {
                meta = true;
                if (l.key == "Name") locale.Name = toUtf8(l.value);
                if (l.key == "Description") locale.Description = toUtf8(l.value);
            } else if (l.section == "Text") {
                locale.Names[l.key] = toUtf8(l.value);
            } else if (l.section == "Pref Abbrevs") {
                locale.Abbreviations[l.key] = toUtf8(l.value);
            }
        }
    } catch (const std::runtime_error& e) {
        // The converters do not know the file, so its name is put in front here.
        throw std::runtime_error("the SWORD locale " + shown + ": " + e.what());
    }
    if (!meta) throw std::runtime_error(shown + " is no SWORD locale: it has no [Meta] section");
    return locale;
}

std::vector<std::filesystem::path> SwordLocaleDirs() {
    std::vector<std::filesystem::path> dirs;
    if (const char* sword = std::getenv("SWORD_PATH"); sword != nullptr && *sword != '\0')
        dirs.push_back(std::filesystem::path(sword) / "locales.d");
    dirs.push_back("/usr/share/sword/locales.d");
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        dirs.push_back(std::filesystem::path(home) / ".sword" / "locales.d");
    return dirs;
}

// For "de-CH" the names tried are de_CH-utf8.conf, de_CH.conf, de-utf8.conf and de.conf, in that
// order.
std::optional<std::filesystem::path> FindSwordLocale(std::string_view language,
                                                     std::span<const std::filesystem::path> dirs) {
    std::vector<std::string> names;
    std::string code(language);
    for (char& c : code)
        if (c == '-') c = '_';  // "pt-BR" as SWORD's "pt_BR"
    // A code holds no path: "../x" is no language.
    if (code.empty() || code.find_first_of("/\\.") != std::string::npos) return std::nullopt;
    for (std::string lang = code;;) {
        names.push_back(lang + "-utf8.conf");
        names.push_back(lang + ".conf");
        // One part goes at a time, from the right, until no "_" is left.
        const std::size_t region = lang.rfind('_');
        if (region == std::string::npos) break;
        lang.erase(region);
    }
    // Names are the outer loop: a regional file in the last directory still comes before a general
    // one in the first.
    for (const std::string& name : names)
        for (const std::filesystem::path& dir : dirs) {
            // With an error code, a directory that is missing or cannot be read counts as having
            // no file instead of throwing.
            std::error_code ec;
            const std::filesystem::path file = dir / name;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

}  // namespace oramiq
