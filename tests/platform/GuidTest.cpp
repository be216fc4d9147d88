/*
 * Checks the bits and uniqueness of what CreateGuid returns, and that GuidToString and
 * GuidFromString turn the four fields into the dashed hex form and back.
 */
#include "platform/Guid.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(GuidTest, NewGuidsAreRandomVersion4WithTheStandardVariant) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::optional<platform::Guid> guid = platform::CreateGuid();
        ASSERT_TRUE(guid);
        // The top four bits of data3 must hold 4, and the top two bits of the first data4 byte
        // must be binary 10; 50 distinct strings show that no value repeats.
        EXPECT_EQ(guid->data3 >> 12, 4);
        EXPECT_EQ(guid->data4[0] >> 6, 0b10);
        seen.insert(platform::GuidToString(*guid));
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(GuidTest, TextFormShowsTheFieldsInOrder) {
    platform::Guid guid{0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
    EXPECT_EQ(platform::GuidToString(guid), "6B29FC40-CA47-1067-B31D-00DD010662DA");
    EXPECT_EQ(platform::GuidFromString("6b29fc40-ca47-1067-b31d-00dd010662da"), guid);
    // GuidFromString accepts either hex case but refuses a last group that is one digit short, or
    // the text wrapped in braces.
    EXPECT_EQ(platform::GuidFromString("6B29FC40-CA47-1067-B31D-00DD010662D"), std::nullopt);
    EXPECT_EQ(platform::GuidFromString("{6B29FC40-CA47-1067-B31D-00DD010662DA}"), std::nullopt);
}

}  // namespace
