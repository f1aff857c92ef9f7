#include "profile/SetupMessages.h"

#include "platform/Files.h"
#include "profile/Macros.h"
#include "profile/PathText.h"
#include "profile/RussianText.h"

#include <string>

namespace setup {

namespace {

std::string ChooseAnotherDir(const TSetupProfile& profile) {
    return Ru(u8"Выберите другой каталог для установки ") + profile.ProductNounGen + ".";
}

unsigned DaysInMonth(unsigned month, unsigned year) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

std::string UnusableProgramPathMessage(std::string_view namedPath) {
    const std::string_view name = FileNamePart(namedPath);
    const std::string lacking =
        Ru(u8"есть буквы, которых нет в кириллической кодировке Windows (1251); здесь на их "
           u8"месте стоят знаки \"?\".");
    if (name.find('?') != std::string_view::npos) {
        return Ru(u8"Программа установки не может работать под именем \"") + std::string(name) +
               Ru(u8"\": в нём ") + lacking + "\r\n" +
               Ru(u8"Дайте ей имя из латинских или русских букв, такое же, как у архива "
                  u8"(setup.exe для setup.dat).");
    }
    std::string_view folder = DirectoryPart(namedPath);
    if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':') {
        folder.remove_suffix(1);
    }
    return Ru(u8"Программа установки не может прочитать свои файлы из папки \"") +
           std::string(folder) + Ru(u8"\": в её имени ") + lacking + "\r\n" +
           Ru(u8"Скопируйте дистрибутив в папку, имя которой состоит из латинских или русских "
              u8"букв, и запустите установку оттуда.");
}

std::string MissingArchiveMessage(const TSetupProfile& profile, int n) {
    return Ru(u8"Не найден файл ") + ArchiveVolumeName(profile, n) + ".\r\n" +
           Ru(u8"Выполнить установку ") + profile.ProductNounGen + " " + profile.ProductName +
           Ru(u8" невозможно.");
}

std::string BaseProductMissingMessage(const TSetupProfile& profile) {
    return ExpandInstallDirMacro(profile, profile.BaseProductMessage);
}

std::string EmptyTargetMessage(const TSetupProfile& profile) {
    return Ru(u8"Укажите каталог для установки ") + profile.ProductNounGen + ".";
}

std::string CannotCreateDirMessage(const TSetupProfile& profile) {
    return Ru(u8"Невозможно создать каталог \"") + profile.InstallDir + "\".\r\n" +
           ChooseAnotherDir(profile);
}

std::string NotWritableMessage(const TSetupProfile& profile) {
    return Ru(u8"Каталог \"") + profile.InstallDir + Ru(u8"\" закрыт на запись.\r\n") +
           ChooseAnotherDir(profile);
}

std::string AnotherSetupRunningMessage(const TSetupProfile& profile) {
    return Ru(u8"Другая программа установки уже работает с каталогом \"") + profile.InstallDir +
           "\".\r\n" + Ru(u8"Дождитесь окончания её работы и запустите установку ") +
           profile.ProductNounGen + Ru(u8" снова.");
}

std::string ExitConfirmationText(const TSetupProfile& profile) {
    return Ru(u8"Вы хотите выйти из программы,\r\nне выполнив установку ") +
           profile.ProductNounGen + "?";
}

std::string ReadingDataStatus(const TSetupProfile& profile) {
    return profile.InstallCaption + Ru(u8": чтение данных...");
}

std::string VersionLineText(const TSetupProfile& profile,
                            std::optional<std::uint32_t> archiveDosDateTime) {
    if (!archiveDosDateTime) {
        return {};
    }
    // The date is the upper half: day in bits 0-4, month in 5-8, years since
    // 1980 in 9-15.
    const std::uint32_t date = *archiveDosDateTime >> 16;
    const unsigned day = date & 0x1F;
    const unsigned month = (date >> 5) & 0x0F;
    const unsigned year = (date >> 9) + 1980;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) {
        return {};
    }
    // Digits by hand: the printf family would link a formatter of every kind
    // into the programs.
    const auto digits = [](unsigned value, int count) {
        std::string text(static_cast<std::size_t>(count), '0');
        for (int i = count - 1; i >= 0; --i, value /= 10) {
            text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        }
        return text;
    };
    const std::string text = digits(day, 2) + "." + digits(month, 2) + "." + digits(year, 4);
    return Ru(u8"Версия ") + profile.ProductVersion + Ru(u8" от ") + text;
}

std::string VersionLineText(const TSetupProfile& profile) {
    return VersionLineText(profile, platform::FileDosDateTime(ArchiveVolumePath(profile, 1)));
}

} // namespace setup
