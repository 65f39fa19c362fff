// The Snowball stemmer of any language libstemmer has (Spanish, Portuguese,
// French, German, Italian, Greek, Romanian, Dutch, Russian and the rest), over
// words in UTF-8, and the language of a text told by its letters.  A
// language without a stemmer (Hebrew, Polish) keeps its folded words whole.
//
// A stemmer is not safe to share between threads: each user holds its own.
#pragma once

#include <string>
#include <string_view>

struct sb_stemmer;

namespace oramiq {

// The language part of a language's name as SWORD modules and version
// headers write it, lower-case: "es" of "es", "ES", "pt_BR", "pt-BR".
std::string LanguageCode(std::string_view name);

// The language a text's letters tell (an ISO 639-1 code): by its script
// (Greek, Hebrew, Arabic, Armenian, Cyrillic as Russian), and for the Latin
// script by the letters only some languages use (ñ Spanish, ã õ Portuguese,
// ß ä ö ü German, ă ș ț Romanian, ł ą ę Polish, è ê œ French); English when
// nothing tells another, "" without letters.
std::string LanguageOfLetters(std::string_view utf8);

class LanguageStemmer {
public:
    // The stemmer of `language`, an ISO 639 code or a name (LanguageCode
    // reads it); none for a language libstemmer lacks.
    explicit LanguageStemmer(std::string_view language);
    ~LanguageStemmer();
    LanguageStemmer(const LanguageStemmer&) = delete;
    LanguageStemmer& operator=(const LanguageStemmer&) = delete;

    // Whether the language has a stemmer.
    bool Stems() const { return stemmer_ != nullptr; }

    // The stem of a folded word (UTF-8); the word itself without a stemmer.
    std::string Stem(std::string_view word);

private:
    sb_stemmer* stemmer_ = nullptr;
};

}  // namespace oramiq
