#pragma once
// An installed product on the real file system of the test's machine (under
// Wine): an installation folder in a scratch folder with the base product's
// files, the product's files and its installation log, a program group in the
// current user's Start menu and the product's key among the installed
// programs; and a user interface that records what the uninstaller asked and
// answers as told.
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/ScratchDir.h"
#include "platform/SystemPaths.h"
#include "platform/TextCase.h"
#include "profile/InstallLogFormat.h"
#include "profile/UninstallRegistration.h"
#include "uninstall/UninstallUi.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace testing_support {

class RecordingUninstallUi : public uninstall::UninstallUi {
public:
    struct Question {
        std::string title, text;
    };
    std::vector<Question> questions;
    bool answer = true; // "Да"
    std::vector<std::string> retryQuestions;
    // Answers the n-th retry question (0-based): true for "Повтор".
    std::function<bool(int)> retry = [](int) { return false; };
    std::vector<std::string> reports;
    std::vector<std::string> errors;

    bool Confirm(const std::string& title, const std::string& text) override {
        questions.push_back({title, text});
        return answer;
    }
    bool AskRetry(const std::string& text) override {
        retryQuestions.push_back(text);
        return retry(static_cast<int>(retryQuestions.size()) - 1);
    }
    void ShowReport(const std::string& text) override { reports.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
};

// The texts of the log's header in the tests.
inline setup::TUninstallTexts TestTexts() {
    return {Cp1251(u8"Удаление Mirvale"),
            Cp1251(u8"Удалить задачник Mirvale и связанные с ним компоненты?"),
            Cp1251(u8"Задачник Mirvale полностью удален."),
            Cp1251(u8"Задачник Mirvale удален, за исключением следующих файлов:")};
}

class InstalledProduct : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(programs.empty());
        for (const char* file : {"results.dat", "QX4Setup.exe", "lib\\QX4_.txt"}) {
            Write(install + "\\" + file, "base product");
        }
    }
    void TearDown() override {
        platform::DeleteRegistryTree(platform::RegistryRoot::LocalMachine, Key());
        std::error_code ignored;
        std::filesystem::remove_all(NativePath(group), ignored);
    }

    static void Write(const std::string& path, const std::string& bytes = "x") {
        ASSERT_TRUE(platform::ForceDirs(path.substr(0, path.rfind('\\')))) << path;
        ASSERT_TRUE(platform::ReplaceFileContents(path, bytes)) << path;
    }
    static bool Exists(const std::string& path) { return platform::GetFileAttrs(path).has_value(); }

    // The log with the test's header and these lines after it.
    void WriteLog(const std::vector<std::string>& paths) {
        const setup::TUninstallTexts t = TestTexts();
        std::vector<std::string> lines = {t.title + "|" + t.question + "|" + t.doneText + "|" +
                                          t.partialText + "|"};
        lines.insert(lines.end(), paths.begin(), paths.end());
        Write(log, setup::JoinLines(lines));
    }
    // The product's key, as the setup writes it.
    void Register() const {
        ASSERT_TRUE(platform::WriteRegistryString(platform::RegistryRoot::LocalMachine, Key(),
                                                  "DisplayName", "Mirvale"));
    }
    bool Registered() const {
        return platform::RegistryKeyExists(platform::RegistryRoot::LocalMachine, Key());
    }
    std::string Key() const { return setup::UninstallKeyPath(log); }

    ScratchDir scratch;
    std::string install = scratch / "QX4";
    std::string log = install + "\\UNINST\\mirvale2_0.log";
    std::string programs = platform::SpecialFolderPath(platform::SpecialFolder::Programs);
    std::string group = programs + "\\Mirvale-test-" + std::to_string(GetCurrentProcessId());
    RecordingUninstallUi ui;
};

} // namespace testing_support
