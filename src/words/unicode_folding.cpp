#include "words/unicode_folding.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "texts/utf8.h"

namespace oramiq {
namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

// The code points of valid UTF-8, U+FFFD for each byte that is not.
std::vector<utf8proc_int32_t> CodePoints(std::string_view utf8) {
    std::vector<utf8proc_int32_t> out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    std::size_t at = 0;
    while (at < utf8.size()) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(utf8.size() - at), &cp);
        if (n <= 0) {
            out.push_back(kReplacement);
            ++at;
        } else {
            out.push_back(cp);
            at += static_cast<std::size_t>(n);
        }
    }
    return out;
}

// Composes (normalization form C) the code points in place and returns them
// as UTF-8.
std::string Compose(std::vector<utf8proc_int32_t>& cps) {
    if (cps.empty()) return {};
    // utf8proc_reencode writes UTF-8 over the buffer, at most four bytes for
    // each code point, which the buffer's size holds.
    const utf8proc_ssize_t n = utf8proc_reencode(cps.data(), static_cast<utf8proc_ssize_t>(cps.size()),
                                                 static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0) return {};
    return std::string(reinterpret_cast<const char*>(cps.data()), static_cast<std::size_t>(n));
}

// The longest decomposition of one code point is far shorter.
constexpr utf8proc_ssize_t kMostDecomposed = 32;

// Each code point decomposed by `options` and appended to `out`; one that
// cannot be decomposed is appended as it is.
void Decompose(utf8proc_int32_t cp, utf8proc_option_t options, std::vector<utf8proc_int32_t>& out) {
    utf8proc_int32_t buffer[kMostDecomposed];
    const utf8proc_ssize_t k = utf8proc_decompose_char(cp, buffer, kMostDecomposed, options, nullptr);
    if (k < 0 || k > kMostDecomposed) {
        out.push_back(cp);
        return;
    }
    out.insert(out.end(), buffer, buffer + k);
}

std::vector<utf8proc_int32_t> Nfc(std::string_view utf8) {
    std::vector<utf8proc_int32_t> out;
    out.reserve(utf8.size());
    for (utf8proc_int32_t cp : CodePoints(utf8))
        Decompose(cp, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE), out);
    if (out.empty()) return out;
    const utf8proc_ssize_t n =
        utf8proc_normalize_utf32(out.data(), static_cast<utf8proc_ssize_t>(out.size()),
                                 static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return out;
}

bool Mark(utf8proc_int32_t cp) {
    switch (utf8proc_category(cp)) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME: return true;
        default: return false;
    }
}

// The Cyrillic letters written with a mark that are letters of their
// alphabets (й, ї, ў, ѓ, ќ), not a letter with an accent.
bool LetterWithItsOwnMark(utf8proc_int32_t cp) {
    switch (cp) {
        case 0x0419:
        case 0x0439:  // Й й
        case 0x0407:
        case 0x0457:  // Ї ї
        case 0x040E:
        case 0x045E:  // Ў ў
        case 0x0403:
        case 0x0453:  // Ѓ ѓ
        case 0x040C:
        case 0x045C:  // Ќ ќ
            return true;
        default: return false;
    }
}

// One code point, folded: appended to `out`.
void FoldCodePoint(utf8proc_int32_t cp, bool stripMarks, std::vector<utf8proc_int32_t>& out) {
    switch (cp) {
        case 0x0401:  // Ё
        case 0x0451:  // ё
            out.push_back(0x0435);
            return;
        case 0x2018:  // ‘
        case 0x2019:  // ’
            out.push_back('\'');
            return;
        default: break;
    }
    // A letter with a mark of its own: only its case goes.
    const auto casefold = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_CASEFOLD);
    if (LetterWithItsOwnMark(cp)) {
        Decompose(cp, casefold, out);
        return;
    }
    // The marks go, or stay, before the case is folded, and a mark kept is
    // not folded: the Greek iota subscript is a mark, though its case fold is
    // the letter iota.
    std::vector<utf8proc_int32_t> letters;
    Decompose(
        cp,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE | (stripMarks ? UTF8PROC_STRIPMARK : 0)),
        letters);
    for (utf8proc_int32_t letter : letters) {
        if (Mark(letter))
            out.push_back(letter);
        else
            Decompose(letter, static_cast<utf8proc_option_t>(casefold | UTF8PROC_DECOMPOSE), out);
    }
}

std::string Fold(std::string_view utf8, bool stripMarks) {
    std::vector<utf8proc_int32_t> out;
    out.reserve(utf8.size());
    for (utf8proc_int32_t cp : Nfc(utf8)) FoldCodePoint(cp, stripMarks, out);
    return Compose(out);
}

// The fold of each code point below kTableEnd (Latin, Greek with its
// polytonic letters, Cyrillic, Hebrew, Arabic, the typographic punctuation
// and letter-like signs such as №),
// made once by Fold.  Folding a text then takes a look-up for each
// character: the marks it removes make the fold of such a text the folds of
// its characters one after another, save where marks follow a Cyrillic
// letter they may compose with into one that keeps its mark (и and a breve:
// й).
constexpr char32_t kTableEnd = 0x2200;
constexpr std::size_t kLongestEntry = 7;

struct FoldTable {
    std::array<std::array<char, kLongestEntry>, kTableEnd> Bytes{};
    std::array<std::uint8_t, kTableEnd> Size{};  // kUnfit: not in the table
    static constexpr std::uint8_t kUnfit = 0xFF;

    FoldTable() {
        for (char32_t cp = 0; cp < kTableEnd; ++cp) {
            std::string one;
            AppendUtf8(one, cp);
            const std::string folded = Fold(one, true);
            if (folded.size() > kLongestEntry) {
                Size[cp] = kUnfit;
                continue;
            }
            std::copy(folded.begin(), folded.end(), Bytes[cp].begin());
            Size[cp] = static_cast<std::uint8_t>(folded.size());
        }
    }
};

// A Cyrillic letter that a mark after it may turn into one with its own
// mark (и and a breve: й), whatever other marks stand between them.
bool ComposesWithAMark(char32_t letter) {
    switch (letter) {
        case 0x0418:
        case 0x0438:  // И и
        case 0x0406:
        case 0x0456:  // І і
        case 0x0423:
        case 0x0443:  // У у
        case 0x0413:
        case 0x0433:  // Г г
        case 0x041A:
        case 0x043A:  // К к
            return true;
        default: return false;
    }
}

// The fold by the table; nothing when the text needs the whole fold: a
// character beyond the table, a byte that is not UTF-8, marks after a letter
// they may compose with.
std::optional<std::string> FoldByTable(std::string_view utf8) {
    static const FoldTable table;
    std::string out;
    out.reserve(utf8.size());
    bool afterComposingLetter = false;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
            afterComposingLetter = false;
            ++pos;
            continue;
        }
        bool valid = true;
        const char32_t cp = DecodeUtf8(utf8, pos, &valid);
        if (!valid || cp >= kTableEnd || table.Size[cp] == FoldTable::kUnfit) return std::nullopt;
        if (Mark(static_cast<utf8proc_int32_t>(cp))) {
            if (afterComposingLetter) return std::nullopt;
        } else {
            afterComposingLetter = ComposesWithAMark(cp);
        }
        out.append(table.Bytes[cp].data(), table.Size[cp]);
    }
    return out;
}

}  // namespace

std::string NormalizeNfc(std::string_view utf8) {
    std::vector<utf8proc_int32_t> cps = Nfc(utf8);
    return Compose(cps);
}

std::string FoldForMatching(std::string_view utf8) {
    if (std::optional<std::string> folded = FoldByTable(utf8)) return std::move(*folded);
    return Fold(utf8, true);
}

std::string FoldKeepingMarks(std::string_view utf8) { return Fold(utf8, false); }

bool HasRemovableMarks(std::string_view utf8) { return FoldForMatching(utf8) != FoldKeepingMarks(utf8); }

}  // namespace oramiq
