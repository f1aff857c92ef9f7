// The names the installer keeps for itself: the top-level folders TEMP (and
// TEMP.n) and UNINST, whatever their letter case, files or folders, and
// system files past the installer's 200 characters; nothing else.
#include "InstallerNames.h"

#include <gtest/gtest.h>

namespace {

TEST(MkdistInstallerNames, OnlyTheInstallersOwnNamesAreRefused) {
    const std::string system200 = "SYSTEM\\" + std::string(196, 's') + ".dll";
    const std::string system201 = "SYSTEM\\" + std::string(197, 's') + ".dll";
    const struct {
        std::string name;
        bool directory;
        bool refused;
    } cases[] = {
        {"TEMP", true, true},
        {"temp", false, true},
        {"Temp\\keep.txt", false, true},
        {"TEMP.1", true, true},
        {"TEMP.20\\a.txt", false, true},
        {"UNINST", true, true},
        {"uninst\\mirvale2_0.log", false, true},
        {system201, false, true},
        {"system\\" + std::string(201, 'x'), false, true},
        // Below the top, or only alike: the installer takes them.
        {"docs\\TEMP", true, false},
        {"docs\\TEMP\\a.txt", false, false},
        {"docs\\UNINST", false, false},
        {"TEMPLATE", true, false},
        {"TEMP.txt", false, false},
        {"TEMP.", false, false},
        {"TEMP.1a", false, false},
        {"UNINST.txt", false, false},
        {"XTEMP", true, false},
        {system200, false, false},
        {"LIB\\" + std::string(250, 'l'), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mkdist::InstallerNameProblem(c.name, c.directory).has_value(), c.refused)
            << c.name;
    }
}

} // namespace
