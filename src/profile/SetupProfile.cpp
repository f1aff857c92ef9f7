#include "profile/SetupProfile.h"

#include "platform/Files.h"
#include "platform/SystemPaths.h"
#include "profile/PathText.h"
#include "profile/ProductFiles.h"
#include "profile/ProgramFilesDir.h"
#include "profile/RussianText.h"
#include "profile/SetupSettings.h"

namespace setup {

namespace {

template <std::size_t Capacity>
void FillList(std::array<std::string, Capacity>& list, std::int32_t& count,
              std::initializer_list<std::string_view> entries) {
    count = 0;
    for (const std::string_view entry : entries) {
        if (static_cast<std::size_t>(count) == Capacity) {
            break;
        }
        list[static_cast<std::size_t>(count++)] = std::string(entry);
    }
}

// Groups 2 to 7. A constant made from other fields comes after them.
void FillProductConstants(TSetupProfile& p) {
    p.ProductName = "Mirvale";
    p.ProductVersion = "2.2";
    p.Publisher = Ru(u8"Разработчики задачника Mirvale");
    p.ProductNoun = Ru(u8"задачник");
    p.ProductNounGen = Ru(u8"задачника");
    p.InstallCaption = Ru(u8"Установка ") + p.ProductName;
    p.ProgramGroup = "\\Mirvale";
    p.ArchiveCount = 1;
    p.UninstallLogName = "mirvale2_0.log";
    p.PrevVersionDir.clear();
    p.PrevVersionMessage = Ru(u8"Перед установкой данной версии ") + p.ProductNounGen + " " +
                           p.ProductName +
                           Ru(u8" необходимо удалить ранее установленную версию (команда ") +
                           Ru(u8"\"Пуск | Программы | Tarnel 4 | Удаление Tarnel 4\").");
    p.BaseProductMessage =
        Ru(u8"Для успешной установки ") + p.ProductNounGen + " " + p.ProductName +
        Ru(u8" необходимо, чтобы в указанном каталоге ") +
        Ru(u8"уже был установлен базовый вариант задачника Tarnel версии не ниже 4.15.\r\n") +
        Ru(u8"В каталоге \"%InstallDir%\" базовый вариант задачника требуемой версии не найден.");
    p.RunProgram.clear();
    p.RunParams.clear();
    p.RunDir = "%InstallDir%";
    p.RunNotice.clear();
    p.SelfCopyName.clear();
    p.UninstallTitle = Ru(u8"Удаление Mirvale");
    p.UninstallPrompt = Ru(u8"Удалить задачник Mirvale и связанные с ним компоненты?");
    p.UninstallDoneText = Ru(u8"Задачник Mirvale полностью удален.");
    p.UninstallPartialText = Ru(u8"Задачник Mirvale удален, за исключением следующих файлов:");

    p.AppTitle = "Mirvale Install";
    p.WindowCaption = Ru(u8"Mirvale Install - Программа установки");
    p.ProductTitle = "Mirvale";
    p.ProductSubtitle = Ru(u8"Электронный задачник по программированию для комплекса Tarnel 4");
    p.AuthorLine = Ru(u8"© Разработчики задачника Mirvale");
    p.TargetPrompt = Ru(u8"Задачник будет установлен в следующем каталоге:");
    p.DefaultDirName = std::string(kDefaultDirName);

    FillList(p.BaseProductFiles, p.BaseProductFileCount,
             {"results.dat", "QX4Setup.exe", "QX4Demo.exe", "QX4Load.exe", "QX4Res.exe",
              "readme_en.txt", "license_en.txt", "lib\\QX4_.txt", "lib\\QX4__.txt"});
    FillList(p.KeepFiles, p.KeepFileCount, {});
    FillList(p.CreatedDirs, p.CreatedDirCount, {"%InstallDir%\\LIB"});

    const std::string group = p.ProgramsDir + p.ProgramGroup;
    const std::string logArgument = "\"%InstallDir%\\UNINST\\" + p.UninstallLogName + "\"";
    // Targets and names from the shared table, which the distribution
    // builder checks product trees against.
    const auto link = [&](std::size_t i, std::string arguments, std::string workDir,
                          std::string folder) {
        const TShortcutTarget& shortcut = kShortcutTargets[i];
        const std::string base = shortcut.inSystemDir ? p.SystemDir : std::string("%InstallDir%");
        p.Links[i] = {base + "\\" + std::string(shortcut.file), std::move(arguments),
                      std::move(workDir), std::move(folder), std::string(shortcut.name)};
    };
    link(0, "", "%InstallDir%", group);
    link(1, "", "%InstallDir%", group);
    link(2, logArgument, p.SystemDir, "%InstallDir%\\UNINST");
    link(3, logArgument, p.SystemDir, group);
    p.LinkCount = static_cast<std::int32_t>(std::size(kShortcutTargets));
    p.FileExtCount = 0;
    p.ExtraUninstallCount = 0;
    p.ComponentCount = 0;

    p.ChooserCaption.clear();
    p.ChooserPrompt.clear();
    p.ChooserExtraHeight = 185;
    p.AllowEmptySelection = false;
    p.PreselectInstalled = true;
}

} // namespace

std::string StartDirOf(std::string_view exePath) {
    std::string_view dir = DirectoryPart(exePath);
    if (!dir.empty() && dir.back() == '\\') {
        dir.remove_suffix(1);
    }
    return std::string(dir);
}

TSetupProfile BuildSetupProfile(std::string_view exePath) {
    TSetupProfile profile;
    profile.StartDir = StartDirOf(exePath);
    profile.ProgramFilesDir = FindProgramFilesDir();
    ReadSetupSettings(profile, SettingsFileOf(exePath));
    profile.SystemDir = platform::SystemDirectory();
    profile.ProgramsDir = platform::SpecialFolderPath(platform::SpecialFolder::Programs);
    profile.DesktopDir = platform::SpecialFolderPath(platform::SpecialFolder::DesktopDirectory);
    FillProductConstants(profile);
    profile.ArchiveName = ChangeExtension(FileNamePart(exePath), ".dat");
    return profile;
}

TSetupProfile BuildSetupProfile() {
    return BuildSetupProfile(platform::ExecutablePath());
}

std::string ArchiveVolumeName(const TSetupProfile& profile, int n) {
    return n == 1 ? profile.ArchiveName : profile.ArchiveName + std::to_string(n);
}

std::string ArchiveVolumePath(const TSetupProfile& profile, int n) {
    return profile.StartDir + "\\" + ArchiveVolumeName(profile, n);
}

std::optional<int> FirstMissingArchiveVolume(const TSetupProfile& profile) {
    for (int n = 1; n <= profile.ArchiveCount; ++n) {
        if (!platform::FileExists(ArchiveVolumePath(profile, n))) {
            return n;
        }
    }
    return std::nullopt;
}

std::string DefaultTargetText(const TSetupProfile& profile) {
    return profile.IniInstallDir.empty() ? profile.ProgramFilesDir + profile.DefaultDirName
                                         : profile.IniInstallDir;
}

} // namespace setup
