// The phrase matcher against a plain search of the upper-cased text: every
// occurrence, overlapping ones included, with the vector scan and without it.
// The text is copied to the end of a buffer of its own, so that a read past
// its end is caught.
//
// Input: one byte for the phrase's length, the phrase, then the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/search/phrase_matcher.h"
#include "fuzz_support.h"
#include "texts/windows1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oramiq;
    if (size > 1 << 16) return 0;
    fuzz::InputReader in(data, size);
    const std::string phrase(in.Piece(80));
    const std::string_view rest = in.Rest();
    const std::unique_ptr<char[]> exact(new char[rest.size()]);
    std::memcpy(exact.get(), rest.data(), rest.size());
    const std::string_view text(exact.get(), rest.size());

    std::vector<std::size_t> expected;
    const std::string upperText = AnsiUppercase(text), upperPhrase = AnsiUppercase(phrase);
    if (!upperPhrase.empty())
        for (std::size_t p = upperText.find(upperPhrase); p != std::string::npos;
             p = upperText.find(upperPhrase, p + 1))
            expected.push_back(p);

    const PhraseMatcher matcher(phrase);
    for (bool vector : {true, false}) {
        PhraseMatcher::SetVectorScanForTesting(vector);
        fuzz::Require(matcher.FindAll(text) == expected, vector ? "the vector scan differs" : "the plain scan differs");
        const std::size_t from = text.empty() ? 0 : phrase.size() % (text.size() + 1);
        const std::size_t first = matcher.Find(text, from);
        std::size_t want = std::string::npos;
        for (std::size_t p : expected)
            if (p >= from) {
                want = p;
                break;
            }
        fuzz::Require(first == want, "a search from the middle differs");
    }
    PhraseMatcher::SetVectorScanForTesting(true);
    return 0;
}
