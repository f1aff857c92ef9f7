#include "profile/ProgramFilesDir.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using setup::FindProgramFilesDir;

TEST(ProgramFilesDir, SearchOrder) {
    const struct {
        const char* name;
        std::string registry;
        std::set<std::string> dirs; // directories that exist, as asked for
        std::string expected;
    } cases[] = {
        {"registry wins", "D:\\Apps", {"C:\\Program Files\\"}, "D:\\Apps"},
        {"x86 before plain on one drive",
         "",
         {"C:\\", "C:\\Program Files\\", "C:\\Program Files (x86)\\"},
         "C:\\Program Files (x86)"},
        {"plain on C before x86 on D",
         "",
         {"C:\\", "C:\\Program Files\\", "D:\\", "D:\\Program Files (x86)\\"},
         "C:\\Program Files"},
        {"later drive", "", {"C:\\", "F:\\Program Files\\"}, "F:\\Program Files"},
        {"last drive", "", {"Z:\\Program Files (x86)\\"}, "Z:\\Program Files (x86)"},
        {"bare drive C", "", {"C:\\"}, "C:"},
        {"first existing drive", "", {"D:\\", "E:\\"}, "D:"},
        {"drives A and B are never asked", "", {"A:\\", "A:\\Program Files\\", "B:\\"}, ""},
        {"nothing at all", "", {}, ""},
    };
    for (const auto& c : cases) {
        const std::string found =
            FindProgramFilesDir({[&c] { return c.registry; },
                                 [&c](const std::string& dir) { return c.dirs.count(dir) > 0; }});
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(ProgramFilesDir, RealSystem) {
    EXPECT_EQ(FindProgramFilesDir(), "C:\\Program Files (x86)");
}

} // namespace
