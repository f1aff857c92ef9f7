// The question for a file in use, in the setup's words and adapted to removal
// for the uninstaller.
#include "profile/FileInUseText.h"

#include "profile/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Cp1251;

TEST(FileInUseText, UpdateAndRemoval) {
    EXPECT_EQ(setup::FileInUseMessage(setup::TFileChange::Update, "C:\\QX4\\a.dll",
                                      Cp1251(u8"программы установки Mirvale")),
              Cp1251(u8"Ошибка при обновлении файла \"C:\\QX4\\a.dll\". Возможно, прежняя версия "
                     u8"файла используется в одном из работающих приложений. Закройте все "
                     u8"приложения, кроме программы установки Mirvale, и повторите попытку "
                     u8"обновления, нажав кнопку \"Повтор\".\r\nПри повторном возникновении "
                     u8"ошибки нажмите кнопку \"Далее\"."));
    EXPECT_EQ(setup::FileInUseMessage(setup::TFileChange::Removal, "C:\\QX4\\a.dll",
                                      Cp1251(u8"программы удаления")),
              Cp1251(u8"Ошибка при удалении файла \"C:\\QX4\\a.dll\". Возможно, файл "
                     u8"используется в одном из работающих приложений. Закройте все "
                     u8"приложения, кроме программы удаления, и повторите попытку удаления, "
                     u8"нажав кнопку \"Повтор\".\r\nПри повторном возникновении ошибки нажмите "
                     u8"кнопку \"Далее\"."));
}

} // namespace
