#include "platform/PrivateProfile.h"

#include "platform/Files.h"
#include "platform/ProfileCases.h"
#include "platform/ScratchDir.h"
#include "platform/win32/ShortNamesUnavailable.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

using platform::ReadProfileString;
using testing_support::Cp1251;
using testing_support::NativePath;
using testing_support::ScratchDir;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary);
    out << bytes;
}

// Every byte of the Cyrillic half of CP1251 that a Western code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) or maps elsewhere.
std::string HighBytes() {
    std::string bytes;
    for (int c = 0x80; c <= 0xFF; ++c) {
        if (c != 0x98) { // the one unassigned position of CP1251
            bytes += static_cast<char>(c);
        }
    }
    return bytes;
}

TEST(PrivateProfile, ReadsValuesAsTheSystemReaderDoes) {
    const ScratchDir dir;
    const std::string file = dir / "setup.ini";
    const std::string longValue(3000, 'v');
    WriteFile(file, "[Main]\r\n"
                    "InstallDir =  " +
                        Cp1251(u8"C:\\Задачник") +
                        "  \r\n"
                        "AutoRun=1\n"
                        "Long=" +
                        longValue +
                        "\r\n"
                        "Bytes=" +
                        HighBytes() +
                        "\r\n"
                        "[ExcludeDir]\r\n"
                        "1=TEACHER\r\n");

    const struct {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"Main", "InstallDir", Cp1251(u8"C:\\Задачник")},
        {"MAIN", "installdir", Cp1251(u8"C:\\Задачник")},
        {"main", "AUTORUN", "1"},
        {"Main", "Long", longValue.substr(0, 2047)},
        {"Main", "Bytes", HighBytes()},
        {"ExcludeDir", "1", "TEACHER"},
        {"ExcludeDir", "2", ""},
        {"Links", "StartMenu", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadProfileString(file, c.section, c.key), c.expected)
            << c.section << "/" << c.key;
    }
}

TEST(PrivateProfile, MissingFileGivesEmptyValues) {
    const ScratchDir dir;
    EXPECT_EQ(ReadProfileString(dir / "none.ini", "Main", "AutoRun"), "");
}

TEST(PrivateProfile, FileInACyrillicDirectory) {
    const ScratchDir dir;
    const std::string sub = dir / Cp1251(u8"Дистрибутив");
    ASSERT_TRUE(platform::MakeDir(sub));
    WriteFile(sub + "\\" + Cp1251(u8"установка.ini"), "[Main]\r\nAutoRun=0x1\r\n");
    EXPECT_EQ(ReadProfileString(sub + "\\" + Cp1251(u8"установка.ini"), "Main", "AutoRun"), "0x1");
    // Where the volume keeps no short names, the path cannot be handed to the
    // system's narrow reader under a non-Cyrillic code page in any form.
    const testing_support::ShortNamesUnavailable noShortNames;
    EXPECT_EQ(ReadProfileString(sub + "\\" + Cp1251(u8"установка.ini"), "Main", "AutoRun"), "0x1");
}

// The program's reader against the system's, file by file: both must give the
// same value, but where the table says why the program's answer is better.
TEST(PrivateProfile, AgreesWithTheSystemReader) {
    const ScratchDir dir;
    const std::string file = dir / "case.ini";
    for (const auto& c : testing_support::ProfileCases()) {
        WriteFile(file, c.file);
        EXPECT_EQ(ReadProfileString(file, c.section, c.key), c.expected) << c.what;
        // An ASCII path: the system's narrow reader finds it in any code page.
        char value[2048] = {};
        const DWORD length =
            GetPrivateProfileStringA(c.section, c.key, "", value, sizeof value, file.c_str());
        const std::string system(value, length);
        if (*c.differs == '\0') {
            EXPECT_EQ(system, c.expected) << c.what;
        } else {
            EXPECT_NE(system, c.expected) << c.what << ": " << c.differs;
        }
    }
}

} // namespace
