// Runs that cannot go on: a damaged volume, a damaged member, a log that
// cannot be written, a staging folder that cannot be made. Each ends with the
// error naming the cause, everything the run placed removed, every file it
// replaced given back, and no log written or changed.
#include "EngineFixture.h"
#include "engine/InstallLog.h"
#include "platform/FileStream.h"
#include "platform/SystemError.h"

#include <functional>
#include <map>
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

    // Every file below the target with its bytes and read-only bit.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        Walk(target, files);
        return files;
    }
    static void Walk(const std::string& dir, std::map<std::string, std::string>& files) {
        for (const platform::DirEntry& entry : platform::ListDir(dir)) {
            const std::string path = dir + "\\" + entry.name;
            if ((entry.attributes & platform::kAttrDirectory) != 0) {
                files[path + "\\"] = "<dir>";
                Walk(path, files);
            } else {
                files[path] =
                    Read(path) +
                    ((entry.attributes & platform::kAttrReadOnly) != 0 ? " (read-only)" : "");
            }
        }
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
        EXPECT_EQ(ui.statuses.front(), profile.InstallCaption + Cp1251(u8": проверка данных..."));
        ExpectTargetAsBefore();
    }
}

TEST_F(AbortTest, ADamagedMemberFoundWhileInstallingUndoesTheWholeRun) {
    // The second volume is damaged after it was checked (a failing disk):
    // the run has already placed and replaced files by then.
    WriteVolume(1, GoodMembers());
    WriteVolume(2, {{"Mirvale\\vol2.txt", "2"}, {"last.txt", "last"}});
    std::vector<TestZipMember> damaged = {{"Mirvale\\vol2.txt", "2"}, {"last.txt", "last"}};
    damaged[1].corruptCrc = true;
    const std::string volume2 = setup::ArchiveVolumePath(profile, 2);
    ui.onStatus = [&](const std::string& status) {
        if (status == profile.InstallCaption + Cp1251(u8": чтение данных...")) {
            WriteFile(volume2, TestZip(damaged, engine::kArchivePassword));
            // A new modification time makes the component read it again.
            platform::SetFileDosDateTime(volume2, DosDateTime(2030, 1, 1));
        }
    };

    Install();

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], DamagedMessage("setup.dat2"));
    EXPECT_NE(std::find(ui.statuses.begin(), ui.statuses.end(),
                        profile.InstallCaption + Cp1251(u8": копирование файлов...")),
              ui.statuses.end());
    // "New" was created by the run, and is gone again.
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
        // The first member has been extracted and placed when the copying
        // begins; "Mirvale\\added.txt" comes last.
        ui.onStatus = [&](const std::string& status) {
            if (blocked.empty() &&
                status == profile.InstallCaption + Cp1251(u8": копирование файлов...")) {
                blocked = installation.StagingDir() + "\\Mirvale\\added.txt";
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

TEST_F(AbortTest, AStagingFolderThatCannotBeCreatedIsNamed) {
    WriteFile(target + "\\TEMP", "a file where the staging folder goes");
    before = Snapshot();
    WriteVolume(1, GoodMembers());
    Install();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind(Cp1251(u8"Не удалось создать папку \"") + target + "\\TEMP\"", 0),
              0u)
        << ui.errors[0];
    ExpectTargetAsBefore();
}

} // namespace
} // namespace testing_support
