// The switches of setup.exe from the command line as the system keeps it:
// what each gives, and every way to get them wrong.
#include "profile/CommandLine.h"

#include "profile/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using setup::ParseCommandLine;
using setup::TCommandLineError;
using setup::TRunOptions;
using testing_support::Cp1251;

TEST(CommandLine, TheProgramsNameIsSkippedAsTheSystemWritesIt) {
    const struct {
        std::string_view line;
        std::string_view arguments;
    } cases[] = {
        {"setup.exe", ""},
        {"", ""},
        {"setup.exe /S", "/S"},
        {"C:\\dist\\setup.exe  \t /S /D=C:\\QX4", "/S /D=C:\\QX4"},
        {"\"C:\\Program Files\\dist\\setup.exe\" /S", "/S"},
        {"\"C:\\Program Files\\dist\\setup.exe\"/S", "/S"},
        {"\"C:\\dist\\\" /S", "/S"}, // no escapes in the program's name
        {"\"C:\\Program Files\\dist\\setup.exe", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::ArgumentsText(c.line), c.arguments) << c.line;
    }
}

TEST(CommandLine, SwitchesInAnyOrderAndLetterCase) {
    struct Case {
        std::string line; // after "setup.exe "
        bool silent;
        std::optional<std::string> dir, log;
    };
    const std::string programFiles = "C:\\Program Files\\QX4";
    const Case cases[] = {
        {"", false, std::nullopt, std::nullopt},
        {"/S", true, std::nullopt, std::nullopt},
        {"/s", true, std::nullopt, std::nullopt},
        {"\t/S\t", true, std::nullopt, std::nullopt},
        {"\"/S\"", true, std::nullopt, std::nullopt},
        // The last /D= takes the rest of the line, blanks included, without
        // quotation marks; blanks at the end of the line are not part of it.
        {"/S /D=C:\\Program Files\\QX4", true, programFiles, std::nullopt},
        {"/S /LOG=C:\\setup.log /d=C:\\Program Files\\QX4  \t", true, programFiles,
         "C:\\setup.log"},
        {"/D=C:\\Program Files\\QX4\\", false, programFiles + "\\", std::nullopt},
        {"/D=" + Cp1251(u8"C:\\Задачник QX4 (копия)"), false, Cp1251(u8"C:\\Задачник QX4 (копия)"),
         std::nullopt},
        // Quoted, as a whole or after the "=", it may stand anywhere.
        {"\"/D=C:\\Program Files\\QX4\" /LOG=C:\\setup.log /S", true, programFiles,
         "C:\\setup.log"},
        {"/D=\"C:\\Program Files\\QX4\" /S", true, programFiles, std::nullopt},
        {"/LOG=\"C:\\log files\\setup.log\" /S /d=D:\\Q", true, "D:\\Q",
         "C:\\log files\\setup.log"},
        // A final "\" inside quotation marks is written "\\".
        {"\"/D=C:\\QX4\\\\\" /S", true, "C:\\QX4\\", std::nullopt},
        // "/" is taken as "\".
        {"/D=C:/Program Files/QX4", false, programFiles, std::nullopt},
        {"/D=\\\\server\\share\\QX4", false, "\\\\server\\share\\QX4", std::nullopt},
        {"/D=//server/share/QX4", false, "\\\\server\\share\\QX4", std::nullopt},
        {"/D=d:\\", false, "d:\\", std::nullopt},
        {"/Log=a.log", false, std::nullopt, "a.log"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine("setup.exe " + c.line);
        ASSERT_TRUE(std::holds_alternative<TRunOptions>(parsed))
            << c.line << ": " << std::get<TCommandLineError>(parsed).message;
        const auto& options = std::get<TRunOptions>(parsed);
        EXPECT_EQ(options.silent, c.silent) << c.line;
        EXPECT_EQ(options.targetDir, c.dir) << c.line;
        EXPECT_EQ(options.logFile, c.log) << c.line;
        EXPECT_FALSE(options.showSwitches) << c.line;
    }
}

TEST(CommandLine, AnythingElseIsAnErrorNamingItAndHowToWriteIt) {
    struct Case {
        std::string line;               // after "setup.exe "
        std::vector<std::string> named; // each in the message
        bool silent;                    // said on the console, never in a window
    };
    const Case cases[] = {
        {"/X", {"\"/X\""}, false},
        {"/S extra", {"\"extra\""}, true},
        {"/SILENT", {"\"/SILENT\""}, false},
        {"/D", {"\"/D\""}, false},
        {"/??", {"\"/??\""}, false},
        {"-S", {"\"-S\""}, false},
        {"/D=", {"/D= needs"}, false},
        {"/D=   ", {"/D= needs"}, false},
        {"/LOG= /S", {"/LOG= needs"}, true},
        {"/S /S", {"\"/S\" is given twice"}, true},
        {"\"/D=C:\\a\" \"/D=C:\\b\"", {"\"/D=C:\\b\" is given twice"}, false},
        {"/LOG=a /LOG=b", {"\"/LOG=b\" is given twice"}, false},
        // "\" before the closing quotation mark keeps the mark and swallows
        // what follows; /S swallowed so is still seen.
        {"/S \"/D=C:\\QX4\\\" /LOG=C:\\d2.log",
         {"C:\\QX4\" /LOG=C:\\d2.log", "never holds a quotation mark", "\"/D=C:\\QX4\"",
          "/D=C:\\Program Files\\QX4"},
         true},
        {"\"/D=C:\\QX4\\\" /S", {"C:\\QX4\" /S", "quotation mark"}, true},
        {"/D=\"C:\\QX4\\\" /S", {"C:\\QX4\" /S", "quotation mark"}, true},
        {"/D=C:\\QX4\"", {"quotation mark"}, false},
        {"/LOG=\"C:\\logs\\\" /S", {"C:\\logs\" /S", "quotation mark"}, true},
        // The unquoted /D= must come last.
        {"/D=C:\\Program Files\\QX4 /LOG=C:\\d.log",
         {"must be the last switch", "\"/D=C:\\Program Files\\QX4 /LOG=C:\\d.log\""},
         false},
        {"/D=C:\\QX4 /S", {"must be the last switch"}, true},
        {"/D=C:\\QX4 /s\t", {"must be the last switch"}, true},
        {"/D=C:\\QX4 /?", {"must be the last switch"}, false},
        {"/D=C:\\QX4 /d=C:\\QX5", {"must be the last switch"}, false},
        {"/D=C:\\QX4 /SILENT", {"must be the last switch"}, false},
        {"/D=C:\\QX4 \"/LOG=C:\\d.log\"", {"must be the last switch"}, false},
        // A full path, with its drive or share.
        {"/S /D=QX4", {"needs a full path", "\"QX4\""}, true},
        {"/D=folder\\sub", {"needs a full path", "\"folder\\sub\""}, false},
        {"/D=\\QX4", {"needs a full path"}, false},
        {"/D=/QX4", {"needs a full path", "\"/QX4\""}, false},
        {"/D=C:QX4", {"needs a full path"}, false},
        {"/D=C:", {"needs a full path"}, false},
        {"/D=\\\\server", {"needs a full path"}, false},
        {"/D= C:\\QX4", {"needs a full path", "\" C:\\QX4\""}, false},
        {"/D=..\\QX4", {"needs a full path"}, false},
        // Characters no folder's name holds; "?" also stands for a letter
        // the code page lacks.
        {"/D=C:\\M?ller", {"(\"C:\\M?ller\")", "1251"}, false},
        {"/D=C:\\QX4:stream", {"holds a character"}, false},
        {"/D=C:\\a<b>", {"holds a character"}, false},
        {"/D=\"C:\\a|b\"", {"holds a character"}, false},
        {"/D=C:\\QX4*", {"holds a character"}, false},
        {"/D=\\\\?\\C:\\QX4", {"holds a character"}, false},
        {"/D=C:\\a\x01", {"holds a character"}, false},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine("setup.exe " + c.line);
        ASSERT_TRUE(std::holds_alternative<TCommandLineError>(parsed)) << c.line;
        const TCommandLineError& error = std::get<TCommandLineError>(parsed);
        for (const std::string& named : c.named) {
            EXPECT_NE(error.message.find(named), std::string::npos) << c.line << "\n"
                                                                    << named << "\n"
                                                                    << error.message;
        }
        EXPECT_EQ(error.silent, c.silent) << c.line;
    }
}

TEST(CommandLine, QuestionMarkAsksForTheSwitches) {
    const struct {
        std::string_view line;
        bool silent;
    } cases[] = {
        {"setup.exe /?", false},
        {"setup.exe /S /?", true},
        {"setup.exe /? /S", true},
        {"setup.exe /? /X", false}, // whatever follows
        {"setup.exe \"/D=C:\\Program Files\\QX4\" /?", false},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(c.line);
        ASSERT_TRUE(std::holds_alternative<TRunOptions>(parsed)) << c.line;
        EXPECT_TRUE(std::get<TRunOptions>(parsed).showSwitches) << c.line;
        EXPECT_EQ(std::get<TRunOptions>(parsed).silent, c.silent) << c.line;
    }

    const std::string text = setup::SwitchesText("mirvale.exe");
    for (const char* part :
         {"Usage: mirvale.exe [/S] [/LOG=FILE] [/D=PATH]\r\n", "\r\n/S ", "\r\n/LOG=FILE ",
          "\r\n/D=PATH ", "mirvale.exe /S /D=C:\\Program Files\\QX4\r\n",
          "\"/D=C:\\Program Files\\QX4\"", "\r\n/? ", "4 bad command line"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

} // namespace
