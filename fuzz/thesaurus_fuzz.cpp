// Reads any bytes as a thesaurus (its index and its data file) and looks up
// a few words in it: reading ends, whatever the files hold; a synonym is a
// word of one piece (no blank, no bar, no line end) and never the word
// looked up.
//
// Input: the index's length (two bytes) and bytes, then the data file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "words/thesaurus.h"
#include "words/word_analyser.h"
#include "words/word_folding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oramiq;
    if (size > 1 << 16) return 0;
    fuzz::InputReader in(data, size);
    std::size_t indexLength = in.Byte();
    indexLength = indexLength << 8 | in.Byte();
    const std::string_view rest = in.Rest();
    const std::string_view index = rest.substr(0, indexLength), dat = rest.substr(std::min(indexLength, rest.size()));
    const auto indexFile = fuzz::ScratchFile("th_ru_RU_v2.idx");
    fuzz::WriteFile(indexFile, index);
    fuzz::WriteFile(fuzz::ScratchFile("th_ru_RU_v2.dat"), dat);

    const auto thesaurus = Thesaurus::Open(indexFile);
    if (!thesaurus) return 0;
    // The entries' own words, from the index's lines, and a few others.
    std::vector<std::string> words = {"\xF0\xE0\xE1\xEE\xF2\xE0\xE5\xF2", "word", "a", ""};
    for (std::size_t start = 0, n = 0; start < index.size() && n < 8; ++n) {
        const std::size_t end = std::min(index.find('\n', start), index.size());
        const std::string_view line = index.substr(start, end - start);
        words.emplace_back(line.substr(0, line.find('|')));
        start = end + 1;
    }
    for (const WordLanguage language : {WordLanguage::Russian, WordLanguage::English}) {
        WordAnalyser analyser(language);
        for (const std::string& word : words)
            for (const std::string& synonym : thesaurus->SynonymsOf(word, analyser)) {
                fuzz::Require(!synonym.empty(), "an empty synonym");
                fuzz::Require(synonym.find_first_of(" |\r\n(") == std::string::npos,
                              "a synonym of more than one piece");
                fuzz::Require(FoldWord(synonym) != FoldWord(word), "the word given as its own synonym");
            }
    }
    return 0;
}
