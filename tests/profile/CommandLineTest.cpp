// The switches of setup.exe: what each gives, and every way to get them wrong.
#include "profile/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using setup::ParseCommandLine;
using setup::TCommandLineError;
using setup::TRunOptions;

TEST(CommandLine, SwitchesInAnyOrderAndLetterCase) {
    struct Case {
        std::vector<std::string> args;
        bool silent;
        std::optional<std::string> dir, log;
    };
    const Case cases[] = {
        {{}, false, std::nullopt, std::nullopt},
        {{"/S"}, true, std::nullopt, std::nullopt},
        {{"/s"}, true, std::nullopt, std::nullopt},
        {{"/D=C:\\Program Files\\QX4"}, false, "C:\\Program Files\\QX4", std::nullopt},
        {{"/LOG=C:\\setup.log", "/S", "/d=D:\\Q"}, true, "D:\\Q", "C:\\setup.log"},
        {{"/Log=a.log"}, false, std::nullopt, "a.log"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<TRunOptions>(parsed));
        const auto& options = std::get<TRunOptions>(parsed);
        EXPECT_EQ(options.silent, c.silent);
        EXPECT_EQ(options.targetDir, c.dir);
        EXPECT_EQ(options.logFile, c.log);
    }
}

TEST(CommandLine, AnythingElseIsAnErrorNamingIt) {
    struct Case {
        std::vector<std::string> args;
        const char* named; // in the message
    };
    const Case cases[] = {
        {{"/X"}, "\"/X\""},
        {{"/S", "extra"}, "\"extra\""},
        {{"/SILENT"}, "\"/SILENT\""},
        {{"/D"}, "\"/D\""},
        {{"/D="}, "/D="},
        {{"/LOG="}, "/LOG="},
        {{"/S", "/S"}, "\"/S\" is given twice"},
        {{"/D=a", "/D=b"}, "\"/D=b\" is given twice"},
        {{"-S"}, "\"-S\""},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<TCommandLineError>(parsed)) << c.named;
        EXPECT_NE(std::get<TCommandLineError>(parsed).message.find(c.named), std::string::npos)
            << std::get<TCommandLineError>(parsed).message;
    }
}

} // namespace
