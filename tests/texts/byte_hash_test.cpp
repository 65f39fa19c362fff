#include "texts/byte_hash.h"

#include <gtest/gtest.h>

#include <string_view>

namespace oramiq {
namespace {

// The hash is kept in files (cache names, check sums), so it must be FNV-1a
// itself, byte for byte, whatever the sign of char.
TEST(ByteHash, IsTheFnv1aHashAndContinuesOverParts) {
    EXPECT_EQ(ByteHash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(ByteHash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(ByteHash("foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(ByteHash("\xE0\xFF"), ByteHash("\xFF", ByteHash("\xE0")));
    EXPECT_EQ(ByteHash("foobar"), ByteHash("bar", ByteHash("foo")));
}

}  // namespace
}  // namespace oramiq
