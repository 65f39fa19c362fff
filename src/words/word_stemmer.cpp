/*
 * Stems one word at a time with libstemmer. A Russian word is converted from Windows-1251 to
 * KOI8-R in buffer_, stemmed, and converted back; an English one goes in unchanged if it is plain
 * ASCII. Words outside those alphabets come back as given. The conversion tables are shared and
 * constant, while buffer_ and the stemmer's state belong to each object and change with every
 * call.
 */
#include "words/word_stemmer.h"

#include <libstemmer.h>

#include <array>
#include <new>

namespace oramiq {
namespace {

// KOI8-R and Windows-1251 hold the same 64 letters а..я, А..Я in other
// orders; the stemmer sees only lower-case letters.
constexpr const char kKoi8Lower[] =
    "\xC1\xC2\xD7\xC7\xC4\xC5\xD6\xDA\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0"
    "\xD2\xD3\xD4\xD5\xC6\xC8\xC3\xDE\xDB\xDD\xDF\xD9\xD8\xDC\xC0\xD1";

struct Koi8Tables {
    std::array<unsigned char, 256> to{};    // Windows-1251 а..я to KOI8-R, 0 for other bytes
    std::array<unsigned char, 256> from{};  // back
    Koi8Tables() {
        for (int i = 0; i < 32; ++i) {
            const auto koi = static_cast<unsigned char>(kKoi8Lower[i]);
            // For i = 0, а is 0xE0 here and 0xC1 in KOI8-R, so to[0xE0] = 0xC1 and from[0xC1] =
            // 0xE0.
            to[static_cast<std::size_t>(0xE0 + i)] = koi;
            from[koi] = static_cast<unsigned char>(0xE0 + i);
        }
    }
};

const Koi8Tables kKoi8;

}  // namespace

WordStemmer::WordStemmer(WordLanguage language)
    : language_(language),
      stemmer_(language == WordLanguage::Russian ? sb_stemmer_new("russian", "KOI8_R")
                                                 : sb_stemmer_new("english", "ISO_8859_1")) {
    if (stemmer_ == nullptr) throw std::bad_alloc();
}

WordStemmer::~WordStemmer() { sb_stemmer_delete(stemmer_); }

std::string WordStemmer::Stem(std::string_view word) {
    buffer_.assign(word);
    if (language_ == WordLanguage::Russian) {
        for (char& c : buffer_) {
            const unsigned char koi = kKoi8.to[static_cast<unsigned char>(c)];
            // Zero marks any byte outside а..я, such as a digit or an apostrophe. The result is
            // taken from `word`, because buffer_ may already be partly converted.
            if (koi == 0) return std::string(word);  // not a plain Russian word
            c = static_cast<char>(koi);
        }
    } else {
        for (char c : buffer_)
            if (static_cast<unsigned char>(c) >= 0x80) return std::string(word);
    }
    const sb_symbol* stem =
        sb_stemmer_stem(stemmer_, reinterpret_cast<const sb_symbol*>(buffer_.data()), static_cast<int>(buffer_.size()));
    if (stem == nullptr) return std::string(word);
    // The stem lies in memory the stemmer owns and reuses, so it is copied out before another
    // call.
    std::string out(reinterpret_cast<const char*>(stem), static_cast<std::size_t>(sb_stemmer_length(stemmer_)));
    if (language_ == WordLanguage::Russian)
        for (char& c : out) c = static_cast<char>(kKoi8.from[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace oramiq
