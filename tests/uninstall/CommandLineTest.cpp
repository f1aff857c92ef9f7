// The uninstaller's command line: the log's path in quotes or not, the
// switches before or after it, and every mistake named.
#include "uninstall/UninstallCommandLine.h"

#include <gtest/gtest.h>

namespace {

using uninstall::ParseUninstallCommandLine;
using uninstall::TUninstallCommandLineError;
using uninstall::TUninstallOptions;

TEST(UninstallCommandLine, TheLogsPathAndTheSwitches) {
    const std::string log = "C:\\Program Files\\QX4\\UNINST\\mirvale2_0.log";
    const struct {
        std::string line;
        std::string path;
        bool silent;
        std::optional<std::string> diagnosticLog;
    } cases[] = {
        // As the shortcuts and the installed programs' list pass it.
        {"\"" + log + "\"", log, false, std::nullopt},
        {"  \"" + log + "\"  ", log, false, std::nullopt},
        {"\"" + log + "\" /S", log, true, std::nullopt},
        {"/s \"" + log + "\"", log, true, std::nullopt},
        // Without quotes, the blanks between its parts as they stand.
        {log, log, false, std::nullopt},
        {"C:\\A  B\\UNINST\\x.log /S", "C:\\A  B\\UNINST\\x.log", true, std::nullopt},
        {"C:\\QX4\\UNINST\\x.log", "C:\\QX4\\UNINST\\x.log", false, std::nullopt},
        // A quoted part inside one argument.
        {"C:\\\"Program Files\"\\QX4\\UNINST\\x.log", log.substr(0, 16) + "\\QX4\\UNINST\\x.log",
         false, std::nullopt},
        {"/LOG=C:\\u.log \"" + log + "\"", log, false, "C:\\u.log"},
        {"\"/LOG=C:\\my logs\\u.log\" /S \"" + log + "\"", log, true, "C:\\my logs\\u.log"},
        {"/log=\"C:\\my logs\\u.log\" " + log, log, false, "C:\\my logs\\u.log"},
        {"\t\"" + log + "\"\t/S", log, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ParseUninstallCommandLine(c.line);
        ASSERT_TRUE(std::holds_alternative<TUninstallOptions>(parsed))
            << std::get<TUninstallCommandLineError>(parsed).message;
        const auto& options = std::get<TUninstallOptions>(parsed);
        EXPECT_EQ(options.logPath, c.path);
        EXPECT_EQ(options.silent, c.silent);
        EXPECT_EQ(options.diagnosticLog, c.diagnosticLog);
    }
}

TEST(UninstallCommandLine, MistakesAreNamed) {
    const struct {
        std::string line;
        std::string message; // a part of it
        bool silent;         // the error goes to the console
    } cases[] = {
        {"", "no installation log given", false},
        {"   ", "no installation log given", false},
        {"/S", "no installation log given", true},
        {"\"\"", "the installation log's path is empty", false},
        {"/S /LOG=C:\\u.log", "no installation log given", true},
        {"\"C:\\Q\\UNINST\\a.log\" /Q", "unknown switch \"/Q\"", false},
        {"/S \"C:\\Q\\UNINST\\a.log\" /D=C:\\X", "unknown switch \"/D=C:\\X\"", true},
        {"\"C:\\Q\\UNINST\\a.log\" /S /s", "the switch \"/s\" is given twice", true},
        {"/LOG=a /LOG=b \"C:\\Q\\UNINST\\a.log\"", "the switch \"/LOG=b\" is given twice", false},
        {"/LOG= \"C:\\Q\\UNINST\\a.log\"", "/LOG= needs a file", false},
        {"\"C:\\Q\\UNINST\\a.log\" \"C:\\Q\\UNINST\\b.log\"",
         "unexpected argument \"\"C:\\Q\\UNINST\\b.log\"\"", false},
        {"\"C:\\Q\\UNINST\\a.log\" /S C:\\Q\\UNINST\\b.log",
         "unexpected argument \"C:\\Q\\UNINST\\b.log\"", true},
        {"C:\\Q\\UNINST\\a.log \"extra\"", "unexpected argument \"\"extra\"\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ParseUninstallCommandLine(c.line);
        ASSERT_TRUE(std::holds_alternative<TUninstallCommandLineError>(parsed));
        const std::string& message = std::get<TUninstallCommandLineError>(parsed).message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(uninstall::AsksForSilence(c.line), c.silent);
    }
}

} // namespace
