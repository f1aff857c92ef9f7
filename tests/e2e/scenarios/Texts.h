#pragma once
// What the setup of Mirvale shows, as the user reads it (UTF-8).
#include <string>
#include <string_view>

namespace e2e::texts {

inline const std::string kMainCaption = "Mirvale Install - Программа установки";
inline const std::string kProductTitle = "Mirvale";
inline const std::string kTargetPrompt = "Задачник будет установлен в следующем каталоге:";
// The archive of every distribution is dated 05.03.2017.
inline const std::string kVersionLine = "Версия 2.2 от 05.03.2017";
// ProgramFilesDir of a 32-bit program under Wine, and the product's folder.
inline const std::string kDefaultTarget = "C:\\Program Files (x86)\\QX4";

inline const std::string kBrowseButton = "Обзор...";
inline const std::string kReadmeButton = "Описание задачника";
inline const std::string kLicenseButton = "Лицензионное соглашение";
inline const std::string kInstallButton = "Установка";
inline const std::string kExitButton = "Выход";

inline const std::string kReadmeViewerCaption = "Описание задачника [файл readme.txt]";
inline const std::string kLicenseViewerCaption = "Лицензионное соглашение [файл license.txt]";

// Message captions and buttons.
inline const std::string kError = "Ошибка";
inline const std::string kInformation = "Информация";
inline const std::string kConfirmation = "Подтверждение";
inline const std::string kOk = "OK";
inline const std::string kYes = "Да";
inline const std::string kNo = "Нет";

inline const std::string kExitQuestion =
    "Вы хотите выйти из программы,\r\nне выполнив установку задачника?";

inline std::string MissingArchiveMessage(std::string_view archiveName) {
    return "Не найден файл " + std::string(archiveName) +
           ".\r\nВыполнить установку задачника Mirvale невозможно.";
}

inline std::string BaseProductMessage(std::string_view installDir) {
    return "Для успешной установки задачника Mirvale необходимо, чтобы в указанном каталоге "
           "уже был установлен базовый вариант задачника Tarnel версии не ниже 4.15.\r\n"
           "В каталоге \"" +
           std::string(installDir) + "\" базовый вариант задачника требуемой версии не найден.";
}

inline std::string NotWritableMessage(std::string_view installDir) {
    return "Каталог \"" + std::string(installDir) +
           "\" закрыт на запись.\r\nВыберите другой каталог для установки задачника.";
}

// The files that show that the base product is installed in a directory.
inline constexpr const char* kBaseProductFiles[] = {
    "results.dat",   "QX4Setup.exe",   "QX4Demo.exe",   "QX4Load.exe",    "QX4Res.exe",
    "readme_en.txt", "license_en.txt", "lib\\QX4_.txt", "lib\\QX4__.txt",
};

} // namespace e2e::texts
