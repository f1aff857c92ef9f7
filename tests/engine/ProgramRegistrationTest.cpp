// The product in the system's list of installed programs: the values of its
// key, and whole installations that write it into the real registry (under
// Wine), leave it out without the uninstaller, and go on undisturbed when it
// cannot be written.
#include "engine/ProgramRegistration.h"

#include "EngineFixture.h"
#include "platform/Registry.h"
#include "profile/UninstallRegistration.h"

#include <windows.h>

namespace testing_support {
namespace {

using engine::TRegistrationValue;
using platform::RegistryRoot;

TEST(ProgramRegistration, TheKeysValues) {
    ScratchDir dir;
    setup::TSetupProfile profile = setup::BuildSetupProfile(dir / "setup.exe");
    profile.InstallDir = "C:\\Program Files\\QX4";
    profile.SystemDir = "C:\\WINDOWS\\system32";
    const std::string log = "C:\\Program Files\\QX4\\UNINST\\mirvale2_0.log";
    const std::string command = "\"C:\\WINDOWS\\system32\\dravelko.exe\" \"C:\\Program "
                                "Files\\QX4\\UNINST\\mirvale2_0.log\"";
    EXPECT_EQ(engine::RegistrationValues(profile, log, 1234),
              (std::vector<TRegistrationValue>{
                  {"DisplayName", "Mirvale"},
                  {"Publisher", Cp1251(u8"Разработчики задачника Mirvale")},
                  {"DisplayVersion", "2.2"},
                  {"InstallLocation", "C:\\Program Files\\QX4"},
                  {"DisplayIcon", "C:\\WINDOWS\\system32\\dravelko.exe,0"},
                  {"UninstallString", command},
                  {"QuietUninstallString", command + " /S"},
                  {"EstimatedSize", std::uint32_t{1234}},
                  {"NoModify", std::uint32_t{1}},
                  {"NoRepair", std::uint32_t{1}},
              }));
}

class RegistrationRunTest : public EngineTest {
protected:
    void TearDown() override { platform::DeleteRegistryTree(RegistryRoot::LocalMachine, Key()); }

    std::string Key() const { return setup::UninstallKeyPath(LogPath()); }
    std::string Uninstaller() const { return system + "\\dravelko.exe"; }

    // Installs with the diagnostic log; returns what it holds.
    std::string InstallWithLog() {
        const std::string logFile = scratch / "setup.log";
        {
            setup::TDiagnosticLog log(logFile);
            engine::TInstallEngine installation(profile, extractor, ui, selfPath);
            installation.SetDiagnosticLog(log);
            installation.Run();
            EXPECT_EQ(installation.Outcome(), engine::TInstallOutcome::Installed);
        }
        return platform::Cp1251ToUtf8(Read(logFile));
    }

    std::optional<std::string> Text(const char* name) const {
        return platform::ReadRegistryString(RegistryRoot::LocalMachine, Key(), name);
    }
    std::optional<std::uint32_t> Number(const char* name) const {
        return platform::ReadRegistryDword(RegistryRoot::LocalMachine, Key(), name);
    }

    const std::string success = Cp1251(u8"Установка задачника Mirvale успешно завершена.");
};

TEST_F(RegistrationRunTest, AnInstallationWithTheUninstallerIsListed) {
    WriteFile(Uninstaller(), "the uninstaller");
    // 3000 + 1 bytes: 3 KB, rounded up.
    WriteVolume(1, {{"a.txt", std::string(3000, 'a')}, {"LIB\\b.txt", "b"}});
    const std::string diagnostics = InstallWithLog();

    EXPECT_EQ(ui.reports, std::vector<std::string>{success});
    EXPECT_EQ(Text("DisplayName"), "Mirvale");
    EXPECT_EQ(Text("Publisher"), Cp1251(u8"Разработчики задачника Mirvale"));
    EXPECT_EQ(Text("DisplayVersion"), "2.2");
    EXPECT_EQ(Text("InstallLocation"), target);
    EXPECT_EQ(Text("DisplayIcon"), Uninstaller() + ",0");
    EXPECT_EQ(Text("UninstallString"), "\"" + Uninstaller() + "\" \"" + LogPath() + "\"");
    EXPECT_EQ(Text("QuietUninstallString"), "\"" + Uninstaller() + "\" \"" + LogPath() + "\" /S");
    EXPECT_EQ(Number("EstimatedSize"), 3u);
    EXPECT_EQ(Number("NoModify"), 1u);
    EXPECT_EQ(Number("NoRepair"), 1u);
    EXPECT_NE(diagnostics.find("Listed among the installed programs: HKEY_LOCAL_MACHINE\\" + Key()),
              std::string::npos)
        << diagnostics;
}

TEST_F(RegistrationRunTest, WithoutTheUninstallerNothingIsListed) {
    WriteVolume(1, {{"a.txt", "a"}});
    const std::string diagnostics = InstallWithLog();
    EXPECT_EQ(ui.reports, std::vector<std::string>{success});
    EXPECT_FALSE(platform::RegistryKeyExists(RegistryRoot::LocalMachine, Key()));
    EXPECT_NE(diagnostics.find("Not listed among the installed programs: the uninstaller " +
                               platform::Cp1251ToUtf8(Uninstaller()) + " is missing"),
              std::string::npos)
        << diagnostics;
}

// A key the setup cannot open for writing: a registry link to a key that does
// not exist (Wine's registry heeds no access rights, which would be the usual
// cause on Windows).
class UnwritableKey {
public:
    explicit UnwritableKey(const std::string& key) : key_(platform::Cp1251ToUtf16(key)) {
        HKEY link = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, Key().c_str(), 0, nullptr,
                                  REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                                  KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr),
                  ERROR_SUCCESS);
        const wchar_t target[] = L"\\Registry\\Machine\\Software\\mirvale-test-nowhere\\key";
        EXPECT_EQ(RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK,
                                 reinterpret_cast<const BYTE*>(target),
                                 sizeof target - sizeof(wchar_t)),
                  ERROR_SUCCESS);
        RegCloseKey(link);
    }
    ~UnwritableKey() {
        HKEY link = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Key().c_str(), REG_OPTION_OPEN_LINK, DELETE, &link) ==
            ERROR_SUCCESS) {
            using DeleteKey = LONG(WINAPI*)(HANDLE);
            const auto deleteKey = reinterpret_cast<DeleteKey>(reinterpret_cast<void*>(
                GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
            deleteKey(link);
            RegCloseKey(link);
        }
    }
    UnwritableKey(const UnwritableKey&) = delete;
    UnwritableKey& operator=(const UnwritableKey&) = delete;

private:
    std::wstring Key() const { return std::wstring(key_.begin(), key_.end()); }
    std::u16string key_;
};

TEST_F(RegistrationRunTest, AKeyThatCannotBeWrittenIsALineInTheDiagnosticLogAndNothingMore) {
    WriteFile(Uninstaller(), "the uninstaller");
    WriteVolume(1, {{"a.txt", "a"}});
    const UnwritableKey unwritable(Key());
    const std::string diagnostics = InstallWithLog();

    EXPECT_EQ(ui.reports, std::vector<std::string>{success});
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(Read(target + "\\a.txt"), "a");
    EXPECT_EQ(Read(LogPath()), setup::UninstallHeader(profile) + "\r\n" + target + "\\a.txt\r\n");
    EXPECT_NE(diagnostics.find("Not listed among the installed programs: the value DisplayName of "
                               "HKEY_LOCAL_MACHINE\\" +
                               Key() + " could not be written"),
              std::string::npos)
        << diagnostics;
}

} // namespace
} // namespace testing_support
