#include "platform/ProfileText.h"

#include "platform/ProfileCases.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// The scan that ProfileValue and mkdist's settings check share: line
// numbers as an editor shows them whatever the line ends, and each line taken
// as the reader takes it.
TEST(ProfileLines, NumbersAndSplitsLinesAsTheReaderDoes) {
    const std::string text = "[Main]\r\n"           // 1: CR LF
                             "  AutoRun = \"1\" \r" // 2: CR alone
                             "\r\n"                 // 3: blank
                             "NoEquals\n"           // 4: LF alone
                             "[Ma]in] \t\v\n"       // 5: named up to the last ]
                             "[Open\n"              // 6: no ]: a key line
                             "Empty=''\n"           // 7
                             "\x1A";                // 8: Ctrl-Z is a blank
    struct Seen {
        int number;
        bool isSection;
        std::string text;
        std::string name;
        bool hasEquals;
        std::string value;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    platform::ProfileLines lines(text);
    for (platform::ProfileLine line; lines.Next(line);) {
        seen.push_back({line.number, line.isSection, std::string(line.text), std::string(line.name),
                        line.hasEquals, std::string(line.value)});
    }
    const std::vector<Seen> expected = {
        {1, true, "[Main]", "Main", false, ""},
        {2, false, "AutoRun = \"1\"", "AutoRun", true, "1"},
        {4, false, "NoEquals", "NoEquals", false, ""},
        {5, true, "[Ma]in]", "Ma]in", false, ""},
        {6, false, "[Open", "[Open", false, ""},
        {7, false, "Empty=''", "Empty", true, ""},
    };
    EXPECT_EQ(seen, expected);

    platform::ProfileLine after;
    EXPECT_FALSE(lines.Next(after)) << "the end stays the end";
}

} // namespace
