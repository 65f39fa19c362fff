// Finding a phrase in Windows-1251 text without regard to case (the ANSI
// upper-casing of code page 1251), a plain substring test with no word
// boundaries.  Built once per phrase; fast enough to scan a whole Bible in a
// few milliseconds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace oramiq {

class PhraseMatcher {
public:
    explicit PhraseMatcher(std::string_view phrase);

    // Position of the first occurrence at or after `from`; npos when none.
    // An empty phrase is never found.
    std::size_t Find(std::string_view text, std::size_t from = 0) const;

    bool FoundIn(std::string_view text) const { return Find(text) != std::string_view::npos; }

    // The length of a match: that of the phrase.
    std::size_t Size() const { return upper_.size(); }

    // Every occurrence, overlapping ones included: each search starts one
    // character after the start of the previous match.
    std::vector<std::size_t> FindAll(std::string_view text) const;

    // Tests and fuzzers: false makes every matcher use the plain
    // byte-at-a-time scan, as on processors without vector instructions.
    static void SetVectorScanForTesting(bool enabled);

private:
    // A character of the phrase that every candidate position is tested for
    // before the whole phrase is compared: one of the two rarest.
    struct Anchor {
        std::size_t offset = 0;           // in the phrase
        unsigned char bytes[2] = {0, 0};  // the bytes that upper-case to it
    };

    bool MatchesAt(const char* p) const;
    template <bool kFolded>
    std::size_t Scan(const char* base, std::size_t from, std::size_t size) const;

    std::string upper_;  // the phrase, upper-cased
    // For each character of the phrase the two bytes that match it (the
    // same twice when it has no other case), followed by 16 zero bytes, so
    // that a candidate is compared sixteen characters at a time.
    std::string cases_[2];
    Anchor anchors_[2];
    bool folded_ = true;  // each anchor's bytes differ in at most one bit
};

}  // namespace oramiq
