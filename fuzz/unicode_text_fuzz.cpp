// Any bytes as the Unicode text of a version file, a phrase or a reference:
// read as a version file's text in UTF-8, folded for matching, told its
// language and stemmed.  Whatever they are, the results are valid UTF-8, a
// fold folds nothing further, the line structure of a version file stays
// as it was, and a bad byte is told with its line.
//
// Input: one byte choosing the language of the stemmer, then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "texts/text_encoding.h"
#include "texts/utf8.h"
#include "texts/version_file_encoding.h"
#include "words/language_stemmer.h"
#include "words/unicode_folding.h"

namespace {

using namespace oramiq;
using fuzz::Require;

constexpr const char* kLanguages[] = {"es", "el", "ru", "de", "pt", "he", "en", "ro"};

std::size_t Count(std::string_view text, char c) {
    std::size_t n = 0;
    for (char k : text) n += k == c;
    return n;
}

bool ValidUtf8(std::string_view text) { return FirstInvalidUtf8(text) == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    fuzz::InputReader in(data, size);
    const char* language = kLanguages[in.Byte() % std::size(kLanguages)];
    const std::string_view text = in.Rest();

    const Utf8VersionText read = VersionTextAsUtf8(text);
    Require(ValidUtf8(read.Text), "a version's text read as UTF-8 is not UTF-8");
    std::string_view unmarked = text;
    if (unmarked.starts_with(kUtf8Bom)) unmarked.remove_prefix(kUtf8Bom.size());
    Require(Count(read.Text, '\r') == Count(unmarked, '\r') && Count(read.Text, '\n') == Count(unmarked, '\n') &&
                Count(read.Text, '\t') == Count(unmarked, '\t'),
            "the lines of a version's text changed");
    if (EncodingOfVersionText(text) != VersionFileEncoding::Windows1251)
        Require((read.FirstBadLine != 0) == !ValidUtf8(unmarked), "a bad byte told or not told wrongly");
    else
        Require(read.FirstBadLine == 0, "Windows-1251 told as bad UTF-8");

    const std::string folded = FoldForMatching(text);
    const std::string kept = FoldKeepingMarks(text);
    const std::string nfc = NormalizeNfc(text);
    Require(ValidUtf8(folded) && ValidUtf8(kept) && ValidUtf8(nfc), "a fold is not UTF-8");
    Require(FoldForMatching(folded) == folded, "folding a folded text changed it");
    Require(FoldForMatching(kept) == folded, "marks kept fold away as the text's own");
    Require(NormalizeNfc(nfc) == nfc, "normalizing a normalized text changed it");
    Require(FoldForMatching(nfc) == folded, "a normalized text folds otherwise");

    const std::string found = LanguageOfLetters(text);
    Require(found.size() <= 3, "a language code longer than three letters");
    LanguageStemmer stemmer(language);
    // A word's worth, cut where a character begins.
    std::size_t cut = std::min<std::size_t>(folded.size(), 64);
    while (cut > 0 && cut < folded.size() && (static_cast<unsigned char>(folded[cut]) & 0xC0) == 0x80) --cut;
    const std::string stem = stemmer.Stem(std::string_view(folded).substr(0, cut));
    Require(ValidUtf8(stem), "a stem is not UTF-8");
    return 0;
}
