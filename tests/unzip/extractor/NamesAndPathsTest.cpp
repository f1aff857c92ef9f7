// Stored names: conversion, splitting, safety, and the directory a member
// goes to.
#include "platform/CodePage.h"
#include "unzip/directory/StoredName.h"
#include "unzip/entry/TargetPath.h"

#include <gtest/gtest.h>

namespace {

std::string Cp1251(std::u8string_view utf8) {
    return platform::Utf8ToCp1251(std::string(utf8.begin(), utf8.end()));
}

TEST(StoredName, OemNamesAreConvertedToAnsiAndSlashesBecomeBackslashes) {
    // "тест/файл.txt" in CP866.
    const std::string oem = "\xE2\xA5\xE1\xE2/\xE4\xA0\xA9\xAB.txt";
    EXPECT_EQ(stored_name::Convert(oem, 0), Cp1251(u8"тест\\файл.txt"));
}

TEST(StoredName, Utf8FlaggedNamesAreDecodedAsUtf8) {
    const std::u8string utf8 = u8"каталог/тест.txt";
    const std::string raw(utf8.begin(), utf8.end());
    EXPECT_EQ(stored_name::Convert(raw, 0x0800), Cp1251(u8"каталог\\тест.txt"));
    // Without the flag the same bytes are taken as CP866 and keep their length.
    EXPECT_EQ(stored_name::Convert(raw, 0).size(), raw.size());
}

TEST(StoredName, SplitsAtTheLastBackslashOrColon) {
    struct Case {
        const char* name;
        const char* directory;
        const char* filename;
    };
    const Case cases[] = {
        {"a.txt", "", "a.txt"},
        {"dir\\sub\\a.txt", "dir\\sub\\", "a.txt"},
        {"dir\\", "dir\\", ""},
        {"C:a.txt", "C:", "a.txt"},
        {"C:\\x\\a.txt", "C:\\x\\", "a.txt"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const auto parts = stored_name::Split(c.name);
        EXPECT_EQ(parts.directory, c.directory) << c.name;
        EXPECT_EQ(parts.filename, c.filename) << c.name;
    }
}

TEST(NameSafety, RefusesNamesThatLeaveTheDestinationOrNameDevices) {
    struct Case {
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        {"a.txt", true},
        {"dir\\sub\\a.txt", true},
        {".\\a.txt", true},
        {"a..b.txt", true},
        {"..a\\b..\\c", true},
        {"\\abs\\a.txt", true},
        {"C:\\abs\\a.txt", true},
        {"d:rel.txt", true},
        {Cp1251(u8"Папка\\файл.txt"), true},
        {"console.txt", true},
        {"COM10", true},
        {"LPT0.txt", true},
        // CP1251 B9, B2 and B3 are "№", "І" and "і", not superscript digits.
        {"COM\xB9.txt", true},
        {"LPT\xB9", true},
        {"lpt\xB2.log", true},
        {"Com\xB3", true},
        {"..\\a.txt", false},
        {"dir\\..\\..\\a.txt", false},
        {"dir\\..", false},
        {"..", false},
        {"dir/../a.txt", false},
        {"...\\a.txt", false},
        {".. \\a.txt", false},
        {". .\\a.txt", false},
        {"CON", false},
        {"con.txt", false},
        {"dir\\Nul.tar.gz", false},
        {"aux\\a.txt", false},
        {"PRN .txt", false},
        {"COM1", false},
        {"lpt9.log", false},
        {"CONOUT$", false},
        {"a.txt:stream", false},
        {"dir\\a:b", false},
        {"1:\\a.txt", false},
        {"::a", false},
        {std::string("a\x01.txt"), false},
        {std::string("a\tb"), false},
        {std::string("a\x7F"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(target_path::IsSafeStoredName(c.name), c.safe) << c.name;
    }
}

TEST(TargetDirectory, StoredDirectoriesStayBelowTheBase) {
    struct Case {
        const char* base;
        const char* root;
        const char* directory;
        bool recreate;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Target", "", "", true, "C:\\Target\\"},
        {"C:\\Target", "", "sub\\", true, "C:\\Target\\sub\\"},
        {"C:\\Target", "data\\", "DATA\\sub\\", true, "C:\\Target\\sub\\"},
        {"C:\\Target", "data\\", "DATA\\sub\\", false, "C:\\Target\\"},
        {"C:\\Target", "data\\", "data\\", true, "C:\\Target\\"},
        {"C:\\Target", "data\\", "database\\", true, "C:\\Target\\database\\"},
        {"C:\\Target", "other\\", "data\\sub\\", true, "C:\\Target\\data\\sub\\"},
        {"C:\\Target", "", "\\abs\\", true, "C:\\Target\\abs\\"},
        {"C:\\Target", "", "D:\\abs\\", true, "C:\\Target\\abs\\"},
        {"C:\\Target", "", "D:abs\\", true, "C:\\Target\\abs\\"},
        {"C:\\Target", "", "\\\\server\\share\\", true, "C:\\Target\\server\\share\\"},
        {"C:\\Target", "", "C:\\", true, "C:\\Target\\"},
        {"\\home\\user", "", "\\abs\\", true, "\\home\\user\\abs\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(target_path::TargetDirectory(c.base, c.root, c.directory, c.recreate), c.expected)
            << c.directory;
    }
}

TEST(TargetDirectory, RootDirIsComparedWithoutRegardToCyrillicCase) {
    EXPECT_EQ(
        target_path::TargetDirectory("C:\\T", Cp1251(u8"Данные\\"), Cp1251(u8"дАННЫЕ\\Ёж\\"), true),
        Cp1251(u8"C:\\T\\Ёж\\"));
}

} // namespace
