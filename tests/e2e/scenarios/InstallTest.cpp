// Installations through the real windows: the progress window below the main
// window, a file held open by another program answered with "Повтор", the
// final report, and a damaged archive that ends the setup after undoing it.
#include "e2e/driver/Input.h"
#include "e2e/driver/Text.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"
#include "engine/InstallEngine.h"
#include "platform/CodePage.h"
#include "support/TestZip.h"

#include <filesystem>

namespace e2e {
namespace {

std::string Cp1251(std::string_view utf8) {
    return platform::Utf8ToCp1251(utf8);
}

class InstallTest : public SetupTest {
protected:
    void SetUp() override {
        MakeBaseProduct(target_.Path());
        MakeDirectories(target_ / "Mirvale");
        WriteBytes(target_ / "Mirvale\\readme.txt", "old readme");
    }

    // The product's archive, encrypted with the setup's password; 40 files of
    // 256 KB make the run long enough to be seen.
    static std::string ProductArchive(bool damaged = false) {
        std::vector<testing_support::TestZipMember> members = {
            {"Mirvale\\readme.txt", "Mirvale 2.2\r\n"},
            {"Mirvale\\Mirvale.chm", "help"},
        };
        for (int i = 0; i < 40; ++i) {
            members.push_back({"LIB\\part" + std::to_string(i) + ".dat",
                               std::string(256 * 1024, static_cast<char>('a' + i % 26))});
        }
        members[30].corruptCrc = damaged;
        return testing_support::TestZip(members, engine::kArchivePassword);
    }

    HWND StartAndInstall(const std::string& archive) {
        DistributionContent content = StandardContent();
        content.archiveBytes = archive;
        Start(content);
        HWND main = WaitForMainWindow();
        if (main != nullptr) {
            SetText(ControlOf(main, "Edit1").handle, target_.Path());
            Click(ControlOf(main, "Button4").handle);
        }
        return main;
    }

    TempFolder target_;
    StartMenuGroupCleanup startMenu_;
};

TEST_F(InstallTest, AnInstallationRetriesALockedFileAndReportsSuccess) {
    // The old readme is held open without delete sharing, as a viewer would.
    HANDLE held = CreateFileW(Wide(target_ / "Mirvale\\readme.txt").c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HWND main = StartAndInstall(ProductArchive());
    ASSERT_NE(main, nullptr);

    const std::optional<Dialog> retry = WaitForDialog("Предупреждение", kStartTimeout);
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text, "Ошибка при обновлении файла \"" + target_.Path() +
                               "\\Mirvale\\readme.txt\". Возможно, прежняя версия файла "
                               "используется в одном из работающих приложений. Закройте все "
                               "приложения, кроме программы установки Mirvale, и повторите "
                               "попытку обновления, нажав кнопку \"Повтор\".\r\nПри повторном "
                               "возникновении ошибки нажмите кнопку \"Далее\".");
    EXPECT_EQ(retry->buttons, (std::vector<std::string>{"Повтор", "Далее"}));
    HWND progress = WaitForNamedWindow("InstF3");
    ASSERT_NE(progress, nullptr);
    const Bounds mainBounds = ScreenBounds(main);
    const Bounds progressBounds = ScreenBounds(progress);
    EXPECT_EQ(progressBounds.left, mainBounds.left);
    EXPECT_EQ(progressBounds.top, mainBounds.top + mainBounds.height);
    EXPECT_EQ(progressBounds.width, mainBounds.width);
    EXPECT_EQ(ControlOf(progress, "Label1").text, "Установка Mirvale: копирование файлов...");
    SaveScreenshot(progress, "progress-window");
    SaveScreenshot(retry->window, "retry-question");

    // "Повтор" while the file is still held asks again; after it is released
    // the file is replaced.
    ASSERT_TRUE(Answer(*retry, "Повтор"));
    const std::optional<Dialog> again = WaitForDialog("Предупреждение");
    ASSERT_TRUE(again);
    CloseHandle(held);
    ASSERT_TRUE(Answer(*again, "Повтор"));

    const std::optional<Dialog> report = WaitForDialog("Информация", kStartTimeout);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->text, "Установка задачника Mirvale успешно завершена.\r\nЯрлыки задачника "
                            "Mirvale помещены в группу \"Mirvale\" раздела \"Программы\" меню "
                            "\"Пуск\".");
    EXPECT_FALSE(IsWindowVisible(progress));
    SaveScreenshot(report->window, "final-report");
    ASSERT_TRUE(Answer(*report, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 0u);

    EXPECT_EQ(ReadBytes(target_ / "Mirvale\\readme.txt"), "Mirvale 2.2\r\n");
    EXPECT_EQ(ReadBytes(target_ / "LIB\\part39.dat"), std::string(256 * 1024, 'n'));
    EXPECT_FALSE(Exists(target_ / "TEMP"));
    const std::string log = ReadBytes(target_ / "UNINST\\mirvale2_0.log");
    EXPECT_EQ(log.rfind(Cp1251("Удаление Mirvale|"), 0), 0u) << log;
    EXPECT_NE(log.find(Cp1251(target_ / "LIB\\part39.dat") + "\r\n"), std::string::npos);
    EXPECT_NE(log.find("\\Mirvale\\Mirvale Info.lnk\r\n"), std::string::npos);
}

TEST_F(InstallTest, ADamagedArchiveEndsTheSetupWithNothingLeftBehind) {
    HWND main = StartAndInstall(ProductArchive(true));
    ASSERT_NE(main, nullptr);
    const std::optional<Dialog> error = WaitForDialog(texts::kError, kStartTimeout);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text, "Ошибка при чтении данных. Вероятно, испорчен файл setup.dat.\r\n"
                           "Продолжение установки невозможно.");
    SaveScreenshot(error->window, "damaged-archive");
    ASSERT_TRUE(Answer(*error, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 3u); // aborted

    EXPECT_EQ(ReadBytes(target_ / "Mirvale\\readme.txt"), "old readme");
    EXPECT_FALSE(Exists(target_ / "LIB\\part0.dat"));
    EXPECT_FALSE(Exists(target_ / "TEMP"));
    EXPECT_FALSE(Exists(target_ / "UNINST\\mirvale2_0.log"));
}

} // namespace
} // namespace e2e
