// The installation log as the uninstaller takes it: where it must lie, what
// its bytes must hold, and the path given on the command line made absolute.
#include "platform/ScratchDir.h"
#include "uninstall/UninstallLog.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Cp1251;
using uninstall::TLogLocation;
using uninstall::TLogProblem;
using uninstall::TUninstallLog;

TEST(UninstallLog, TheInstallationFolderHoldsTheLogsUninstFolder) {
    const struct {
        std::string path;
        std::optional<TLogProblem> problem;
        std::string installDir;
        std::string relative;
    } cases[] = {
        {"C:\\Program Files\\QX4\\UNINST\\mirvale2_0.log",
         {},
         "C:\\Program Files\\QX4",
         "UNINST\\mirvale2_0.log"},
        {"D:\\QX4\\uninst\\m.log", {}, "D:\\QX4", "uninst\\m.log"},
        {"\\\\server\\share\\QX4\\UNINST\\m.log", {}, "\\\\server\\share\\QX4", "UNINST\\m.log"},
        {Cp1251(u8"E:\\Задачи\\UNINST\\Журнал.log"),
         {},
         Cp1251(u8"E:\\Задачи"),
         Cp1251(u8"UNINST\\Журнал.log")},
        {"C:\\QX4\\LOGS\\m.log", TLogProblem::NotInUninstFolder, "", ""},
        {"C:\\QX4\\UNINSTALL\\m.log", TLogProblem::NotInUninstFolder, "", ""},
        {"C:\\QX4\\m.log", TLogProblem::NotInUninstFolder, "", ""},
        {"C:\\m.log", TLogProblem::NotInUninstFolder, "", ""},
        {"C:\\QX4\\UNINST\\", TLogProblem::NotPlainPath, "", ""},
        {"C:\\UNINST\\m.log", TLogProblem::InstallDirIsRoot, "", ""},
        {"\\\\server\\share\\UNINST\\m.log", TLogProblem::InstallDirIsRoot, "", ""},
        {"C:\\QX4\\UNINST\\..\\UNINST\\m.log", TLogProblem::NotPlainPath, "", ""},
        {"C:\\Temp\\..\\QX4\\UNINST\\m.log", TLogProblem::NotPlainPath, "", ""},
        {"QX4\\UNINST\\m.log", TLogProblem::NotPlainPath, "", ""},
        {"C:QX4\\UNINST\\m.log", TLogProblem::NotPlainPath, "", ""},
        {"\\\\?\\C:\\QX4\\UNINST\\m.log", TLogProblem::NotPlainPath, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto located = uninstall::LocateLog(c.path);
        if (c.problem) {
            ASSERT_TRUE(std::holds_alternative<TLogProblem>(located));
            EXPECT_EQ(std::get<TLogProblem>(located), *c.problem);
        } else {
            ASSERT_TRUE(std::holds_alternative<TLogLocation>(located));
            const auto& location = std::get<TLogLocation>(located);
            EXPECT_EQ(location.logPath, c.path);
            EXPECT_EQ(location.installDir, c.installDir);
            EXPECT_EQ(location.relativeLogPath, c.relative);
        }
    }
}

TEST(UninstallLog, ARelativePathIsTakenBelowTheCurrentDirectory) {
    EXPECT_EQ(uninstall::AbsoluteLogPath("D:\\QX4\\UNINST\\m.log", "C:\\Work"),
              "D:\\QX4\\UNINST\\m.log");
    EXPECT_EQ(uninstall::AbsoluteLogPath("\\\\s\\h\\Q\\UNINST\\m.log", "C:\\Work"),
              "\\\\s\\h\\Q\\UNINST\\m.log");
    EXPECT_EQ(uninstall::AbsoluteLogPath("UNINST\\m.log", "C:\\QX4"), "C:\\QX4\\UNINST\\m.log");
    EXPECT_EQ(uninstall::AbsoluteLogPath("QX4\\UNINST\\m.log", "C:\\"), "C:\\QX4\\UNINST\\m.log");
    EXPECT_EQ(uninstall::AbsoluteLogPath("\\QX4\\UNINST\\m.log", "D:\\Work"),
              "D:\\QX4\\UNINST\\m.log");
    EXPECT_EQ(uninstall::AbsoluteLogPath("\\QX4\\UNINST\\m.log", "\\\\s\\h\\Work"),
              "\\\\s\\h\\QX4\\UNINST\\m.log");
}

TEST(UninstallLog, TheHeaderAndThePaths) {
    const auto parsed = uninstall::ParseInstallLog(
        "Title|Question|Done|Partial|\r\nC:\\Q\\a.txt\r\n\r\nC:\\Q\\b.txt\nC:\\Q\\c d.txt");
    ASSERT_TRUE(std::holds_alternative<TUninstallLog>(parsed));
    const auto& log = std::get<TUninstallLog>(parsed);
    EXPECT_EQ(log.texts.title, "Title");
    EXPECT_EQ(log.texts.question, "Question");
    EXPECT_EQ(log.texts.doneText, "Done");
    EXPECT_EQ(log.texts.partialText, "Partial");
    EXPECT_EQ(log.paths,
              (std::vector<std::string>{"C:\\Q\\a.txt", "C:\\Q\\b.txt", "C:\\Q\\c d.txt"}));

    const auto headerOnly = uninstall::ParseInstallLog("T|Q|D|P|\r\n");
    ASSERT_TRUE(std::holds_alternative<TUninstallLog>(headerOnly));
    EXPECT_TRUE(std::get<TUninstallLog>(headerOnly).paths.empty());
}

TEST(UninstallLog, WhatIsNotAnInstallationLog) {
    const std::string header = "T|Q|D|P|\r\n";
    const struct {
        const char* title;
        std::string bytes;
        TLogProblem problem;
    } cases[] = {
        {"empty", "", TLogProblem::BadHeader},
        {"three texts", "T|Q|D|\r\nC:\\Q\\a.txt\r\n", TLogProblem::BadHeader},
        {"a path first", "C:\\Q\\a.txt\r\n" + header, TLogProblem::BadHeader},
        {"a zero byte", header + std::string("C:\\Q\\a.txt\0\r\n", 13), TLogProblem::NotText},
        {"UTF-16", std::string("T\0|\0Q\0|\0", 8), TLogProblem::NotText},
        {"an escape", header + "C:\\Q\\\x1b.txt\r\n", TLogProblem::NotText},
        {"one byte too large", header + std::string(uninstall::kInstallLogSizeLimit, 'a'),
         TLogProblem::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto parsed = uninstall::ParseInstallLog(c.bytes);
        ASSERT_TRUE(std::holds_alternative<TLogProblem>(parsed));
        EXPECT_EQ(std::get<TLogProblem>(parsed), c.problem);
    }
    // Tabs are text, and a log of exactly the limit is still read.
    std::string largest = header + "C:\\Q\\a\tb.txt\r\n";
    largest.resize(uninstall::kInstallLogSizeLimit, 'a');
    EXPECT_TRUE(std::holds_alternative<TUninstallLog>(uninstall::ParseInstallLog(largest)));
}

} // namespace
