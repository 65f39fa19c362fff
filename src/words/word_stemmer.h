// The stem of a word by the Snowball stemmer of its language (libstemmer,
// the reference Snowball library): "gives", "giving" and "give" share the
// stem "give", «ищущий» and «ищущие» the stem «ищущ».  Words are held in
// Windows-1251; the Russian stemmer reads KOI8-R, to which a Cyrillic
// letter converts byte for byte, and the English one plain ASCII.
//
// A stemmer is not safe to share between threads: each user holds its own.
#pragma once

#include <string>
#include <string_view>

#include "words/text_language.h"

struct sb_stemmer;

namespace oramiq {

class WordStemmer {
public:
    explicit WordStemmer(WordLanguage language);
    ~WordStemmer();
    WordStemmer(const WordStemmer&) = delete;
    WordStemmer& operator=(const WordStemmer&) = delete;

    WordLanguage Language() const { return language_; }

    // The stem of a folded, modernised word.  A word in another script than
    // the language's, or one the stemmer cannot take, is its own stem.
    std::string Stem(std::string_view word);

private:
    WordLanguage language_;
    sb_stemmer* stemmer_;
    std::string buffer_;
};

}  // namespace oramiq
