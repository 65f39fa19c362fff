/*
 * Checks which hyphens HyphensInsideWords reports, as ascending byte offsets into the text.
 */
#include "app/message_breaks.h"

#include <gtest/gtest.h>

namespace oramiq {
namespace {

TEST(HyphensInsideWords, CommandsOptionsAndRangesButNotALoneDash) {
    const std::string text = "run oramiq-import --from-text \"a b.txn\" - or see 3:16-18 -";
    std::vector<std::size_t> expected;
    // Both hyphens of "--from" count, hence the offset plus one; the dashes followed by a blank or
    // the text's end do not.
    for (std::size_t at :
         {text.find("-import"), text.find("--from"), text.find("--from") + 1, text.find("-text"), text.find("-18")})
        expected.push_back(at);
    EXPECT_EQ(HyphensInsideWords(text), expected);
    EXPECT_TRUE(HyphensInsideWords("- a - b -").empty());
    EXPECT_EQ(HyphensInsideWords("-x"), std::vector<std::size_t>{0});
    EXPECT_TRUE(HyphensInsideWords("").empty());
}

}  // namespace
}  // namespace oramiq
