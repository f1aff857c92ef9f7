#include "profile/SetupMessages.h"

#include "platform/Files.h"
#include "profile/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Cp1251;
using testing_support::SetupDir;
using testing_support::WriteBytes;

// A DOS date and time (local) for the given day, at noon.
std::uint32_t DosDate(unsigned year, unsigned month, unsigned day) {
    return ((((year - 1980) << 9) | (month << 5) | day) << 16) | (12u << 11);
}

TEST(SetupMessages, VersionLine) {
    const setup::TSetupProfile p = SetupDir().Build();
    const struct {
        std::optional<std::uint32_t> time;
        std::string expected;
    } cases[] = {
        {DosDate(2017, 3, 5), Cp1251(u8"Версия 2.2 от 05.03.2017")},
        {DosDate(1980, 1, 1), Cp1251(u8"Версия 2.2 от 01.01.1980")},
        {DosDate(2024, 12, 31), Cp1251(u8"Версия 2.2 от 31.12.2024")},
        {DosDate(2024, 2, 29), Cp1251(u8"Версия 2.2 от 29.02.2024")},
        {DosDate(2023, 2, 29), ""},
        {DosDate(2017, 0, 5), ""},
        {DosDate(2017, 13, 5), ""},
        {DosDate(2017, 4, 0), ""},
        {DosDate(2017, 4, 31), ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::VersionLineText(p, c.time), c.expected) << c.time.value_or(0);
    }
}

TEST(SetupMessages, VersionLineFromTheArchive) {
    const SetupDir dir;
    const setup::TSetupProfile p = dir.Build();
    EXPECT_EQ(setup::VersionLineText(p), "");
    WriteBytes(dir / "setup.dat", "PK");
    ASSERT_TRUE(platform::SetFileDosDateTime(dir / "setup.dat", DosDate(2017, 3, 5)));
    EXPECT_EQ(setup::VersionLineText(p), Cp1251(u8"Версия 2.2 от 05.03.2017"));
}

TEST(SetupMessages, Texts) {
    setup::TSetupProfile p = SetupDir().Build();
    p.ArchiveCount = 2;
    p.InstallDir = "C:\\QX4";
    EXPECT_EQ(setup::MissingArchiveMessage(p, 1),
              Cp1251(u8"Не найден файл setup.dat.\r\nВыполнить установку задачника Mirvale "
                     u8"невозможно."));
    EXPECT_EQ(setup::MissingArchiveMessage(p, 2),
              Cp1251(u8"Не найден файл setup.dat2.\r\nВыполнить установку задачника Mirvale "
                     u8"невозможно."));
    EXPECT_EQ(setup::ExitConfirmationText(p),
              Cp1251(u8"Вы хотите выйти из программы,\r\nне выполнив установку задачника?"));
    EXPECT_EQ(setup::ReadingDataStatus(p), Cp1251(u8"Установка Mirvale: чтение данных..."));
}

} // namespace

namespace {

// Which name the user must change, and how: the "?" stand for letters the
// code page lacks.
TEST(SetupMessages, UnusableProgramPathSaysWhichNameToChange) {
    const struct {
        const char* path;
        std::u8string_view said, notSaid;
    } cases[] = {
        {"C:\\Users\\M?ller\\Downloads\\setup.exe",
         u8"свои файлы из папки \"C:\\Users\\M?ller\\Downloads\": в её имени есть буквы, "
         u8"которых нет в кириллической кодировке Windows (1251)",
         u8"под именем"},
        {"\\\\server\\?????\\setup.exe", u8"из папки \"\\\\server\\?????\":", u8"под именем"},
        {"C:\\Users\\M?ller\\setup-?.exe",
         u8"под именем \"setup-?.exe\": в нём есть буквы, которых нет в кириллической "
         u8"кодировке Windows (1251)",
         u8"из папки"},
    };
    for (const auto& c : cases) {
        const std::string message = setup::UnusableProgramPathMessage(c.path);
        EXPECT_NE(message.find(Cp1251(c.said)), std::string::npos) << c.path << "\n" << message;
        EXPECT_EQ(message.find(Cp1251(c.notSaid)), std::string::npos) << c.path;
    }
    EXPECT_NE(setup::UnusableProgramPathMessage("C:\\?\\setup.exe")
                  .find(Cp1251(u8"Скопируйте дистрибутив в папку")),
              std::string::npos);
    EXPECT_NE(setup::UnusableProgramPathMessage("C:\\dist\\?.exe")
                  .find(Cp1251(u8"такое же, как у архива (setup.exe для setup.dat)")),
              std::string::npos);
}

} // namespace
