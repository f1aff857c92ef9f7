#include "platform/ProfileText.h"

#include "platform/ProfileCases.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileValue, FollowsTheRulesOfTheSystemReader) {
    for (const auto& c : testing_support::ProfileCases()) {
        EXPECT_EQ(platform::ProfileValue(c.file, c.section, c.key), c.expected) << c.what;
    }
}

TEST(ProfileValue, EmptyFile) {
    EXPECT_EQ(platform::ProfileValue("", "Main", "AutoRun"), "");
    EXPECT_EQ(platform::ProfileValue("\xEF\xBB\xBF", "Main", "AutoRun"), "");
    EXPECT_EQ(platform::ProfileValue("\xFF\xFE[", "Main", "AutoRun"), "");
}

} // namespace
