#include "profile/FileInUseText.h"

#include "profile/RussianText.h"

namespace setup {

std::string FileInUseMessage(TFileChange change, std::string_view path, std::string_view program) {
    const bool update = change == TFileChange::Update;
    return Ru(update ? u8"Ошибка при обновлении файла \"" : u8"Ошибка при удалении файла \"") +
           std::string(path) +
           Ru(update ? u8"\". Возможно, прежняя версия файла используется "
                     : u8"\". Возможно, файл используется ") +
           Ru(u8"в одном из работающих приложений. Закройте все приложения, кроме ") +
           std::string(program) +
           Ru(update ? u8", и повторите попытку обновления, "
                     : u8", и повторите попытку удаления, ") +
           Ru(u8"нажав кнопку \"Повтор\".\r\nПри повторном возникновении ошибки нажмите кнопку "
              u8"\"Далее\".");
}

} // namespace setup
