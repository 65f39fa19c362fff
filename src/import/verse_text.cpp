/*
 * Cleans a verse in two steps around a renderer. PrepareRawEntry runs before it, cutting out notes
 * and headings and hiding note places and entities behind control characters, which the renderer
 * does not take for markup. CleanVerseText runs after it, drops the tags that are left, turns the
 * marks back into characters and settles the blanks. The two must agree on the marks, and
 * PrepareRawEntry blanks out control characters found in the entry itself so that they cannot pass
 * for marks. PlainVerseText joins both steps with no renderer between.
 */
#include "import/verse_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "import/transliteration.h"

namespace oramiq {
namespace {

// Marks placed by PrepareRawEntry and resolved by CleanVerseText.
constexpr char kNoteMark = '\x01';
constexpr char kLessMark = '\x02';     // &lt;
constexpr char kGreaterMark = '\x03';  // &gt;
constexpr char kAmpMark = '\x04';      // &amp;
// An em dash, U+2014, travels as this mark, the digits 2014 and kCodeClose.
constexpr char kCodeOpen = '\x05';     // followed by hexadecimal digits of a code point
constexpr char kCodeClose = '\x06';

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The element name of a tag starting at `pos` ("<name ...>", "</name>"),
// lower-cased; empty when the text at `pos` is no tag.
std::string TagName(std::string_view text, std::size_t pos) {
    // A name must begin with a letter, so the "<" in "a < b" or "<3" yields no name and is treated
    // as text. Digits, ":" and "-" count only after the first letter.
    std::size_t i = pos + 1;
    if (i < text.size() && text[i] == '/') ++i;
    std::string name;
    while (i < text.size() && (IsAsciiLetter(text[i]) || (!name.empty() && (text[i] == ':' || text[i] == '-' ||
                                                                            (text[i] >= '0' && text[i] <= '9')))))
        name += Lower(text[i++]);
    return name;
}

// Where a tag that starts at `pos` ends (one past its ">"); npos without one.
std::size_t TagEnd(std::string_view text, std::size_t pos) {
    const std::size_t close = text.find('>', pos);
    return close == std::string_view::npos ? close : close + 1;
}

// tagEnd is one past the ">", so the slash stands two before it: "<note/>" ends at 7 and has its
// "/" at 5.
bool IsSelfClosing(std::string_view text, std::size_t tagEnd) { return tagEnd >= 2 && text[tagEnd - 2] == '/'; }

// One past the end of the element `name` whose start tag begins at `pos`
// (nested ones included); the end of the text when it is not closed.
std::size_t ElementEnd(std::string_view text, std::size_t pos, std::string_view name) {
    // Names are compared in the lower case TagName gives, so `name` must be lower-case. In
    // "<note>a<note>b</note>c</note>d" the depth goes 1, 2, 1, 0, and the result points at "d".
    std::size_t end = TagEnd(text, pos);
    if (end == std::string_view::npos) return text.size();
    if (IsSelfClosing(text, end)) return end;
    int depth = 1;
    std::size_t i = end;
    while (depth > 0) {
        i = text.find('<', i);
        if (i == std::string_view::npos) return text.size();
        const bool closing = i + 1 < text.size() && text[i + 1] == '/';
        const std::size_t tagEnd = TagEnd(text, i);
        if (tagEnd == std::string_view::npos) return text.size();
        if (TagName(text, i) == name) {
            if (closing)
                --depth;
            else if (!IsSelfClosing(text, tagEnd))
                ++depth;
        }
        i = tagEnd;
    }
    return i;
}

struct NamedEntity {
    std::string_view name;
    char32_t codePoint;
};

constexpr NamedEntity kEntities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"laquo", 0xAB},   {"raquo", 0xBB},   {"hellip", 0x2026},
    {"para", 0xB6},    {"sect", 0xA7},    {"copy", 0xA9},    {"middot", 0xB7},  {"shy", 0xAD},
};

// The character of an entity "&...;" starting at `pos`, and its length.
std::optional<std::pair<char32_t, std::size_t>> Entity(std::string_view text, std::size_t pos) {
    const std::size_t semicolon = text.find(';', pos);
    // Leaves room for nine characters between "&" and ";", enough for "#x10FFFF". The limit keeps
    // a lone "&" from reaching for a semicolon far on in the sentence.
    if (semicolon == std::string_view::npos || semicolon - pos > 10) return std::nullopt;
    const std::string_view body = text.substr(pos + 1, semicolon - pos - 1);
    const std::size_t length = semicolon - pos + 1;
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return std::nullopt;
        std::uint32_t value = 0;
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0) return std::nullopt;
            value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
            // Tested after each digit, so the value never grows large enough to overflow 32 bits.
            if (value > 0x10FFFF) return std::nullopt;
        }
        // Zero and the surrogates are no characters. Zero would also leave AppendEntityMark with
        // no digits to write.
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
        return std::pair{static_cast<char32_t>(value), length};
    }
    // Case counts: "&AMP;" is not found and stays in the text as it stands.
    for (const NamedEntity& e : kEntities)
        if (body == e.name) return std::pair{e.codePoint, length};
    return std::nullopt;
}

// A real "<" or "&" put into the entry here could be read as markup by the renderer, so these
// travel as marks. Other printable ASCII goes in directly, the rest as hexadecimal digits.
void AppendEntityMark(std::string& out, char32_t c) {
    switch (c) {
        case '<': out += kLessMark; return;
        case '>': out += kGreaterMark; return;
        case '&': out += kAmpMark; return;
        default: break;
    }
    if (c < 0x80 && c >= 0x20) {
        out += static_cast<char>(c);
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // The lowest digit comes out first, 4, 1, 0, 2 for U+2014, hence the reversal.
    for (char32_t v = c; v != 0; v >>= 4) digits += kHex[v & 0xF];
    std::reverse(digits.begin(), digits.end());
    out += kCodeOpen;
    out += digits;
    out += kCodeClose;
}

// The milestone that ends a book: <div ... eID="..." ... type="book"/>.
bool IsBookEnd(std::string_view tag) {
    return tag.find("type=\"book\"") != std::string_view::npos && tag.find(" eID=") != std::string_view::npos;
}

// Tab, LF and CR are left alone; they are collapsed as blanks in CleanVerseText. The marks 01 to
// 06 do count as controls.
bool IsOtherControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

// Elements whose tags stand between words: removed, they leave a blank.
bool SeparatesWords(std::string_view name) {
    // "one<lb/>two" must read "one two", while a tag not listed here, as in "<hi>o</hi>ne", joins
    // its parts to "one".
    static constexpr std::array<std::string_view, 18> kNames{"br",    "p",         "div",     "l",     "lg",   "lb",
                                                             "title", "milestone", "chapter", "verse", "item", "list",
                                                             "table", "row",       "cell",    "head",  "cm",   "cl"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// U+00A0 is not among them, so a no-break space is kept and never merged with its neighbours.
bool IsBlankCodePoint(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x85 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// A note's place between these two characters needs no blank.
bool OpensText(char32_t c) {
    // Dashes, "-" and "/" stand in both lists, as they bind to the word on either side.
    return c == '(' || c == '[' || c == '{' || c == 0x201C || c == 0x2018 || c == 0xAB || c == 0x201E || c == 0x2013 ||
           c == 0x2014 || c == '-' || c == '/';
}
bool ClosesText(char32_t c) {
    return c == ',' || c == '.' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')' || c == ']' || c == '}' ||
           c == 0x2019 || c == 0x201D || c == 0xBB || c == 0x2026 || c == '"' || c == '\'' || c == 0x2013 ||
           c == 0x2014 || c == '-' || c == '/';
}

// The text must not be empty, or size() - 1 wraps round. Steps back over continuation bytes, three
// at most, to the first byte of the last character.
char32_t LastCodePoint(const std::string& text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u && text.size() - start < 4) --start;
    return DecodeUtf8(text, start);
}

}  // namespace

// For example "word<note>x</note>, 1 &lt; 2" becomes "word", kNoteMark, ", 1 ", kLessMark, " 2". A
// note, heading or GBF section that is never closed takes the rest of the entry with it.
std::string PrepareRawEntry(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '<') {
            const std::string name = TagName(raw, i);
            const bool closing = i + 1 < raw.size() && raw[i + 1] == '/';
            // A self-closing note leaves its mark too. An end tag with no start goes on like any
            // other tag.
            if (name == "note" && !closing) {
                out += kNoteMark;
                i = ElementEnd(raw, i, "note");
                continue;
            }
            if (name == "title" && !closing) {  // a heading
                // The blank keeps the words on either side of the heading apart.
                out += ' ';
                i = ElementEnd(raw, i, "title");
                continue;
            }
            // GBF's start and end tags differ only in case, which TagName drops, so the raw text
            // is compared.
            if (raw.compare(i, 4, "<RF>") == 0 || raw.compare(i, 4, "<TS>") == 0) {  // GBF: a note, a heading
                out += raw[i + 1] == 'R' ? kNoteMark : ' ';
                const std::size_t end = raw.find(raw[i + 1] == 'R' ? "<Rf>" : "<Ts>", i + 4);
                i = end == std::string_view::npos ? raw.size() : end + 4;
                continue;
            }
            // Without a name or a closing ">" this is no tag, and the "<" is copied as a character
            // below.
            const std::size_t end = name.empty() ? std::string_view::npos : TagEnd(raw, i);
            if (end != std::string_view::npos && name == "div" && IsBookEnd(raw.substr(i, end - i)))
                break;                            // what follows the book's end (a glossary, say) is not the verse's
            if (end != std::string_view::npos) {  // any other tag goes to the renderer as it is
                for (std::size_t k = i; k < end; ++k)
                    out += IsOtherControl(static_cast<unsigned char>(raw[k])) ? ' ' : raw[k];
                i = end;
                continue;
            }
        }
        if (c == '&') {
            if (const auto entity = Entity(raw, i)) {
                AppendEntityMark(out, entity->first);
                i += entity->second;
                continue;
            }
        }
        // Bytes from 80 up are no controls here, so characters of several bytes pass through
        // whole.
        out += IsOtherControl(static_cast<unsigned char>(c)) ? ' ' : c;
        ++i;
    }
    return out;
}

// Two passes, because whether a note's place needs a blank depends on the characters that end up
// beside it once the markup is gone.
std::string CleanVerseText(std::string_view rendered) {
    // First pass: markup out, marks resolved; blanks stay as they are and a
    // note's place is kept as its mark.
    std::string text;
    text.reserve(rendered.size());
    std::size_t i = 0;
    while (i < rendered.size()) {
        const char c = rendered[i];
        if (c == '<') {
            const std::string name = TagName(rendered, i);
            const std::size_t end = name.empty() ? std::string_view::npos : TagEnd(rendered, i);
            if (end != std::string_view::npos) {
                // A name was found, so there is a character after the "<".
                const bool closing = rendered[i + 1] == '/';
                if (name == "note" && !closing) {
                    text += kNoteMark;
                    i = ElementEnd(rendered, i, "note");
                } else if (rendered.compare(i, 4, "<RF>") == 0) {
                    text += kNoteMark;
                    const std::size_t close = rendered.find("<Rf>", i + 4);
                    i = close == std::string_view::npos ? rendered.size() : close + 4;
                } else {
                    if (SeparatesWords(name)) text += ' ';
                    i = end;
                }
                continue;
            }
        }
        if (c == '&') {
            if (const auto entity = Entity(rendered, i)) {
                // No renderer follows, so the character itself can go in; the second pass does not
                // look for markup, and a "<" made here stays text.
                AppendUtf8(text, entity->first);
                i += entity->second;
                continue;
            }
        }
        if (c == kCodeOpen) {
            // Six digits at most, as in 10FFFF, put the closing mark no more than 7 places on.
            const std::size_t close = rendered.find(kCodeClose, i);
            if (close != std::string_view::npos && close - i <= 7) {
                char32_t value = 0;
                for (std::size_t k = i + 1; k < close; ++k) {
                    const char d = rendered[k];
                    // The digits come from AppendEntityMark, which writes A to F in upper case
                    // only.
                    value = value * 16 + static_cast<char32_t>(d <= '9' ? d - '0' : d - 'A' + 10);
                }
                AppendUtf8(text, value);
                i = close + 1;
                continue;
            }
        }
        switch (c) {
            case kNoteMark: text += kNoteMark; break;
            case kLessMark: text += '<'; break;
            case kGreaterMark: text += '>'; break;
            case kAmpMark: text += '&'; break;
            default: text += IsOtherControl(static_cast<unsigned char>(c)) ? ' ' : c; break;
        }
        ++i;
    }

    // Second pass: whitespace collapsed and trimmed, note places resolved.
    std::string out;
    out.reserve(text.size());
    // Blanks and notes are only remembered here and written when a further character comes. That
    // drops them at the end of the verse and makes one of several in a row.
    bool pendingBlank = false;
    bool pendingNote = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == kNoteMark) {
            pendingNote = true;
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // Decoding moves pos past the character; start keeps its first byte for the copy below.
        const char32_t cp = DecodeUtf8(text, pos);
        if (IsBlankCodePoint(cp)) {
            pendingBlank = true;
            continue;
        }
        // Nothing goes before the first character, so a verse that begins with a note or a blank
        // starts clean.
        if (!out.empty()) {
            if (pendingBlank) {
                out += ' ';
            } else if (pendingNote) {
                // A note with no blank beside it: between "word" and "next" one is put in, but
                // none before the comma in "word, next" nor after the bracket in "(see".
                if (!OpensText(LastCodePoint(out)) && !ClosesText(cp)) out += ' ';
            }
        }
        pendingBlank = pendingNote = false;
        // The bytes are copied as they came, not encoded anew from the decoded character.
        out.append(text, start, pos - start);
    }
    return out;
}

std::string PlainVerseText(std::string_view markup) { return CleanVerseText(PrepareRawEntry(markup)); }

}  // namespace oramiq
