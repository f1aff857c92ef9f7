// The command line: what it accepts, how each mistake is named, and that a
// mistake ends with status 2 before anything is touched.
#include "CommandLine.h"

#include "MkdistTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace mkdist;
using mkdist_testing::RunTool;

TEST(MkdistCommandLine, AcceptsTheOptionsInEitherFormAndPlace) {
    const auto parsed = ParseCommandLine({"--readme", "r.txt", "product", "--license=l.txt", "out",
                                          "--settings", "s.ini", "--setup=my setup.exe"});
    const auto* options = std::get_if<Options>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(options->productDir, "product");
    EXPECT_EQ(options->outDir, "out");
    EXPECT_EQ(options->readme, "r.txt");
    EXPECT_EQ(options->license, "l.txt");
    EXPECT_EQ(options->settings, "s.ini");
    EXPECT_EQ(options->setup, "my setup.exe");
    EXPECT_FALSE(options->uninstaller);
    EXPECT_FALSE(options->noUninstaller);

    EXPECT_FALSE(options->skipHidden);

    const auto plain = ParseCommandLine({"product", "out"});
    ASSERT_TRUE(std::holds_alternative<Options>(plain));
    EXPECT_FALSE(std::get<Options>(plain).setup);
    EXPECT_FALSE(std::get<Options>(plain).readme);

    const auto other = ParseCommandLine({"--uninstaller=u.exe", "product", "out"});
    ASSERT_TRUE(std::holds_alternative<Options>(other));
    EXPECT_EQ(std::get<Options>(other).uninstaller, "u.exe");
    const auto none = ParseCommandLine({"product", "out", "--no-uninstaller"});
    ASSERT_TRUE(std::holds_alternative<Options>(none));
    EXPECT_TRUE(std::get<Options>(none).noUninstaller);

    const auto hidden = ParseCommandLine({"product", "--skip-hidden", "out"});
    ASSERT_TRUE(std::holds_alternative<Options>(hidden));
    EXPECT_TRUE(std::get<Options>(hidden).skipHidden);
    EXPECT_EQ(std::get<Options>(hidden).outDir, "out");

    // After "--" a name that starts with "-" is a folder.
    const auto dashed = ParseCommandLine({"--", "-product", "-out"});
    ASSERT_TRUE(std::holds_alternative<Options>(dashed));
    EXPECT_EQ(std::get<Options>(dashed).productDir, "-product");
    EXPECT_EQ(std::get<Options>(dashed).outDir, "-out");

    for (const char* help : {"--help", "-h"}) {
        const auto asked = ParseCommandLine({"product", help});
        ASSERT_TRUE(std::holds_alternative<Options>(asked));
        EXPECT_TRUE(std::get<Options>(asked).help);
    }
}

TEST(MkdistCommandLine, EachMistakeIsNamed) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no product folder and no output folder given"},
        {{"product"}, "no output folder given"},
        {{"product", "out", "more"}, "unexpected argument 'more'"},
        {{"--bogus", "product", "out"}, "unknown option '--bogus'"},
        {{"-x", "product", "out"}, "unknown option '-x'"},
        {{"product", "out", "--readme"}, "option --readme needs a file"},
        {{"--setup=", "product", "out"}, "option --setup needs a file"},
        {{"--license", "a", "--license", "b", "p", "o"}, "option --license is given twice"},
        {{"", "out"}, "a folder name is empty"},
        {{"--skip-hidden=yes", "p", "o"}, "option --skip-hidden takes no value"},
        {{"--no-uninstaller=1", "p", "o"}, "option --no-uninstaller takes no value"},
        {{"--uninstaller", "u.exe", "--no-uninstaller", "p", "o"},
         "options --uninstaller and --no-uninstaller exclude each other"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(c.args);
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr) << c.message;
        EXPECT_EQ(error->message, c.message);
    }
}

TEST(MkdistCommandLine, UsageErrorsEndWithStatusTwoAndHelpWithZero) {
    const auto bad = RunTool({"--bogus", "product", "out"}, "setup.exe");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "mkdist: unknown option '--bogus'\nRun 'mkdist --help' for the options.\n");

    const auto help = RunTool({"--help"}, "/opt/kit/setup.exe", 0, "/opt/kit/dravelko.exe");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("mkdist [--setup FILE]"), std::string::npos);
    // The default setup.exe is named where --setup is explained.
    EXPECT_NE(help.out.find("/opt/kit/setup.exe"), std::string::npos);
    EXPECT_NE(help.out.find("/opt/kit/dravelko.exe"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

} // namespace
