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

    // Every occurrence, overlapping ones included: each search starts one
    // character after the start of the previous match.
    std::vector<std::size_t> FindAll(std::string_view text) const;

private:
    bool MatchesAt(const char* p) const;

    std::string upper_;  // the phrase, upper-cased
    unsigned char first_[2] = {0, 0};  // the bytes that upper-case to the first character
    unsigned char last_[2] = {0, 0};   // ... and to the last
};

}  // namespace oramiq
