// Runs that cannot go on: a damaged volume, a damaged member, a log that
// cannot be written, a staging folder that cannot be made. Each ends with the
// error naming the cause, everything the run placed removed, every file it
// replaced given back, and no log written or changed.
#include "EngineFixture.h"
#include "engine/EngineTexts.h"
#include "engine/FileTree.h"
#include "engine/InstallLog.h"
#include "platform/FileStream.h"
#include "platform/SystemError.h"
#include "support/HostSide.h"

#include <functional>
#include <map>
#include <optional>
#include <windows.h>

namespace testing_support {
namespace {

std::string DamagedMessage(const std::string& volume) {
    return Cp1251(u8"Ошибка при чтении данных. Вероятно, испорчен файл ") + volume +
           Cp1251(u8".\r\nПродолжение установки невозможно.");
}

class AbortTest : public EngineTest {
protected:
    // The target before the run: two earlier files (one read-only), a keep
    // file and the earlier log.
    void SetUp() override {
        EngineTest::SetUp();
        profile.KeepFiles[0] = "keep.dat";
        profile.KeepFileCount = 1;
        profile.ExtraUninstallEntries[0] = "%InstallDir%\\extra.dat";
        profile.ExtraUninstallCount = 1;
        WriteFile(target + "\\Mirvale\\old.txt", "old version");
        WriteFile(target + "\\ro.dll", "old read-only");
        platform::SetFileAttrs(target + "\\ro.dll", platform::kAttrReadOnly);
        WriteFile(target + "\\keep.dat", "user data");
        WriteFile(target + "\\extra.dat", "not ours to delete");
        WriteFile(LogPath(), "Old|log|\r\n");
        before = Snapshot();
    }

    std::map<std::string, std::string> Snapshot() const { return Contents(target); }
    std::string Copying() const {
        return profile.InstallCaption + Cp1251(u8": копирование файлов...");
    }

    void ExpectTargetAsBefore() {
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(ui.reports.empty());
        EXPECT_EQ(ui.ends, 1);
    }

    // Members replacing both earlier files, a keep file, new files in new
    // directories.
    std::vector<TestZipMember> GoodMembers() const {
        return {{"Mirvale\\old.txt", "new version"},
                {"ro.dll", "new dll"},
                {"keep.dat", "fresh data"},
                {"New\\file.txt", "new"},
                {"Mirvale\\added.txt", "added"}};
    }

    std::map<std::string, std::string> before;
};

TEST_F(AbortTest, ADamagedMemberAnywhereIsFoundBeforeAnythingChanges) {
    struct Case {
        const char* title;
        int damagedVolume;
        std::size_t damagedIndex; // into the damaged volume's members
    };
    const Case cases[] = {
        {"the first member of a single volume", 1, 0},
        {"a member in the middle", 1, 2},
        {"the last member of the last volume", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui = {};
        std::vector<TestZipMember> first = GoodMembers();
        std::vector<TestZipMember> second = {{"Mirvale\\vol2.txt", "2"}, {"last.txt", "last"}};
        (c.damagedVolume == 1 ? first : second)[c.damagedIndex].corruptCrc = true;
        WriteVolume(1, first);
        WriteVolume(2, second);

        Install();

        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0], DamagedMessage(c.damagedVolume == 1 ? "setup.dat" : "setup.dat2"));
        // Found while the volumes were extracted: nothing was placed.
        EXPECT_EQ(std::find(ui.statuses.begin(), ui.statuses.end(), Copying()), ui.statuses.end());
        ExpectTargetAsBefore();
    }
}

TEST_F(AbortTest, ADamagedMemberFoundWhileInstallingUndoesTheWholeRun) {
    // The second volume is damaged after its directory was read, in the very
    // file that the run holds open (a failing disk; here the host, which
    // Windows' sharing does not stop, writes into it): the run has made its
    // folders and extracted the first volume by then.
    WriteVolume(1, GoodMembers());
    WriteVolume(2, {{"Mirvale\\vol2.txt", "2"}, {"last.txt", "last"}});
    std::vector<TestZipMember> damaged = {{"Mirvale\\vol2.txt", "2"}, {"last.txt", "last"}};
    damaged[1].corruptCrc = true;
    const std::string damagedCopy = scratch / "damaged.zip";
    WriteFile(damagedCopy, TestZip(damaged, engine::kArchivePassword));
    const std::string volume2 = setup::ArchiveVolumePath(profile, 2);
    bool damagedInPlace = false;
    ui.onStatus = [&](const std::string& status) {
        if (status == profile.InstallCaption + Cp1251(u8": чтение данных...")) {
            damagedInPlace =
                RunOnHost({"/bin/cp", HostPath(damagedCopy).value(), HostPath(volume2).value()});
        }
    };

    Install();

    ASSERT_TRUE(damagedInPlace);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], DamagedMessage("setup.dat2"));
    EXPECT_EQ(std::find(ui.statuses.begin(), ui.statuses.end(), Copying()), ui.statuses.end());
    ExpectTargetAsBefore();
}

TEST_F(AbortTest, AVolumeThatIsNotAnArchiveIsNamed) {
    WriteVolume(1, GoodMembers());
    WriteFile(setup::ArchiveVolumePath(profile, 2), "not a zip archive at all");
    profile.ArchiveCount = 2;
    Install();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], DamagedMessage("setup.dat2"));
    ExpectTargetAsBefore();
    // Neither volume is held open any longer.
    EXPECT_TRUE(platform::EraseFile(setup::ArchiveVolumePath(profile, 1)));
    EXPECT_TRUE(platform::EraseFile(setup::ArchiveVolumePath(profile, 2)));
}

TEST_F(AbortTest, AWrongPasswordIsADamagedArchive) {
    WriteVolume(1, GoodMembers(), "another password");
    Install();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], DamagedMessage("setup.dat"));
    ExpectTargetAsBefore();
}

TEST_F(AbortTest, ALogThatCannotBeWrittenIsNamedAndTheShortcutsGoToo) {
    // Nothing can write a file where a directory of its name stands.
    platform::EraseFile(LogPath());
    platform::MakeDir(LogPath());
    before = Snapshot();
    WriteFile(programs + "\\Mirvale\\Old shortcut.lnk", "an earlier shortcut");
    profile.ProgramGroup = "\\Mirvale";
    profile.Links[0] = {"%InstallDir%\\Mirvale\\old.txt", "", "%InstallDir%",
                        programs + "\\Mirvale", "Old shortcut"};
    profile.Links[1] = {"%InstallDir%\\Mirvale\\added.txt", "", "%InstallDir%",
                        programs + "\\Mirvale", "New shortcut"};
    profile.LinkCount = 2;
    WriteVolume(1, GoodMembers());

    Install();

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind(Cp1251(u8"Не удалось записать файл \"") + LogPath() + "\" (", 0),
              0u)
        << ui.errors[0];
    EXPECT_NE(ui.errors[0].find(Cp1251(u8".\r\nПродолжение установки невозможно.")),
              std::string::npos);
    ExpectTargetAsBefore();
    EXPECT_EQ(Read(programs + "\\Mirvale\\Old shortcut.lnk"), "an earlier shortcut");
    EXPECT_FALSE(platform::FileExists(programs + "\\Mirvale\\New shortcut.lnk"));
}

TEST_F(AbortTest, ALogHeldOpenStaysAsItWasByteForByte) {
    WriteVolume(1, GoodMembers());
    // Held without delete sharing: it cannot be replaced.
    HANDLE held = CreateFileW(NativePath(LogPath()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Install();
    CloseHandle(held);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find(LogPath()), std::string::npos);
    ExpectTargetAsBefore();
    EXPECT_EQ(Read(LogPath()), "Old|log|\r\n");
}

TEST_F(AbortTest, AMemberThatCannotBeWrittenInTheStagingFolderIsNamedNotTheArchive) {
    // Something of the member's name stands in the staging folder when the
    // component comes to write it; the archive itself is sound.
    struct Case {
        const char* title;
        std::function<void(const std::string&)> block;
    };
    const Case cases[] = {
        {"a folder of its name", [](const std::string& path) { platform::MakeDir(path); }},
        {"a read-only file of its name",
         [](const std::string& path) {
             WriteFile(path, "in the way");
             platform::SetFileAttrs(path, platform::kAttrReadOnly);
         }},
    };
    SetLastError(ERROR_ACCESS_DENIED);
    const std::string accessDenied = platform::LastSystemErrorText();
    ASSERT_FALSE(accessDenied.empty());
    WriteVolume(1, GoodMembers());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui = {};
        // A component of its own for each run: the one that failed may still
        // hold the archive.
        TZipExtractor zip;
        engine::SetUpExtractor(zip);
        engine::TInstallEngine installation(profile, zip, ui, selfPath);
        std::string blocked;
        // The staging folder has been made when the reading begins;
        // "Mirvale\\added.txt" is the first volume's last member.
        ui.onStatus = [&](const std::string& status) {
            if (blocked.empty() &&
                status == profile.InstallCaption + Cp1251(u8": чтение данных...")) {
                blocked = installation.StagingDir() + "\\1\\Mirvale\\added.txt";
                platform::ForceDirs(installation.StagingDir() + "\\1\\Mirvale");
                c.block(blocked);
            }
        };

        installation.Run();

        ASSERT_FALSE(blocked.empty());
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0], Cp1251(u8"Не удалось записать файл \"") + blocked + "\" (" +
                                    accessDenied +
                                    Cp1251(u8").\r\nПродолжение установки невозможно."));
        EXPECT_EQ(installation.Outcome(), engine::TInstallOutcome::Aborted);
        ExpectTargetAsBefore();
    }
}

TEST_F(AbortTest, AVolumeReplacedAfterItsCheckIsNotWhatGetsInstalled) {
    // A forged archive, with the same names, valid CRCs and the checked
    // archive's modification time, put in the place of the checked one
    // between the check and the extraction.
    WriteVolume(1, GoodMembers());
    const std::string volume = setup::ArchiveVolumePath(profile, 1);
    std::vector<TestZipMember> forgedMembers = GoodMembers();
    for (TestZipMember& member : forgedMembers) {
        member.content = "forged";
    }
    const std::string forged = scratch / "forged.zip";
    WriteFile(forged, TestZip(forgedMembers, engine::kArchivePassword));
    bool refused = false;
    bool replacedByTheHost = false;
    ui.onStatus = [&](const std::string& status) {
        if (status != profile.InstallCaption + Cp1251(u8": чтение данных...")) {
            return;
        }
        // Held open: Windows lets nobody write, replace, rename or delete it.
        refused = !platform::ReplaceFileContents(volume, Read(forged)) &&
                  !platform::RenameFile(volume, scratch / "moved.dat") &&
                  !platform::EraseFile(volume);
        // The host renames it over all the same (as a file server might):
        // the run reads on from the file it checked.
        replacedByTheHost =
            RunOnHost({"/bin/touch", "-r", HostPath(volume).value(), HostPath(forged).value()}) &&
            RunOnHost({"/bin/mv", HostPath(forged).value(), HostPath(volume).value()});
    };

    Install();

    EXPECT_TRUE(refused);
    ASSERT_TRUE(replacedByTheHost);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(Read(target + "\\Mirvale\\old.txt"), "new version");
    EXPECT_EQ(Read(target + "\\ro.dll"), "new dll");
    EXPECT_EQ(Read(target + "\\New\\file.txt"), "new");
}

TEST_F(AbortTest, AnUninstallFolderThatIsALinkIsRefusedBeforeAnythingChanges) {
    // UNINST is a link to another folder: a junction, which any user may make
    // on Windows; here a symbolic link, which Wine shows alike.
    const std::string elsewhere = scratch / "elsewhere";
    WriteFile(elsewhere + "\\" + profile.UninstallLogName, "someone else's file");
    WriteFile(elsewhere + "\\sub\\data.db", "data");
    platform::EraseFile(LogPath());
    platform::RemoveEmptyDir(target + "\\UNINST");
    const DirectoryLink link(target + "\\UNINST", elsewhere);
    ASSERT_TRUE(link.Made());
    before = Snapshot(); // through the link too
    profile.ProgramGroup = "\\Mirvale";
    profile.Links[0] = {"%InstallDir%\\ro.dll", "", "%InstallDir%", "%InstallDir%\\UNINST",
                        "Uninstall"};
    profile.LinkCount = 1;
    WriteVolume(1, GoodMembers());

    Install();

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0],
              Cp1251(u8"Папка \"") + target +
                  Cp1251(u8"\\UNINST\" является ссылкой на другое место: записывать в нее "
                         u8"программа установки не будет.\r\nПродолжение установки невозможно."));
    ExpectTargetAsBefore();
    EXPECT_EQ(Read(elsewhere + "\\" + profile.UninstallLogName), "someone else's file");
    EXPECT_EQ(Read(elsewhere + "\\sub\\data.db"), "data");
    EXPECT_EQ(platform::ListDir(elsewhere).size(), 2u);
    EXPECT_FALSE(platform::DirExists(programs + "\\Mirvale"));
}

TEST_F(AbortTest, ADamagedLastVolumeLeavesTheTargetExactlyAsItWas) {
    // The first volume's members are all extracted, and would replace files
    // and make folders, by the time the last volume shows its fault.
    struct Case {
        const char* title;
        std::function<void()> writeLast;
    };
    const std::vector<TestZipMember> last = {{"Mirvale\\vol2.txt", "2"},
                                             {"Deep\\Er\\last.txt", "last"}};
    const Case cases[] = {
        {"a member's CRC",
         [&] {
             std::vector<TestZipMember> damaged = last;
             damaged.back().corruptCrc = true;
             WriteVolume(2, damaged);
         }},
        {"a wrong password", [&] { WriteVolume(2, last, "not the installer's"); }},
        {"a cut volume",
         [&] {
             const std::string whole = TestZip(last, engine::kArchivePassword);
             WriteFile(setup::ArchiveVolumePath(profile, 2), whole.substr(0, whole.size() / 2));
             profile.ArchiveCount = 2;
         }},
    };
    // A first installation: not even the folder of the log was there.
    platform::EraseFile(LogPath());
    ASSERT_TRUE(platform::RemoveEmptyDir(target + "\\UNINST"));
    before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui = {};
        WriteVolume(1, GoodMembers());
        c.writeLast();
        TZipExtractor zip;
        engine::SetUpExtractor(zip);
        engine::TInstallEngine installation(profile, zip, ui, selfPath);

        installation.Run();

        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0], DamagedMessage("setup.dat2"));
        EXPECT_EQ(installation.Outcome(), engine::TInstallOutcome::Aborted);
        EXPECT_EQ(std::find(ui.statuses.begin(), ui.statuses.end(), Copying()), ui.statuses.end());
        // Every name, size and byte (the listing holds the contents): no
        // staging folder, nothing placed, replaced or made.
        ExpectTargetAsBefore();
    }
}

TEST_F(AbortTest, TheDriveMustHoldWhatTheMembersTakeBeforeAnythingIsMade) {
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    WriteVolume(1, {{"Big\\a.bin", std::string(2 * kMegabyte, 'a')}});
    WriteVolume(2, {{"Big\\b.bin", std::string(kMegabyte + 1, 'b')}, {"Big\\Empty\\", ""}});
    const std::uint64_t needed = 3 * kMegabyte + 1;
    struct Case {
        const char* title;
        std::optional<std::uint64_t> available;
        bool installs;
    };
    const Case cases[] = {
        {"a byte short", needed - 1, false},
        {"nothing free", 0, false},
        {"just enough", needed, true},
        {"cannot be told", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui = {};
        std::vector<std::string> asked;
        const std::string diagnosticPath = scratch / "space.log";
        {
            setup::TDiagnosticLog log(diagnosticPath);
            engine::TInstallEngine installation(profile, extractor, ui, selfPath);
            installation.SetDiagnosticLog(log);
            installation.SetFreeSpaceProbe([&](const std::string& dir) {
                asked.push_back(dir);
                return c.available;
            });
            installation.Run();
            EXPECT_EQ(installation.Outcome(), c.installs ? engine::TInstallOutcome::Installed
                                                         : engine::TInstallOutcome::Aborted);
        }
        EXPECT_EQ(asked, std::vector<std::string>{target});
        if (c.installs) {
            EXPECT_TRUE(ui.errors.empty());
            EXPECT_EQ(Read(target + "\\Big\\b.bin"), std::string(kMegabyte + 1, 'b'));
            ASSERT_TRUE(engine::DeleteTree(target + "\\Big").Empty());
            WriteFile(LogPath(), "Old|log|\r\n");
            continue;
        }
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0], Cp1251(u8"Недостаточно места на диске для установки в папку \"") +
                                    target + Cp1251(u8"\": нужно 4 МБ, свободно ") +
                                    std::to_string(c.available.value_or(0) / kMegabyte) +
                                    Cp1251(u8" МБ.\r\nПродолжение установки невозможно."));
        EXPECT_TRUE(ui.statuses.empty());
        ExpectTargetAsBefore();
        const std::string diagnostic = Read(diagnosticPath);
        EXPECT_NE(diagnostic.find("The members take " + std::to_string(needed) + " bytes; " +
                                  std::to_string(*c.available) + " bytes are free"),
                  std::string::npos)
            << diagnostic;
        EXPECT_NE(diagnostic.find("Not enough space on the drive"), std::string::npos);
    }
}

// The log cannot be written (a directory stands in its place), so the run is
// undone after every member was placed; meanwhile the new ro.dll is held open
// without delete sharing (a program started from it), so the old one cannot
// come back at first.
class FailedRestoreTest : public AbortTest {
protected:
    void SetUp() override {
        AbortTest::SetUp();
        platform::EraseFile(LogPath());
        platform::MakeDir(LogPath());
        before = Snapshot();
        WriteVolume(1, GoodMembers());
        ui.onStatus = [&](const std::string& status) {
            if (status == profile.InstallCaption + Cp1251(u8": создание ярлыков...")) {
                held = CreateFileW(NativePath(target + "\\ro.dll").c_str(), GENERIC_READ,
                                   FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
                wasHeld = held != INVALID_HANDLE_VALUE;
            }
        };
    }
    void TearDown() override { Release(); }
    void Release() {
        if (held != INVALID_HANDLE_VALUE) {
            CloseHandle(held);
            held = INVALID_HANDLE_VALUE;
        }
    }
    std::string LogFailure() const {
        return ui.errors.empty() ? std::string() : ui.errors[0].substr(0, ui.errors[0].find('\n'));
    }

    HANDLE held = INVALID_HANDLE_VALUE;
    bool wasHeld = false;
};

TEST_F(FailedRestoreTest, AReplacedFileComesBackOnceItsReplacementIsReleased) {
    ui.retry = [&](int) {
        Release();
        return true;
    };
    Install();
    ASSERT_TRUE(wasHeld);
    ASSERT_EQ(ui.retryQuestions.size(), 1u);
    EXPECT_EQ(ui.retryQuestions[0], engine::FileInUseMessage(profile, target + "\\ro.dll"));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], LogFailure() + "\n" + Cp1251(u8"Продолжение установки невозможно."));
    ExpectTargetAsBefore();
}

TEST_F(FailedRestoreTest, AReplacedFileThatCannotComeBackIsKeptAndNamed) {
    Install();
    Release();
    ASSERT_TRUE(wasHeld);
    ASSERT_EQ(ui.retryQuestions.size(), 1u);
    ASSERT_EQ(ui.errors.size(), 1u);
    const std::string backup = target + "\\ro.dll.~1";
    EXPECT_EQ(ui.errors[0], LogFailure() + "\n" +
                                Cp1251(u8"Продолжение установки невозможно.\r\nНе удалось вернуть "
                                       u8"на место прежнюю версию файла \"") +
                                target + Cp1251(u8"\\ro.dll\": она сохранена в скрытом файле \"") +
                                backup + "\".");
    // The old file is kept byte for byte, read-only as it was, and hidden;
    // the new one stays in its place; everything else is as before.
    std::map<std::string, std::string> expected = before;
    expected[target + "\\ro.dll"] = "new dll";
    expected[backup] = "old read-only (read-only)";
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_NE(platform::GetFileAttrs(backup).value_or(0) & platform::kAttrHidden, 0u);
}

TEST_F(AbortTest, TheProgramGroupGoesWithTheRunThatCreatedIt) {
    platform::EraseFile(LogPath());
    platform::MakeDir(LogPath());
    profile.ProgramGroup = "\\Mirvale";
    profile.Links[0] = {"%InstallDir%\\ro.dll", "", "%InstallDir%", programs + "\\Mirvale",
                        "Library"};
    profile.LinkCount = 1;
    WriteVolume(1, GoodMembers());
    for (const bool existedBefore : {false, true}) {
        SCOPED_TRACE(existedBefore ? "an empty group that was there" : "a group the run created");
        ui = {};
        if (existedBefore) {
            ASSERT_TRUE(platform::MakeDir(programs + "\\Mirvale"));
        }
        Install();
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_FALSE(platform::FileExists(programs + "\\Mirvale\\Library.lnk"));
        EXPECT_EQ(platform::DirExists(programs + "\\Mirvale"), existedBefore);
    }
}

TEST_F(AbortTest, AStagingFolderThatCannotBeCreatedIsNamed) {
    // Nothing can be created below a file.
    const std::string file = scratch / "a file";
    WriteFile(file, "a file where the target should be");
    profile.InstallDir = file;
    WriteVolume(1, GoodMembers());
    Install();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind(Cp1251(u8"Не удалось создать папку \"") + file + "\\TEMP\" (", 0),
              0u)
        << ui.errors[0];
    EXPECT_EQ(Read(file), "a file where the target should be");
    ExpectTargetAsBefore();
}

} // namespace
} // namespace testing_support
