/*
 * Tells a text's language from its letters and reduces words to stems with libstemmer. The guess
 * counts the letters of the first megabyte: a listed non-Latin range wins when it outnumbers the
 * Latin letters, otherwise letters peculiar to one language decide, with English as the fallback.
 * A stemmer is made from a language name cut to its first part, lives as long as its
 * LanguageStemmer, and passes words through unchanged when the library has none for that name.
 */
#include "words/language_stemmer.h"

#include <libstemmer.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "texts/utf8.h"

namespace oramiq {
namespace {

// The scripts whose letters name their language.
struct ScriptRange {
    char32_t First, Last;
    const char* Language;
};
constexpr ScriptRange kScripts[] = {
    {0x0370, 0x03FF, "el"}, {0x1F00, 0x1FFF, "el"},  // Greek and polytonic Greek
    {0x0590, 0x05FF, "he"}, {0xFB1D, 0xFB4F, "he"},  // Hebrew and its presentation forms
    {0x0600, 0x06FF, "ar"}, {0x0530, 0x058F, "hy"},  // Arabic, Armenian
    {0x0400, 0x052F, "ru"},                          // Cyrillic
};

// Latin letters that only some languages use (lower and capital).
struct TellingLetters {
    std::u32string_view Letters;
    const char* Language;
};
constexpr TellingLetters kLatin[] = {
    {U"ñÑ¿¡", "es"},       {U"ãõÃÕ", "pt"},         {U"ßäöüÄÖÜ", "de"},
    {U"ășțşţĂȘȚŞŢ", "ro"}, {U"łąęśźżŁĄĘŚŹŻ", "pl"}, {U"èêœÈÊŒ", "fr"},
};

bool LatinLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Letters only: Hebrew points and cantillation marks are not counted.
bool Letter(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LO: return true;
        default: return false;
    }
}

}  // namespace

std::string LanguageCode(std::string_view name) {
    std::string code;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return code;
}

std::string LanguageOfLetters(std::string_view utf8) {
    // A megabyte tells the script of any Bible.
    utf8 = utf8.substr(0, std::min<std::size_t>(utf8.size(), 1 << 20));
    std::array<std::size_t, std::size(kScripts)> scripts{};
    std::array<std::size_t, std::size(kLatin)> telling{};
    std::size_t latin = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // DecodeUtf8 moves pos past the character it reads, which is why the loop header has no
        // step of its own.
        const char32_t c = DecodeUtf8(utf8, pos);
        if (!Letter(c)) continue;
        if (LatinLetter(c)) {
            ++latin;
            for (std::size_t k = 0; k < std::size(kLatin); ++k)
                if (kLatin[k].Letters.find(c) != std::u32string_view::npos) ++telling[k];
            continue;
        }
        for (std::size_t k = 0; k < std::size(kScripts); ++k)
            if (c >= kScripts[k].First && c <= kScripts[k].Last) ++scripts[k];
    }
    const auto script = std::max_element(scripts.begin(), scripts.end());
    // The comparison is strict, so a tie goes to the Latin side. Letters of a script not listed
    // above, such as Chinese, add to neither count, and a text of those alone gives the empty
    // result below.
    if (*script > latin) return kScripts[static_cast<std::size_t>(script - scripts.begin())].Language;
    if (latin == 0) return {};
    const auto letter = std::max_element(telling.begin(), telling.end());
    // A few borrowed names do not make a text Spanish or German.
    if (*letter * 1000 >= latin) return kLatin[static_cast<std::size_t>(letter - telling.begin())].Language;
    return "en";
}

LanguageStemmer::LanguageStemmer(std::string_view language) {
    const std::string code = LanguageCode(language);
    // sb_stemmer_new returns null for a language it lacks, and Stem then hands words back
    // unchanged.
    if (!code.empty()) stemmer_ = sb_stemmer_new(code.c_str(), "UTF_8");
}

LanguageStemmer::~LanguageStemmer() {
    if (stemmer_ != nullptr) sb_stemmer_delete(stemmer_);
}

std::string LanguageStemmer::Stem(std::string_view word) {
    if (stemmer_ == nullptr || word.empty()) return std::string(word);
    const sb_symbol* stem =
        sb_stemmer_stem(stemmer_, reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
    if (stem == nullptr) return std::string(word);
    // The stem lies in a buffer the stemmer owns and overwrites on its next call, so it is copied
    // out; its length in bytes is asked for separately.
    return std::string(reinterpret_cast<const char*>(stem), static_cast<std::size_t>(sb_stemmer_length(stemmer_)));
}

}  // namespace oramiq
