// Paths taken apart as text.
#include "profile/PathText.h"

#include <gtest/gtest.h>

namespace {

TEST(IsFullTargetPath, DriveAndUncPathsOnly) {
    const struct {
        const char* text;
        bool full;
    } cases[] = {
        {"C:\\Games\\QX4", true},
        {"d:\\", true},
        {"Z:\\a", true},
        {"\\\\server\\share", true},
        {"\\\\server\\share\\dir\\", true},
        {"", false},
        {"   ", false},
        {"QX4", false},
        {"folder\\sub", false},
        {"\\QX4", false},
        {"\\", false},
        {"C:", false},
        {"C:QX4", false},
        {"1:\\QX4", false},
        {" C:\\QX4", false},
        {"\\\\", false},
        {"\\\\server", false},
        {"\\\\server\\", false},
        {"\\\\\\share", false},
        {"\\\\server\\\\share", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::IsFullTargetPath(c.text), c.full) << '"' << c.text << '"';
    }
}

} // namespace
