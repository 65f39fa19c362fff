// The synonyms of a word, from a thesaurus in the OpenOffice format (MyThes;
// Debian's mythes-ru, mythes-en-us).  A thesaurus is a pair of files:
//
//   th_ru_RU_v2.idx   the encoding of both files on its first line (UTF-8,
//                     KOI8-R, ISO8859-1, ...), the count of entries, then
//                     one "word|offset" line an entry;
//   th_ru_RU_v2.dat   at each entry's offset "word|meanings", then one line
//                     a meaning: "(label)|synonym|synonym...".
//
// The entries are dictionary forms («работать», "steal"); a word as written
// («работает», "stole") finds the entries of the same term (word_analyser.h).
// Only one-word synonyms are given: opposites, merely related words and the
// broader terms of a meaning ("city (generic term)") are left out.
//
// The index is read once, whole (the entries' words and offsets); a look-up
// reads the few lines of its entries from the data file.  Text of the files
// is converted into the program's own representation where it is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "words/text_language.h"

namespace oramiq {

class WordAnalyser;

class Thesaurus {
public:
    // The thesaurus of `indexFile` and the .dat file beside it; nothing when
    // either is missing or unreadable, or the index names an encoding this
    // reader does not know.
    static std::unique_ptr<Thesaurus> Open(const std::filesystem::path& indexFile);

    // The one-word synonyms (as the thesaurus writes them, in the program's
    // text) of the entries whose term is that of `word`, in the
    // thesaurus's order, each once; not the word itself.
    std::vector<std::string> SynonymsOf(std::string_view word, WordAnalyser& analyser) const;

    std::size_t EntryCount() const { return offsets_.size(); }

private:
    Thesaurus() = default;
    std::string_view Headword(std::size_t i) const;
    void AddSynonymsAt(std::uint32_t offset, std::vector<std::string>& out) const;

    std::filesystem::path dataFile_;
    std::string encoding_;
    std::string words_;                   // the entries' folded words, one after another
    std::vector<std::uint32_t> starts_;   // of each entry's word in words_, sorted by the words; one more at the end
    std::vector<std::uint32_t> offsets_;  // of each entry in the data file
};

// The file names of a language's thesaurus, the newest first.
std::vector<std::string> ThesaurusFileNames(WordLanguage language);

// The thesaurus of `language` in the first of `folders` that holds one;
// nothing when none does.
std::unique_ptr<Thesaurus> FindThesaurus(std::span<const std::filesystem::path> folders, WordLanguage language);

// The thesauri of the languages, each opened the first time it is asked for
// and kept.  Not safe to share between threads.
class Thesauri {
public:
    explicit Thesauri(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    // Null when the language has none.
    const Thesaurus* For(WordLanguage language);

private:
    std::vector<std::filesystem::path> folders_;
    std::optional<std::unique_ptr<Thesaurus>> russian_, english_;
};

}  // namespace oramiq
