#include "engine/EngineTexts.h"

#include "profile/FileInUseText.h"
#include "profile/RussianText.h"

namespace engine {

using setup::Ru;

std::string CopyingFilesStatus(const setup::TSetupProfile& profile) {
    return profile.InstallCaption + Ru(u8": копирование файлов...");
}

std::string CreatingShortcutsStatus(const setup::TSetupProfile& profile) {
    return profile.InstallCaption + Ru(u8": создание ярлыков...");
}

std::string FileInUseMessage(const setup::TSetupProfile& profile, std::string_view dest) {
    return setup::FileInUseMessage(setup::TFileChange::Update, dest,
                                   Ru(u8"программы установки ") + profile.ProductName);
}

std::string DamagedArchiveMessage(std::string_view volumeName) {
    return CannotContinueMessage(Ru(u8"Ошибка при чтении данных. Вероятно, испорчен файл ") +
                                 std::string(volumeName) + ".");
}

std::string NotEnoughSpaceMessage(std::string_view folder, std::uint64_t needed,
                                  std::uint64_t available) {
    // What is needed rounded up, what is free rounded down: the figures
    // differ whenever the room is short.
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    return CannotContinueMessage(
        Ru(u8"Недостаточно места на диске для установки в папку \"") + std::string(folder) +
        Ru(u8"\": нужно ") + std::to_string((needed + kMegabyte - 1) / kMegabyte) +
        Ru(u8" МБ, свободно ") + std::to_string(available / kMegabyte) + Ru(u8" МБ."));
}

std::string CannotContinueMessage(std::string_view reason) {
    return std::string(reason) + Ru(u8"\r\nПродолжение установки невозможно.");
}

namespace {

std::string WithCause(std::string sentence, std::string_view systemReason) {
    if (!systemReason.empty()) {
        sentence.append(" (").append(systemReason).append(")");
    }
    return sentence + ".";
}

} // namespace

std::string CannotCreateFolderReason(std::string_view folder, std::string_view systemReason) {
    return WithCause(Ru(u8"Не удалось создать папку \"") + std::string(folder) + "\"",
                     systemReason);
}

std::string CannotWriteFileReason(std::string_view file, std::string_view systemReason) {
    return WithCause(Ru(u8"Не удалось записать файл \"") + std::string(file) + "\"", systemReason);
}

std::string FolderIsLinkReason(std::string_view folder) {
    return Ru(u8"Папка \"") + std::string(folder) +
           Ru(u8"\" является ссылкой на другое место: записывать в нее программа установки не "
              u8"будет.");
}

std::string NotPutBackSentence(std::string_view file, std::string_view backup) {
    return Ru(u8"\r\nНе удалось вернуть на место прежнюю версию файла \"") + std::string(file) +
           Ru(u8"\": она сохранена в скрытом файле \"") + std::string(backup) + "\".";
}

std::string GroupDisplayName(const setup::TSetupProfile& profile) {
    const std::string_view group = profile.ProgramGroup;
    return group.empty() ? std::string() : std::string(group.substr(1, 100));
}

std::string GroupFailureSentence(const setup::TSetupProfile& profile) {
    return Ru(u8"Не удалось создать программную группу \"") + GroupDisplayName(profile) + "\".\r\n";
}

} // namespace engine
