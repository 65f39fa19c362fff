/*
 * Reads RTF bytes in one pass into paragraphs of formatted runs and pictures. Loop tells braces,
 * control words and plain bytes apart; the settings of the group being read are in state_, saved
 * on stack_ at '{' and restored at '}', and its destination decides what the bytes become. Body
 * text gathers in the runs of paragraph_, which FinishParagraph moves into document_. Font names
 * and colours are looked up when a run is made, so their tables must precede the text that uses
 * them. Reaching the bound on text, runs or paragraphs stops the reading but keeps the result;
 * nesting too deep is an error.
 */
#include "rich_text/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "rich_text/rtf_code_pages.h"
#include "texts/utf8.h"

namespace oramiq::rtf {
namespace {

// Stands in for half of a surrogate pair whose other half is missing.
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;

// Where the text of the current group goes.
enum class Destination {
    Text,         // the document's body
    FontTable,    // font names
    ColourTable,  // colour entries
    Picture,      // picture data
    Skip,         // nothing: a destination we do not show
    Shape,        // a drawing shape's properties: only its picture is shown
    ShapeName,    // the name of one shape property
    ShapeValue,   // the value of the shape's picture property
    Alternative,  // \upr: its plain text is the 8-bit twin of a \ud group, which wins
};

// Everything a group carries: opened by '{', restored at '}'.
struct GroupState {
    Destination destination = Destination::Text;
    Destination beforeAlternative = Destination::Text;  // for the \ud inside a \upr
    int font = -1;                                      // -1: the document's default font
    int fontSize = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int colour = 0;
    int highlight = 0;
    int unicodeSkip = 1;  // \ucN
    ParagraphFormat paragraph;
};

// The character-format part of a group, to tell when a new run begins.
struct RunKey {
    // CurrentKey puts the default font's number here in place of -1, so text after \plain and text
    // that names the same font by number can share a run.
    int font = -1;
    int fontSize = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0;
    int highlight = 0;

    // The hidden setting has no part in the key, because hidden characters are dropped before a
    // run is chosen: "a{\v b}c" gives one run, "ac".
    bool operator==(const RunKey&) const = default;
};

struct FontEntry {
    std::string name;  // UTF-8
    int codePage = 0;  // 0: the document's
};

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// -1 marks a byte that is no hexadecimal digit; callers test for it before they combine digits.
int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Joins surrogate pairs before encoding, since UTF-8 has no form for a half. D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a half without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// The control words the reader acts on.
// clang-format off
enum class Word : std::uint8_t {
    Unknown,
    Skipped,  // opens a destination whose content is not shown
    Special,  // stands for a character
    Bin, Ansicpg, Deff, Uc, U,
    Par,  // also a section, page or table row end
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Tx,
    Plain, F, Fs, Bold, Italic, Underline, UnderlineNone, Strike, Hidden, Cf, Highlight,
    Fcharset, Red, Green, Blue,
    PngBlip, JpegBlip, OtherPicture, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    ShpLeft, ShpTop, ShpRight, ShpBottom,
    FontTable, ColourTable, Pict, Shp, ShpInst, Sp, Sn, Sv, ShpRslt, Upr, Ud,
    Shown,  // opens a group whose content is shown as it stands
};
// clang-format on

struct WordEntry {
    std::string_view name;
    Word word;
    char16_t character = 0;  // for Word::Special
};

// clang-format off
constexpr WordEntry kWords[] = {
    // Destinations whose content is not shown.  A destination marked with
    // \* that is not known here is skipped as well.
    {"aftncn", Word::Skipped}, {"aftnsep", Word::Skipped}, {"aftnsepc", Word::Skipped},
    {"annotation", Word::Skipped}, {"atnauthor", Word::Skipped}, {"atnid", Word::Skipped},
    {"atnref", Word::Skipped}, {"atntime", Word::Skipped}, {"author", Word::Skipped},
    {"bkmkend", Word::Skipped}, {"bkmkstart", Word::Skipped}, {"buptim", Word::Skipped},
    {"category", Word::Skipped}, {"colorschememapping", Word::Skipped}, {"comment", Word::Skipped},
    {"company", Word::Skipped}, {"creatim", Word::Skipped}, {"datastore", Word::Skipped},
    {"docvar", Word::Skipped}, {"doccomm", Word::Skipped}, {"do", Word::Skipped}, {"falt", Word::Skipped},
    {"filetbl", Word::Skipped}, {"fldinst", Word::Skipped}, {"footer", Word::Skipped},
    {"footerf", Word::Skipped}, {"footerl", Word::Skipped}, {"footerr", Word::Skipped},
    {"footnote", Word::Skipped}, {"ftncn", Word::Skipped}, {"ftnsep", Word::Skipped},
    {"ftnsepc", Word::Skipped}, {"generator", Word::Skipped}, {"header", Word::Skipped},
    {"headerf", Word::Skipped}, {"headerl", Word::Skipped}, {"headerr", Word::Skipped},
    {"hlinkbase", Word::Skipped}, {"info", Word::Skipped}, {"keywords", Word::Skipped},
    {"latentstyles", Word::Skipped}, {"listoverridetable", Word::Skipped}, {"listpicture", Word::Skipped},
    {"listtable", Word::Skipped}, {"manager", Word::Skipped}, {"mmathPr", Word::Skipped},
    {"nonshppict", Word::Skipped}, {"objclass", Word::Skipped}, {"objdata", Word::Skipped},
    {"objname", Word::Skipped}, {"operator", Word::Skipped}, {"panose", Word::Skipped},
    {"pgdsctbl", Word::Skipped}, {"pntxta", Word::Skipped}, {"pntxtb", Word::Skipped},
    {"printim", Word::Skipped}, {"private", Word::Skipped}, {"revtbl", Word::Skipped},
    {"revtim", Word::Skipped}, {"rsidtbl", Word::Skipped}, {"rxe", Word::Skipped},
    {"stylesheet", Word::Skipped}, {"subject", Word::Skipped}, {"tc", Word::Skipped},
    {"template", Word::Skipped}, {"themedata", Word::Skipped}, {"title", Word::Skipped},
    {"txe", Word::Skipped}, {"userprops", Word::Skipped}, {"wgrffmtfilter", Word::Skipped},
    {"xe", Word::Skipped}, {"xmlnstbl", Word::Skipped},
    // Characters.
    {"tab", Word::Special, u'\t'}, {"line", Word::Special, kLineSeparator}, {"emdash", Word::Special, 0x2014},
    {"endash", Word::Special, 0x2013}, {"emspace", Word::Special, 0x2003}, {"enspace", Word::Special, 0x2002},
    {"qmspace", Word::Special, 0x2005}, {"bullet", Word::Special, 0x2022}, {"lquote", Word::Special, 0x2018},
    {"rquote", Word::Special, 0x2019}, {"ldblquote", Word::Special, 0x201C},
    {"rdblquote", Word::Special, 0x201D}, {"zwj", Word::Special, 0x200D}, {"zwnj", Word::Special, 0x200C},
    {"ltrmark", Word::Special, 0x200E}, {"rtlmark", Word::Special, 0x200F}, {"cell", Word::Special, u'\t'},
    {"nestcell", Word::Special, u'\t'},
    // The document.
    {"bin", Word::Bin}, {"ansicpg", Word::Ansicpg}, {"deff", Word::Deff}, {"uc", Word::Uc}, {"u", Word::U},
    // Paragraphs.
    {"par", Word::Par}, {"sect", Word::Par}, {"page", Word::Par}, {"row", Word::Par}, {"nestrow", Word::Par},
    {"pard", Word::Pard}, {"ql", Word::Ql}, {"qc", Word::Qc}, {"qr", Word::Qr}, {"qj", Word::Qj},
    {"qd", Word::Qj}, {"li", Word::Li}, {"lin", Word::Li}, {"ri", Word::Ri}, {"rin", Word::Ri},
    {"fi", Word::Fi}, {"sb", Word::Sb}, {"sa", Word::Sa}, {"tx", Word::Tx},
    // Characters' formats.
    {"plain", Word::Plain}, {"f", Word::F}, {"fs", Word::Fs}, {"b", Word::Bold}, {"i", Word::Italic},
    {"ul", Word::Underline}, {"uld", Word::Underline}, {"uldb", Word::Underline}, {"ulw", Word::Underline},
    {"ulth", Word::Underline}, {"uldash", Word::Underline}, {"uldashd", Word::Underline},
    {"uldashdd", Word::Underline}, {"ulwave", Word::Underline}, {"ulhwave", Word::Underline},
    {"ululdbwave", Word::Underline}, {"ulthd", Word::Underline}, {"ulthdash", Word::Underline},
    {"ulthdashd", Word::Underline}, {"ulthdashdd", Word::Underline}, {"ulldash", Word::Underline},
    {"ulthldash", Word::Underline}, {"ulnone", Word::UnderlineNone}, {"strike", Word::Strike},
    {"striked", Word::Strike}, {"v", Word::Hidden}, {"cf", Word::Cf}, {"highlight", Word::Highlight},
    {"cb", Word::Highlight}, {"chcbpat", Word::Highlight},
    // Font and colour tables.
    {"fcharset", Word::Fcharset}, {"red", Word::Red}, {"green", Word::Green}, {"blue", Word::Blue},
    // Pictures and shapes.
    {"pngblip", Word::PngBlip}, {"jpegblip", Word::JpegBlip}, {"emfblip", Word::OtherPicture},
    {"wmetafile", Word::OtherPicture}, {"macpict", Word::OtherPicture}, {"pmmetafile", Word::OtherPicture},
    {"dibitmap", Word::OtherPicture}, {"wbitmap", Word::OtherPicture}, {"picw", Word::PicW},
    {"pich", Word::PicH}, {"picwgoal", Word::PicWGoal}, {"pichgoal", Word::PicHGoal},
    {"picscalex", Word::PicScaleX}, {"picscaley", Word::PicScaleY}, {"shpleft", Word::ShpLeft},
    {"shptop", Word::ShpTop}, {"shpright", Word::ShpRight}, {"shpbottom", Word::ShpBottom},
    // Destinations the reader handles.
    {"fonttbl", Word::FontTable}, {"colortbl", Word::ColourTable}, {"pict", Word::Pict}, {"shp", Word::Shp},
    {"shpinst", Word::ShpInst}, {"sp", Word::Sp}, {"sn", Word::Sn}, {"sv", Word::Sv},
    {"shprslt", Word::ShpRslt}, {"upr", Word::Upr}, {"ud", Word::Ud}, {"shppict", Word::Shown},
    {"fldrslt", Word::Shown}, {"field", Word::Shown}, {"listtext", Word::Shown}, {"pntext", Word::Shown},
};
// clang-format on

const WordEntry& LookUp(std::string_view name) {
    // Sorted once, at the first call: kWords is grouped by subject, while the binary search below
    // needs the names in order.
    static const std::vector<WordEntry> sorted = [] {
        std::vector<WordEntry> words(std::begin(kWords), std::end(kWords));
        std::sort(words.begin(), words.end(), [](const WordEntry& a, const WordEntry& b) { return a.name < b.name; });
        return words;
    }();
    static const WordEntry unknown{"", Word::Unknown};
    // The search gives the first name not less than the one asked for, which need not be equal:
    // "pa" lands on "page". Hence the comparison before the entry is returned.
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), name,
                                        [](const WordEntry& entry, std::string_view n) { return entry.name < n; });
    return found != sorted.end() && found->name == name ? *found : unknown;
}

// Good for one Parse, as position, tables and document are members that are not reset. The input
// is held as a view, so the bytes must outlive the reader.
class Reader {
public:
    Reader(std::string_view input, const RtfLimits& limits) : in_(input), limits_(limits) {}

    RtfParseResult Parse() {
        RtfParseResult result;
        if (!IsRtf(in_)) {
            result.error = "Файл не является документом RTF.";
            return result;
        }
        Loop();
        // An error gives no document, even when paragraphs were finished before it. A document cut
        // short passes here and is returned with truncated set.
        if (!error_.empty()) {
            result.error = error_;
            return result;
        }
        // Text after the last \par still becomes a paragraph, while a document ending in \par gets
        // no empty paragraph added.
        FinishParagraph(/*onlyIfNotEmpty=*/true);
        result.ok = true;
        result.truncated = truncated_;
        result.document = std::move(document_);
        return result;
    }

private:
    // ---- the main loop ----

    void Loop() {
        // Each branch steps past its byte before calling on, so the handlers find pos_ at the
        // first byte they have not seen. They may move it further themselves.
        while (pos_ < in_.size() && !stop_) {
            const auto c = static_cast<unsigned char>(in_[pos_]);
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                CloseGroup();
            } else if (c == '\\') {
                ++pos_;
                ControlSequence();
            } else {
                ++pos_;
                if (c != '\r' && c != '\n') PlainByte(c);
            }
        }
        // The input ended inside a group, or with the text of a broken \'
        // or \bin: what was read is kept.
        if (!rootClosed_ && error_.empty()) truncated_ = true;
    }

    void OpenGroup() {
        skipFallback_ = 0;
        // A negative limit is raised to 0 first; converted directly to size_t it would become a
        // huge number and allow any depth.
        if (stack_.size() >= static_cast<std::size_t>(std::max(limits_.maxGroupDepth, 0))) {
            error_ = "Документ повреждён: в нём слишком много вложенных групп.";
            stop_ = true;
            return;
        }
        // state_ itself is left as it is, so the new group inherits destination and formats and
        // changes its own copy.
        stack_.push_back(state_);
        ignorableNext_ = false;
    }

    void CloseGroup() {
        skipFallback_ = 0;
        ignorableNext_ = false;
        if (stack_.empty()) {
            // The root group is closed: the document ends here.
            rootClosed_ = true;
            stop_ = true;
            return;
        }
        // A reference into stack_, good until pop_back. The work below also needs the inner state_
        // still in place: FinishPicture takes the run's format from it and finds the enclosing
        // group on top of stack_.
        const GroupState& outer = stack_.back();
        // A font entry may end with its group instead of a ';'.
        if (state_.destination == Destination::FontTable) CommitFont();
        // A group nested inside the picture data has Picture on both sides and finishes nothing;
        // the picture ends with the group that \pict stands in.
        if (state_.destination == Destination::Picture && outer.destination != Destination::Picture) {
            FinishPicture();
        }
        state_ = stack_.back();
        stack_.pop_back();
        // The first '{' pushed the starting state, so an empty stack means that its '}' has come.
        // Bytes after it are not read.
        if (stack_.empty()) {
            rootClosed_ = true;
            stop_ = true;
        }
    }

    // After '\\'.
    void ControlSequence() {
        if (pos_ >= in_.size()) return;
        const auto c = static_cast<unsigned char>(in_[pos_]);
        if (!IsLetter(c)) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        // Letters beyond 32 are counted but not stored. The count then shows that the name is too
        // long, and the scan still reaches the word's end.
        std::array<char, 32> name{};
        std::size_t length = 0;
        while (pos_ < in_.size() && IsLetter(static_cast<unsigned char>(in_[pos_]))) {
            if (length < name.size()) name[length] = in_[pos_];
            ++length;
            ++pos_;
        }
        bool hasParameter = false;
        bool negative = false;
        std::int64_t value = 0;
        // A minus belongs to the number only when a digit follows. In "\b-x" it stays where it is
        // and is shown as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            IsDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParameter = true;
            // The cap of 2^40 keeps value * 10 from overflowing however many digits come, and is
            // still beyond the range of int, so the clamp below gives the int limit: 99999999999
            // becomes 2147483647.
            value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), std::int64_t{1} << 40);
            ++pos_;
        }
        // One space after the word is its delimiter and vanishes; a second is text, so "\b  x"
        // shows " x". The data of \bin is counted from after this space.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (negative) value = -value;
        const int parameter = static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
        // A word longer than any known one is unknown: it takes no action.
        const std::string_view word =
            length <= name.size() ? std::string_view(name.data(), length) : std::string_view("?");
        ControlWord(word, hasParameter, parameter);
    }

    void ControlSymbol(unsigned char c) {
        if (c == '\'') {
            // \'hh: one byte in the current code page.
            // A digit short of two gives nothing.
            int byte = -1;
            // Takes just the digits that are there: of "\'4z" the 4 is dropped and the z is read
            // as ordinary text.
            const int high = pos_ < in_.size() ? HexValue(static_cast<unsigned char>(in_[pos_])) : -1;
            if (high >= 0) {
                ++pos_;
                const int low = pos_ < in_.size() ? HexValue(static_cast<unsigned char>(in_[pos_])) : -1;
                if (low >= 0) {
                    ++pos_;
                    byte = high * 16 + low;
                }
            }
            // Tested after the digits were read, so that a skipped \'hh leaves none of them behind
            // as text. The whole escape counts as one fallback character.
            if (ConsumeFallback()) return;
            if (byte >= 0) EscapedByte(static_cast<unsigned char>(byte));
            return;
        }
        if (c == '*') {
            // Remembered for the next control word, which takes the mark and clears it; a brace
            // clears it as well.
            ignorableNext_ = true;
            return;
        }
        if (ConsumeFallback()) return;
        switch (c) {
            case '\\':
            case '{':
            case '}': Character(c); break;
            case '~': Character(0x00A0); break;
            case '_': Character(0x2011); break;
            case '\r':
            case '\n':
                // A backslash before a line break acts as \par. With "\r\n" the '\r' ends the
                // paragraph and Loop then passes over the '\n', so no second paragraph appears.
                if (state_.destination == Destination::Text) FinishParagraph(false);
                break;
            case '\t': Character(u'\t'); break;
            default: break;  // \- (optional hyphen), \| and \: show nothing
        }
    }

    // A character of the fallback text after \uN is skipped: true.
    bool ConsumeFallback() {
        // Callers ask once for each plain byte, escape, symbol or control word, each of which
        // counts as one character. With the count at 2, "\'cf?" is skipped whole.
        if (skipFallback_ <= 0) return false;
        --skipFallback_;
        return true;
    }

    void ControlWord(std::string_view name, bool hasParameter, int parameter) {
        // Taken and cleared before anything can return, so that the \* mark reaches this word and
        // no later one.
        const bool ignorable = ignorableNext_;
        ignorableNext_ = false;
        const WordEntry& entry = LookUp(name);
        const Word word = entry.word;

        // Comes before the tests for fallback and skipped groups, because the data has to be
        // jumped over in any case: a brace byte inside it would otherwise open or close a group.
        if (word == Word::Bin) {
            // Binary data of the given length follows the word at once.
            const std::size_t length = hasParameter && parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
            // Compared with what is left rather than added to pos_, which cannot overflow. When
            // the data is incomplete none of it is kept and the reading ends.
            if (length > in_.size() - pos_) {
                truncated_ = true;
                stop_ = true;
                return;
            }
            const std::string_view data = in_.substr(pos_, length);
            pos_ += length;
            if (ConsumeFallback()) return;
            if (state_.destination == Destination::Picture) AppendPictureBytes(data);
            return;
        }
        // A control word within the fallback text is used up as one character and has no effect.
        if (ConsumeFallback()) return;
        // In a skipped group no word may act, or a nested \pict would bring its content back.
        // Skipping ends when '}' restores the outer state.
        if (state_.destination == Destination::Skip) return;
        // Tried before the destination's own words, since a group inside a shape has to change
        // destination at \sn or \sv, and DestinationWord would otherwise swallow them.
        if (OpensDestination(word, ignorable)) return;

        if (DestinationWord(word, hasParameter, parameter)) return;
        TextWord(entry, hasParameter, parameter);
    }

    // A word inside a destination other than the text: true when the
    // destination took it.
    bool DestinationWord(Word word, bool hasParameter, int p) {
        switch (state_.destination) {
            case Destination::FontTable:
                if (word == Word::F) {
                    // Stores an entry that had no ';' before the next one starts. CommitFont does
                    // nothing when no entry is open.
                    CommitFont();
                    fontEntry_ = p;
                    fontName_.clear();
                    fontCharset_ = 0;
                    fontOpen_ = true;
                } else if (word == Word::Fcharset) {
                    fontCharset_ = p;
                } else if (word == Word::U) {
                    UnicodeCharacter(p);
                }
                // Also true for words without effect here, so that formats written inside the font
                // table do not reach the settings for text.
                return true;
            case Destination::ColourTable: {
                const auto component = static_cast<std::uint8_t>(std::clamp(p, 0, 255));
                if (word == Word::Red) colourValue_.red = component;
                if (word == Word::Green) colourValue_.green = component;
                if (word == Word::Blue) colourValue_.blue = component;
                // Tells black from an entry left empty: \red0\green0\blue0 and a bare ';' both
                // leave colourValue_ at zero.
                if (word == Word::Red || word == Word::Green || word == Word::Blue) colourGiven_ = true;
                return true;
            }
            case Destination::Picture: PictureWord(word, hasParameter, p); return true;
            case Destination::Shape:
                if (word == Word::ShpLeft) shapeLeft_ = Length(p);
                if (word == Word::ShpTop) shapeTop_ = Length(p);
                // Measured from the left edge read so far, so \shpleft has to come first: 1000 and
                // 3880 give a width of 2880 twips. A right edge left of it gives 0.
                if (word == Word::ShpRight) shapeWidth_ = std::max(0, Length(p) - shapeLeft_);
                if (word == Word::ShpBottom) shapeHeight_ = std::max(0, Length(p) - shapeTop_);
                return true;
            case Destination::ShapeName:
            case Destination::ShapeValue:
            case Destination::Alternative:
                if (word == Word::Uc) state_.unicodeSkip = std::clamp(p, 0, 16);
                // Character drops the unit, as this is not body text, but the call also sets the
                // count of fallback characters, which must not end up in a shape's name.
                if (word == Word::U) UnicodeCharacter(p);
                return true;
            default: break;
        }
        return false;
    }

    // A word of the text: of the document, of a paragraph's or a
    // character's format.
    void TextWord(const WordEntry& entry, bool hasParameter, int p) {
        const Word word = entry.word;
        // A switch without a number turns on: \b and \b1 set bold, \b0 clears it.
        const bool on = !hasParameter || p != 0;
        ParagraphFormat& paragraph = state_.paragraph;
        switch (word) {
            // The document.
            case Word::Ansicpg:
                if (p > 0) codePage_ = p;
                break;
            case Word::Deff: defaultFont_ = p; break;
            case Word::Uc: state_.unicodeSkip = std::clamp(p, 0, 16); break;
            case Word::U: UnicodeCharacter(p); break;
            case Word::Special: Character(entry.character); break;
            // Paragraphs.
            case Word::Par:
                if (state_.destination == Destination::Text) FinishParagraph(false);
                break;
            // Resets alignment, indents, spacing and tab stops; character formats stay until
            // \plain or their own words change them.
            case Word::Pard: paragraph = ParagraphFormat{}; break;
            case Word::Ql: paragraph.alignment = Alignment::Left; break;
            case Word::Qc: paragraph.alignment = Alignment::Center; break;
            case Word::Qr: paragraph.alignment = Alignment::Right; break;
            case Word::Qj: paragraph.alignment = Alignment::Justify; break;
            case Word::Li: paragraph.leftIndent = Length(p); break;
            case Word::Ri: paragraph.rightIndent = Length(p); break;
            case Word::Fi: paragraph.firstLineIndent = Length(p); break;
            case Word::Sb: paragraph.spaceBefore = std::clamp(p, 0, kMaxLength); break;
            case Word::Sa: paragraph.spaceAfter = std::clamp(p, 0, kMaxLength); break;
            case Word::Tx:
                // Tab stops beyond the limit are dropped without marking the document as
                // truncated.
                if (paragraph.tabStops.size() < limits_.maxTabStops)
                    paragraph.tabStops.push_back(std::clamp(p, 0, kMaxLength));
                break;
            // Characters.
            case Word::Plain:
                // -1 follows \deff, whereas a number would fix the font. Paragraph settings are
                // left alone.
                state_.font = -1;
                state_.fontSize = GroupState{}.fontSize;
                state_.bold = state_.italic = state_.underline = state_.strike = state_.hidden = false;
                state_.colour = state_.highlight = 0;
                break;
            case Word::F: state_.font = p; break;
            // Half-points: the range is 1 to 1638 points, and \fs without a number gives 24, which
            // is 12 points.
            case Word::Fs: state_.fontSize = hasParameter ? std::clamp(p, 2, 3276) : 24; break;
            case Word::Bold: state_.bold = on; break;
            case Word::Italic: state_.italic = on; break;
            case Word::Underline: state_.underline = on; break;
            case Word::UnderlineNone: state_.underline = false; break;
            case Word::Strike: state_.strike = on; break;
            case Word::Hidden: state_.hidden = on; break;
            // Negative numbers become 0, for which ColourAt gives no colour.
            case Word::Cf: state_.colour = std::max(p, 0); break;
            case Word::Highlight: state_.highlight = std::max(p, 0); break;
            default: break;
        }
    }

    // Words that open a destination; true when the word was one.
    bool OpensDestination(Word word, bool ignorable) {
        // Destinations are set in state_, so each lasts until the '}' of its group without any
        // word to end it.
        switch (word) {
            case Word::FontTable:
                state_.destination = Destination::FontTable;
                // Until the first \f no entry is open, and FontNameUnit drops what comes before
                // it.
                fontOpen_ = false;
                return true;
            case Word::ColourTable:
                state_.destination = Destination::ColourTable;
                colourValue_ = Rgb{};
                colourGiven_ = false;
                return true;
            case Word::Pict:
                // picture_ holds one picture at a time; starting the inner one would wipe out the
                // data of the outer.
                if (state_.destination == Destination::Picture) {
                    state_.destination = Destination::Skip;  // a picture inside a picture
                    return true;
                }
                state_.destination = Destination::Picture;
                picture_ = Picture{};
                pictureKind_ = PictureKind::Unknown;
                pictureTooLarge_ = false;
                pendingNibble_ = -1;
                return true;
            case Word::Shp:
                // A new shape has not shown its picture yet. Without this reset an earlier shape's
                // picture would suppress the \shprslt of this one.
                shapePictureShown_ = false;
                shapeWidth_ = shapeHeight_ = 0;
                return true;
            case Word::ShpInst: state_.destination = Destination::Shape; return true;
            case Word::Sp:
            case Word::Sn:
            case Word::Sv:
                if (state_.destination != Destination::Shape) break;
                if (word == Word::Sn) {
                    state_.destination = Destination::ShapeName;
                    shapeName_.clear();
                } else if (word == Word::Sv) {
                    // In "{\sp{\sn pib}{\sv{\pict ...}}}" the name is read in one group and used
                    // in the next, which works because shapeName_ is a member and is not restored
                    // at '}'. Values of other properties are skipped.
                    state_.destination = shapeName_ == "pib" ? Destination::ShapeValue : Destination::Skip;
                }
                return true;
            case Word::ShpRslt:
                // The shape's stand-in for readers without shapes: not needed
                // when the shape's own picture is already shown.
                if (shapePictureShown_) state_.destination = Destination::Skip;
                return true;
            case Word::Shown: return true;  // the content is shown as it stands
            case Word::Upr:
                state_.beforeAlternative = state_.destination;
                state_.destination = Destination::Alternative;
                return true;
            case Word::Ud:
                if (state_.destination == Destination::Alternative) state_.destination = state_.beforeAlternative;
                return true;
            case Word::Skipped: state_.destination = Destination::Skip; return true;
            default: break;
        }
        // Reached by words that opened nothing above. "{\*\foo text}" is hidden whole, while in
        // "{\foo text}" the unknown word is passed over and the text shown.
        if (ignorable) {
            state_.destination = Destination::Skip;
            return true;
        }
        return false;
    }

    // ---- text ----

    void PlainByte(unsigned char c) {
        if (ConsumeFallback()) return;
        if (c == '\t') {
            Character(u'\t');
            return;
        }
        // The other control bytes are dropped here, before any destination sees them.
        if (c < 0x20) return;
        switch (state_.destination) {
            case Destination::Picture: PictureHex(c); return;
            case Destination::FontTable:
                if (c == ';') {
                    CommitFont();
                } else {
                    FontNameUnit(DecodeByte(FontTableCodePage(), c));
                }
                return;
            case Destination::ColourTable:
                // Colour values come as control words; of the plain bytes just the ';' that ends
                // an entry matters.
                if (c == ';') CommitColour();
                return;
            case Destination::ShapeName:
                // The name is merely compared with "pib", so cutting a long one at 64 bytes does
                // no harm.
                if (shapeName_.size() < 64) shapeName_ += static_cast<char>(c);
                return;
            default: break;
        }
        // ASCII is the same in both code pages and needs no font lookup. Bytes of destinations
        // without a case above also come this way, and Character drops them.
        if (c < 0x80) {
            Character(c);
        } else {
            Character(DecodeByte(CurrentCodePage(), c));
        }
    }

    void EscapedByte(unsigned char byte) {
        switch (state_.destination) {
            // A font's name is written in the character set of that very font, which need not be
            // the code page of the text around it.
            case Destination::FontTable: FontNameUnit(DecodeByte(FontTableCodePage(), byte)); return;
            case Destination::Text: Character(DecodeByte(CurrentCodePage(), byte)); return;
            default: return;
        }
    }

    void UnicodeCharacter(int value) {
        skipFallback_ = state_.unicodeSkip;
        // Numbers above 32767 are written as signed 16-bit values: -10179 is 55357, or 0xD83D.
        // Zero and anything outside 16 bits after this step is dropped.
        const int unit = value < 0 ? value + 65536 : value;
        if (unit <= 0 || unit > 0xFFFF) return;
        const auto u = static_cast<char16_t>(unit);
        if (state_.destination == Destination::FontTable) {
            FontNameUnit(u);
        } else {
            Character(u);
        }
    }

    // One UTF-16 unit of body text in the current format.
    void Character(char16_t u) {
        // The one gate for body text: callers need not check the destination or hidden text
        // themselves.
        if (state_.destination != Destination::Text || state_.hidden || stop_) return;
        if (u < 0x20 && u != u'\t') return;
        // Counts UTF-16 units over the whole document, so a surrogate pair counts as two. The unit
        // that would exceed the limit is not stored.
        if (textUnits_ >= limits_.maxTextUnits) {
            truncated_ = true;
            stop_ = true;
            return;
        }
        Run* run = TextRun();
        if (run == nullptr) return;
        std::u16string& text = run->text;
        // Keeps the text free of broken pairs as it grows: a low half needs a high half right
        // before it, and a high half followed by anything else is replaced. D83D and then x gives
        // U+FFFD and x.
        if (IsLowSurrogate(u)) {
            if (text.empty() || !IsHighSurrogate(text.back())) u = kReplacement;
        } else if (!text.empty() && IsHighSurrogate(text.back())) {
            text.back() = kReplacement;
        }
        text += u;
        ++textUnits_;
    }

    // The run that text in the current format goes to; a new one when the
    // format changed.  Null when the bound on runs is reached.
    Run* TextRun() {
        const RunKey key = CurrentKey();
        // Text can be appended when the last run is an open text run in the same format. The
        // pointer holds until runs are next added or moved away.
        if (!paragraph_.runs.empty() && openTextRun_ && key == openKey_) return &paragraph_.runs.back();
        if (!NewRun()) return nullptr;
        paragraph_.runs.push_back(Run{Resolve(key), {}, std::nullopt});
        openTextRun_ = true;
        openKey_ = key;
        return &paragraph_.runs.back();
    }

    bool NewRun() {
        // Closing first keeps later text out of the old run. After a picture this matters most:
        // the text that follows, even in the same format, must start a run of its own.
        CloseTextRun();
        // One count for text runs and pictures over all paragraphs; at the limit the reading
        // stops.
        if (runCount_ >= limits_.maxRuns) {
            truncated_ = true;
            stop_ = true;
            return false;
        }
        ++runCount_;
        return true;
    }

    void CloseTextRun() {
        if (openTextRun_ && !paragraph_.runs.empty()) {
            std::u16string& text = paragraph_.runs.back().text;
            // The low half cannot arrive in this run any more. A pair split by a change of format
            // thus becomes two U+FFFD, one in each run.
            if (!text.empty() && IsHighSurrogate(text.back())) text.back() = kReplacement;
        }
        openTextRun_ = false;
    }

    void FinishParagraph(bool onlyIfNotEmpty) {
        CloseTextRun();
        if (onlyIfNotEmpty && paragraph_.runs.empty()) return;
        // The paragraph that would exceed the limit is left out, together with its runs.
        if (document_.paragraphs.size() >= limits_.maxParagraphs) {
            truncated_ = true;
            stop_ = true;
            return;
        }
        // The settings in force at this point hold for the whole paragraph: in "\qc a\ql b\par"
        // both letters end up aligned left.
        paragraph_.format = state_.paragraph;
        paragraph_.markFormat = Resolve(CurrentKey());
        document_.paragraphs.push_back(std::move(paragraph_));
        // A moved-from paragraph has no promised content, so the next one starts from a fresh
        // value.
        paragraph_ = Paragraph{};
    }

    RunKey CurrentKey() const {
        RunKey key;
        key.font = state_.font < 0 ? defaultFont_ : state_.font;
        key.fontSize = state_.fontSize;
        key.bold = state_.bold;
        key.italic = state_.italic;
        key.underline = state_.underline;
        key.strike = state_.strike;
        key.colour = state_.colour;
        key.highlight = state_.highlight;
        return key;
    }

    CharFormat Resolve(const RunKey& key) const {
        CharFormat format;
        // A font number that is not in the table leaves the name empty; the text is kept all the
        // same.
        if (const auto font = fonts_.find(key.font); font != fonts_.end()) format.fontName = font->second.name;
        format.fontSize = key.fontSize;
        format.bold = key.bold;
        format.italic = key.italic;
        format.underline = key.underline;
        format.strike = key.strike;
        format.colour = ColourAt(key.colour);
        format.highlight = ColourAt(key.highlight);
        return format;
    }

    std::optional<Rgb> ColourAt(int index) const {
        // Entry 0 counts as no colour whatever the table holds there, and so does an index past
        // the end. With the table ";\red255\green0\blue0;" index 1 is red, while 0 and 2 give
        // none.
        if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) return std::nullopt;
        return colours_[static_cast<std::size_t>(index)];
    }

    int CurrentCodePage() const {
        const int index = state_.font < 0 ? defaultFont_ : state_.font;
        // The font's own character set wins over the document's code page: \'cf is U+041F in a
        // font with \fcharset204 but U+00CF in a Western one.
        if (const auto font = fonts_.find(index); font != fonts_.end() && font->second.codePage != 0) {
            return font->second.codePage;
        }
        return codePage_;
    }

    int FontTableCodePage() const {
        const int fromCharset = CodePageOfCharset(fontCharset_);
        return fromCharset != 0 ? fromCharset : codePage_;
    }

    // ---- font and colour tables ----

    void FontNameUnit(char16_t u) {
        if (!fontOpen_ || u < 0x20) return;
        if (fontName_.size() < limits_.maxFontNameUnits) fontName_ += u;
    }

    void CommitFont() {
        if (!fontOpen_) return;
        fontOpen_ = false;
        // A full table refuses new numbers but still lets a known font be defined again.
        if (fonts_.size() >= limits_.maxFonts && fonts_.find(fontEntry_) == fonts_.end()) return;
        std::u16string name = fontName_;
        while (!name.empty() && name.back() == u' ') name.pop_back();
        std::size_t start = 0;
        while (start < name.size() && name[start] == u' ') ++start;
        FontEntry& entry = fonts_[fontEntry_];
        entry.name = Utf16ToUtf8(std::u16string_view(name).substr(start));
        // 0 is stored when the character set names no code page, and CurrentCodePage then falls
        // back to the document's. It is looked up at use, so a later \ansicpg still counts.
        entry.codePage = CodePageOfCharset(fontCharset_);
        fontName_.clear();
    }

    void CommitColour() {
        if (colours_.size() < limits_.maxColours) {
            // An empty entry is stored as well, because text refers to colours by position:
            // leaving it out would shift each colour after it.
            colours_.push_back(colourGiven_ ? std::optional<Rgb>(colourValue_) : std::nullopt);
        }
        colourValue_ = Rgb{};
        colourGiven_ = false;
    }

    // ---- pictures ----

    enum class PictureKind { Unknown, Png, Jpeg, Other };

    void PictureWord(Word word, bool hasParameter, int p) {
        // Without a number a size is 0, meaning not given, and a scale is 100 percent. A scale of
        // 0 is raised to 1, so it cannot make the picture vanish.
        const auto size = [&](int limit) { return hasParameter ? std::clamp(p, 0, limit) : 0; };
        const auto scale = [&] { return hasParameter ? std::clamp(p, 1, 1000) : 100; };
        switch (word) {
            case Word::PngBlip:
                // The first of the two types named holds. A type that cannot be shown replaces
                // either, and after it neither can come back.
                if (pictureKind_ == PictureKind::Unknown) pictureKind_ = PictureKind::Png;
                break;
            case Word::JpegBlip:
                if (pictureKind_ == PictureKind::Unknown) pictureKind_ = PictureKind::Jpeg;
                break;
            case Word::OtherPicture: pictureKind_ = PictureKind::Other; break;
            case Word::PicW: picture_.width = size(100'000); break;
            case Word::PicH: picture_.height = size(100'000); break;
            case Word::PicWGoal: picture_.goalWidth = size(kMaxLength); break;
            case Word::PicHGoal: picture_.goalHeight = size(kMaxLength); break;
            case Word::PicScaleX: picture_.scaleX = scale(); break;
            case Word::PicScaleY: picture_.scaleY = scale(); break;
            default: break;
        }
    }

    // Data of a still unknown type is kept too, because the word naming the type may follow it;
    // FinishPicture then decides.
    bool KeepsPictureData() const {
        return (pictureKind_ == PictureKind::Png || pictureKind_ == PictureKind::Jpeg ||
                pictureKind_ == PictureKind::Unknown) &&
               !pictureTooLarge_;
    }

    void PictureHex(unsigned char c) {
        const int nibble = HexValue(c);
        // Spaces and other bytes between the digits are passed over without disturbing a pair.
        if (nibble < 0 || !KeepsPictureData()) return;
        // Two digits make a byte: the 8 of "89" waits here and the 9 completes 8 * 16 + 9 = 137.
        // The first digit is kept in a member, so a line break may fall between them.
        if (pendingNibble_ < 0) {
            pendingNibble_ = nibble;
            return;
        }
        const char byte = static_cast<char>(pendingNibble_ * 16 + nibble);
        pendingNibble_ = -1;
        AppendPictureBytes(std::string_view(&byte, 1));
    }

    void AppendPictureBytes(std::string_view bytes) {
        if (!KeepsPictureData()) return;
        // A picture over the limit is given up whole, not cut short. Its data goes at once,
        // KeepsPictureData turns away the rest, and the reading of the text continues.
        if (picture_.data.size() + bytes.size() > limits_.maxPictureBytes) {
            pictureTooLarge_ = true;
            picture_.data.clear();
            picture_.data.shrink_to_fit();
            return;
        }
        picture_.data.append(bytes);
    }

    void FinishPicture() {
        // Data whose type was never named fails here, as do pictures that were too large or empty.
        const bool shown = (pictureKind_ == PictureKind::Png || pictureKind_ == PictureKind::Jpeg) &&
                           !pictureTooLarge_ && !picture_.data.empty();
        // Shown when the enclosing group is visible body text or a shape's picture property. A
        // picture that would exceed the total size is left out without stopping, so a smaller one
        // later may still fit.
        if (shown && state_.destination == Destination::Picture && !stop_ && pictureCount_ < limits_.maxPictures &&
            pictureBytes_ + picture_.data.size() <= limits_.maxAllPictureBytes && !stack_.empty() &&
            (stack_.back().destination == Destination::Text || stack_.back().destination == Destination::ShapeValue) &&
            !stack_.back().hidden) {
            picture_.type = pictureKind_ == PictureKind::Png ? PictureType::Png : PictureType::Jpeg;
            if (stack_.back().destination == Destination::ShapeValue) {
                // A shape's picture takes the shape's size unless it names its own.
                shapePictureShown_ = true;
                // Sizes are filled in when both are missing; a picture that names one of them
                // keeps the other at 0.
                if (picture_.goalWidth == 0 && picture_.goalHeight == 0) {
                    picture_.goalWidth = shapeWidth_;
                    picture_.goalHeight = shapeHeight_;
                }
            }
            if (NewRun()) {
                ++pictureCount_;
                // Has to come before picture_ is moved into the run, while its data still has its
                // size.
                pictureBytes_ += picture_.data.size();
                Run run;
                run.format = Resolve(CurrentKey());
                run.picture = std::move(picture_);
                paragraph_.runs.push_back(std::move(run));
            }
        }
        // Done for pictures that were not shown as well, which frees their data.
        picture_ = Picture{};
        pictureKind_ = PictureKind::Unknown;
    }

    // Clamped on both sides, since indents and shape edges may be negative.
    static int Length(int twips) { return std::clamp(twips, -kMaxLength, kMaxLength); }

    static constexpr int kMaxLength = 31680;  // 22 inches in twips

    std::string_view in_;
    const RtfLimits limits_;
    std::size_t pos_ = 0;
    bool stop_ = false;
    // Tells a document that ended with its own '}' from input that broke off, which Loop marks as
    // truncated.
    bool rootClosed_ = false;
    bool truncated_ = false;
    std::string error_;

    // The states of the enclosing groups, so its size is the depth of nesting.
    std::vector<GroupState> stack_;
    GroupState state_;
    bool ignorableNext_ = false;
    int skipFallback_ = 0;

    int codePage_ = kCyrillicCodePage;
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    bool fontOpen_ = false;
    // Number, character set and name of the font being read, gathered here until CommitFont enters
    // them in fonts_. They mean something just while fontOpen_ is true.
    int fontEntry_ = 0;
    int fontCharset_ = 0;
    std::u16string fontName_;
    std::vector<std::optional<Rgb>> colours_;
    Rgb colourValue_;
    bool colourGiven_ = false;

    Picture picture_;
    PictureKind pictureKind_ = PictureKind::Unknown;
    bool pictureTooLarge_ = false;
    // The first hexadecimal digit of a byte that waits for its second, or -1.
    int pendingNibble_ = -1;
    std::size_t pictureCount_ = 0;
    // Bytes of the pictures already placed in the document, weighed against the limit for all of
    // them.
    std::size_t pictureBytes_ = 0;

    std::string shapeName_;
    bool shapePictureShown_ = false;
    int shapeLeft_ = 0;
    int shapeTop_ = 0;
    int shapeWidth_ = 0;
    int shapeHeight_ = 0;

    Document document_;
    Paragraph paragraph_;
    // True while the last run of paragraph_ still takes text; openKey_ is its format and counts
    // just as long.
    bool openTextRun_ = false;
    RunKey openKey_;
    std::size_t runCount_ = 0;
    std::size_t textUnits_ = 0;
};

}  // namespace

// Input shorter than five bytes gives a shorter piece and so false; substr does not throw at
// position 0. The version number after the word is not looked at.
bool IsRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

RtfParseResult ParseRtf(std::string_view bytes, const RtfLimits& limits) noexcept {
    try {
        return Reader(bytes, limits).Parse();
    } catch (const std::exception&) {
        RtfParseResult result;
        result.error = "Не хватает памяти, чтобы прочитать документ.";
        return result;
    }
}

}  // namespace oramiq::rtf
