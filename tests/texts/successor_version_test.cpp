/*
 * Checks which version takes over when the current one has vanished from the folder. Each case
 * gives the list before, the name that is gone and the list now. The neighbours are taken from the
 * old list, but the expected number is an index into the new one.
 */
#include "texts/successor_version.h"

#include <gtest/gtest.h>

#include <string>

namespace oramiq {
namespace {

std::vector<VersionEntry> Listed(std::initializer_list<const char*> names) {
    std::vector<VersionEntry> versions;
    // The name serves as title and as file name, and the folder is the one the test joins to the
    // missing name, so both describe the same path.
    for (const char* name : names) versions.push_back({name, name, "/texts"});
    return versions;
}

struct SuccessorCase {
    const char* what;
    std::vector<VersionEntry> before;
    const char* gone;
    std::vector<VersionEntry> now;
    std::size_t expected;
};

class Successor : public ::testing::TestWithParam<SuccessorCase> {};

TEST_P(Successor, IsTheNextStillListed) {
    const SuccessorCase& c = GetParam();
    EXPECT_EQ(SuccessorVersion(c.before, std::filesystem::path("/texts") / c.gone, c.now), c.expected) << c.what;
}

// In the third case b is gone and so is c, the next after it; d is still there and stands at index
// 1 of {a, d}.
INSTANTIATE_TEST_SUITE_P(
    Cases, Successor,
    ::testing::Values(
        SuccessorCase{"the one after it", Listed({"a", "b", "c"}), "b", Listed({"a", "c"}), 1},
        SuccessorCase{"the one after it, listed elsewhere now", Listed({"a", "b", "c"}), "b", Listed({"c", "a"}), 0},
        SuccessorCase{"the next after it still there", Listed({"a", "b", "c", "d"}), "b", Listed({"a", "d"}), 1},
        SuccessorCase{"the last: the one before it", Listed({"a", "b", "c"}), "c", Listed({"a", "b"}), 1},
        SuccessorCase{"the last, the one before it gone too", Listed({"a", "b", "c"}), "c", Listed({"a", "x"}), 0},
        SuccessorCase{"none of the others left: the first", Listed({"a", "b"}), "b", Listed({"x", "y"}), 0},
        SuccessorCase{"not listed before: the first", Listed({"a", "b"}), "z", Listed({"b"}), 0}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

}  // namespace
}  // namespace oramiq
