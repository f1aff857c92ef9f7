#include "unzip/support/WildcardMatch.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct MatchCase {
    const char* mask;
    const char* name;
    bool match;
};

TEST(IsMatch, FollowsTheMatchingRules) {
    const MatchCase cases[] = {
        {"*.txt", "readme.txt", true},
        {"*.txt", "README.TXT", true}, // Latin letters fold
        {"*.TXT", "readme.txt", true},
        {"*.txt", "readme.txt.bak", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"<a-c>x", "bx", true},
        {"<a-c>x", "dx", false},
        {"<A-C>x", "BX", true},
        {"<!a-c>x", "dx", true},
        {"<!a-c>x", "bx", false},
        {"<^a-c>x", "dx", true},
        {"<abc>x", "cx", true},
        {"<a-cx-z>", "y", true},
        {"<-a>", "-", true}, // "-" first is a character
        {"<c-a>x", "bx", false},
        {"<c-a>x", "cx", false},
        {"*<0-9>.dat", "123.dat", true},
        {"*<0-9>.dat", ".dat", true},
        {"*<0-9>.dat", "a1.dat", false},
        {"*<!0-9>.dat", "ab.dat", true},
        {"*<!0-9>.dat", "a1.dat", false},
        {"*<>x", "abcx", true}, // an empty set leaves the star free
        {"*<!>x", "abcx", true},
        {"<>x", "x", false}, // malformed
        {"<>x", ">x", false},
        {"<ab", "a", false},
        {"<a->x", "ax", false},
        {"<a-", "a", false},
        {"x<!>", "xa", false},
        {"a*<", "abc", false},
        {"*", "", true},
        {"*", "anything\\at all", true},
        {"", "", true},
        {"", "a", false},
        {"?", "", false},
        {"a*", "a", true},
        {"a**", "a", false},
        {"a**", "ab", true},
        {"a*<b>", "a", false},
        {"a*<b>", "abbb", true},
        {"a*<b>", "abcb", false},
        {"*?", "a", true},
        {"*?", "", false},
        {"*??", "a", false},
        {"?*?", "ab", true},
        {"a*?", "a", false},
        {"dir\\a*", "dir\\abc\\file.bin", true},
        {"dir\\*.bin", "dir\\abc\\file.bin", true},
        {"*\\*", "file.bin", false},
        {"*a*b*c", "xxaxxbxxc", true},
        {"*a*b*c", "xxaxxcxxb", false},
        {"\xE0*", "\xC0\xE1", false}, // Cyrillic "а" does not fold to "А"
        {"\xE0*", "\xE0\xE1", true},
        {"<\xC0-\xDF>*", "\xC1z", true}, // byte ranges are unsigned
        {"<\xC0-\xDF>*", "zz", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(IsMatch(c.mask, c.name), c.match) << "'" << c.mask << "' '" << c.name << "'";
    }
}

// A matcher that tried every way of placing the stars would not finish these
// in a lifetime (the test run's time limit ends it): each must be decided by
// a bounded amount of work.
TEST(IsMatch, ManyStarsAgainstALongNameAreDecided) {
    const std::string name(4000, 'a');
    EXPECT_FALSE(IsMatch("*a*a*a*a*a*a*a*a*b", name));
    EXPECT_TRUE(IsMatch("*a*a*a*a*a*a*a*a*", name));
    EXPECT_FALSE(IsMatch("*<a>*<a>*<a>*b", name));
}

} // namespace
