// The uninstaller's report and its error for a refused log.
#include "uninstall/UninstallTexts.h"

#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Cp1251;
using uninstall::TLogProblem;

TEST(UninstallTexts, TheReportIsTheDoneTextOrTheHeadingAndWhatRemains) {
    const setup::TUninstallTexts texts{"Title", "Question", Cp1251(u8"Всё удалено."),
                                       Cp1251(u8"Остались файлы:")};
    EXPECT_EQ(uninstall::UninstallReport(texts, {}), Cp1251(u8"Всё удалено."));
    EXPECT_EQ(uninstall::UninstallReport(texts, {"C:\\Q\\a.txt", "C:\\Q\\b c.txt"}),
              Cp1251(u8"Остались файлы:\r\nC:\\Q\\a.txt\r\nC:\\Q\\b c.txt"));
}

TEST(UninstallTexts, ARefusedLogIsNamedWithTheReason) {
    const std::string log = "C:\\QX4\\UNINST\\m.log";
    const std::string cannot = Cp1251(u8"\r\nУдаление невозможно.");
    EXPECT_EQ(uninstall::BadLogMessage(TLogProblem::Missing, log),
              Cp1251(u8"Не найден журнал установки \"C:\\QX4\\UNINST\\m.log\".") + cannot);
    EXPECT_EQ(uninstall::BadLogMessage(TLogProblem::Unreadable, log, "Access denied"),
              Cp1251(u8"Не удалось прочитать журнал установки \"C:\\QX4\\UNINST\\m.log\" ") +
                  "(Access denied)." + cannot);
    EXPECT_EQ(uninstall::BadLogMessage(TLogProblem::BadHeader, log),
              Cp1251(u8"Файл \"C:\\QX4\\UNINST\\m.log\" не является журналом установки: в его "
                     u8"первой строке нет четырех текстов программы удаления.") +
                  cannot);
    EXPECT_EQ(uninstall::RemovalInUseMessage("C:\\QX4\\a.dll"),
              Cp1251(u8"Ошибка при удалении файла \"C:\\QX4\\a.dll\". Возможно, файл "
                     u8"используется в одном из работающих приложений. Закройте все "
                     u8"приложения, кроме программы удаления, и повторите попытку удаления, "
                     u8"нажав кнопку \"Повтор\".\r\nПри повторном возникновении ошибки нажмите "
                     u8"кнопку \"Далее\"."));
}

} // namespace
