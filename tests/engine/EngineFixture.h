#pragma once
// An installation engine at work on a scratch machine: a distribution folder
// with archives written by the test, a target holding earlier files, a system
// directory, Start menu and desktop of its own, the real zip component, and a
// user interface that records what it was asked and answers as told.
#include "engine/EngineUi.h"
#include "engine/InstallEngine.h"
#include "engine/InstallLog.h"
#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "platform/TextCase.h"
#include "profile/DiagnosticLog.h"
#include "profile/SetupProfile.h"
#include "support/TestZip.h"
#include "unzip/ZipExtractor.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class RecordingEngineUi : public engine::EngineUi {
public:
    std::vector<std::string> statuses;
    int maximum = -1;
    std::vector<int> positions;
    std::vector<std::string> retryQuestions;
    // Answers the n-th retry question (0-based): true for "Повтор".
    std::function<bool(int)> retry = [](int) { return false; };
    std::vector<std::string> errors;
    std::vector<std::string> reports;
    bool hidden = false;
    struct Start {
        std::string file, parameters, directory;
    };
    std::vector<Start> started;
    int ends = 0;

    // Called with every new status line, after it was recorded.
    std::function<void(const std::string&)> onStatus;

    void SetStatus(const std::string& text) override {
        statuses.push_back(text);
        if (onStatus) {
            onStatus(text);
        }
    }
    void SetProgressMaximum(int value) override { maximum = value; }
    void SetProgress(int position) override { positions.push_back(position); }
    void ProcessMessages() override {}
    bool AskRetry(const std::string& text) override {
        retryQuestions.push_back(text);
        return retry(static_cast<int>(retryQuestions.size()) - 1);
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowReport(const std::string& text) override { reports.push_back(text); }
    void HideWindow() override { hidden = true; }
    void StartProgram(const std::string& file, const std::string& parameters,
                      const std::string& directory) override {
        started.push_back({file, parameters, directory});
    }
    void EndApplication() override { ++ends; }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string* dir : {&dist, &target, &system, &programs, &desktop}) {
            ASSERT_TRUE(platform::ForceDirs(*dir));
        }
        profile = setup::BuildSetupProfile(dist + "\\setup.exe");
        profile.InstallDir = target;
        profile.SystemDir = system;
        profile.ProgramsDir = programs;
        profile.DesktopDir = desktop;
        profile.LinkCount = 0;
        profile.FileExtCount = 0;
        profile.ExcludedDirList.emplace();
        WriteFile(selfPath, "the setup program");
        extractor.RecreateDirs = true;
        extractor.OverwriteMode = TUZOverwriteMode::Always;
        extractor.DoAll = true;
        extractor.Loaded();
    }

    // Writes archive volume n (1-based) with the product's password and makes
    // it the last volume.
    void WriteVolume(int n, const std::vector<TestZipMember>& members,
                     const std::string& password = engine::kArchivePassword) {
        WriteFile(setup::ArchiveVolumePath(profile, n), TestZip(members, password));
        profile.ArchiveCount = n;
    }

    void Install() {
        engine::TInstallEngine(profile, extractor, ui, selfPath).Run();
        ASSERT_EQ(ui.ends, 1);
    }
    // Install, with a diagnostic log; returns the log's text (UTF-8).
    std::string InstallWithLog() {
        const std::string path = scratch / "diagnostic.log";
        {
            setup::TDiagnosticLog log(path);
            engine::TInstallEngine installation(profile, extractor, ui, selfPath);
            installation.SetDiagnosticLog(log);
            installation.Run();
        }
        EXPECT_EQ(ui.ends, 1);
        return Read(path);
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        platform::ForceDirs(path.substr(0, path.find_last_of('\\')));
        ASSERT_TRUE(platform::ReplaceFileContents(path, bytes)) << path;
    }
    static std::string Read(const std::string& path) {
        return platform::ReadFileBytes(path).value_or("<missing>");
    }
    // Every file below dir with its bytes and read-only bit, and every
    // folder, through links too.
    static std::map<std::string, std::string> Contents(const std::string& dir) {
        std::map<std::string, std::string> files;
        for (const platform::DirEntry& entry : platform::ListDir(dir)) {
            const std::string path = dir + "\\" + entry.name;
            if ((entry.attributes & platform::kAttrDirectory) != 0) {
                files[path + "\\"] = "<dir>";
                files.merge(Contents(path));
            } else {
                files[path] =
                    Read(path) +
                    ((entry.attributes & platform::kAttrReadOnly) != 0 ? " (read-only)" : "");
            }
        }
        return files;
    }
    std::string LogPath() const { return target + "\\UNINST\\" + profile.UninstallLogName; }

    ScratchDir scratch;
    std::string dist = scratch / "dist";
    std::string target = scratch / "target";
    std::string system = scratch / "system";
    std::string programs = scratch / "programs";
    std::string desktop = scratch / "desktop";
    std::string selfPath = scratch / "dist\\setup.exe";
    setup::TSetupProfile profile;
    RecordingEngineUi ui;
    TZipExtractor extractor;
};

} // namespace testing_support
