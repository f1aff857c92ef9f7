#include "platform/Registry.h"

#include "platform/ScratchDir.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

using platform::DeleteRegistryTree;
using platform::ReadRegistryDword;
using platform::ReadRegistryString;
using platform::RegistryAccess;
using platform::RegistryKeyExists;
using platform::RegistryRoot;
using platform::WriteRegistryDword;
using platform::WriteRegistryString;
using testing_support::Cp1251;

// A key of this test run's own, removed again afterwards.
class RegistryTest : public ::testing::TestWithParam<RegistryRoot> {
protected:
    void SetUp() override {
        key_ = (GetParam() == RegistryRoot::ClassesRoot ? "" : "Software\\") +
               std::string("mirvale-test-") + std::to_string(GetCurrentProcessId());
    }
    void TearDown() override { DeleteRegistryTree(GetParam(), key_); }

    std::string key_;
};

TEST_P(RegistryTest, WritesAndReadsBackDefaultAndNamedValues) {
    const std::string command = Cp1251(u8"\"C:\\Программы\\v.exe\" \"%1\"");
    const std::string subKey = key_ + "\\Shell\\Open\\command";

    ASSERT_FALSE(RegistryKeyExists(GetParam(), key_));
    ASSERT_TRUE(WriteRegistryString(GetParam(), subKey, "", command));
    ASSERT_TRUE(WriteRegistryString(GetParam(), key_, Cp1251(u8"Описание"), Cp1251(u8"Задачник")));

    EXPECT_TRUE(RegistryKeyExists(GetParam(), key_ + "\\Shell"));
    EXPECT_EQ(ReadRegistryString(GetParam(), subKey, ""), command);
    EXPECT_EQ(ReadRegistryString(GetParam(), "\\" + subKey, "", RegistryAccess::Full), command);
    EXPECT_EQ(ReadRegistryString(GetParam(), key_, Cp1251(u8"Описание")), Cp1251(u8"Задачник"));
    // A key made only as a parent has no default value.
    EXPECT_EQ(ReadRegistryString(GetParam(), key_ + "\\Shell", ""), std::nullopt);

    // Writing again replaces the value.
    ASSERT_TRUE(WriteRegistryString(GetParam(), subKey, "", "other"));
    EXPECT_EQ(ReadRegistryString(GetParam(), subKey, ""), "other");

    EXPECT_TRUE(DeleteRegistryTree(GetParam(), key_));
    EXPECT_FALSE(RegistryKeyExists(GetParam(), key_));
    EXPECT_EQ(ReadRegistryString(GetParam(), subKey, ""), std::nullopt);
    EXPECT_TRUE(DeleteRegistryTree(GetParam(), key_)) << "a missing key counts as deleted";
}

TEST_P(RegistryTest, OnlyStringValuesAreRead) {
    ASSERT_TRUE(WriteRegistryString(GetParam(), key_, "", ""));
    HKEY root = GetParam() == RegistryRoot::ClassesRoot   ? HKEY_CLASSES_ROOT
                : GetParam() == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER
                                                          : HKEY_LOCAL_MACHINE;
    const std::wstring wideKey(key_.begin(), key_.end());
    const DWORD number = 7;
    const wchar_t expandable[] = L"%SystemRoot%\\x";
    ASSERT_EQ(RegSetKeyValueW(root, wideKey.c_str(), L"number", REG_DWORD, &number, sizeof number),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeyValueW(root, wideKey.c_str(), L"expandable", REG_EXPAND_SZ, expandable,
                              sizeof expandable),
              ERROR_SUCCESS);

    EXPECT_EQ(ReadRegistryString(GetParam(), key_, ""), "");
    EXPECT_EQ(ReadRegistryString(GetParam(), key_, "number"), std::nullopt);
    EXPECT_EQ(ReadRegistryString(GetParam(), key_, "expandable"), "%SystemRoot%\\x");
    EXPECT_EQ(ReadRegistryString(GetParam(), key_, "absent"), std::nullopt);
}

TEST_P(RegistryTest, NumbersAreWrittenAndReadAsDwords) {
    const std::string subKey = key_ + "\\Sub";
    ASSERT_TRUE(WriteRegistryDword(GetParam(), subKey, "EstimatedSize", 0xFFFFFFFEu));
    ASSERT_TRUE(WriteRegistryDword(GetParam(), subKey, "NoModify", 1));
    ASSERT_TRUE(WriteRegistryString(GetParam(), subKey, "text", "1"));
    EXPECT_EQ(ReadRegistryDword(GetParam(), subKey, "EstimatedSize"), 0xFFFFFFFEu);
    EXPECT_EQ(ReadRegistryDword(GetParam(), subKey, "NoModify"), 1u);
    // A string is not a number, nor the other way round.
    EXPECT_EQ(ReadRegistryDword(GetParam(), subKey, "text"), std::nullopt);
    EXPECT_EQ(ReadRegistryString(GetParam(), subKey, "NoModify"), std::nullopt);
    EXPECT_EQ(ReadRegistryDword(GetParam(), subKey, "absent"), std::nullopt);
    EXPECT_EQ(ReadRegistryDword(GetParam(), key_ + "\\None", "NoModify"), std::nullopt);
}

TEST_P(RegistryTest, LongValueIsReadWhole) {
    const std::string value(5000, 'x');
    ASSERT_TRUE(WriteRegistryString(GetParam(), key_, "long", value));
    EXPECT_EQ(ReadRegistryString(GetParam(), key_, "long"), value);
}

INSTANTIATE_TEST_SUITE_P(Roots, RegistryTest,
                         ::testing::Values(RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser,
                                           RegistryRoot::LocalMachine));

TEST(Registry, DeletingARootIsRefused) {
    EXPECT_FALSE(DeleteRegistryTree(RegistryRoot::ClassesRoot, ""));
    EXPECT_FALSE(DeleteRegistryTree(RegistryRoot::CurrentUser, "\\"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::ClassesRoot, "CLSID"));
}

TEST(Registry, ProgramFilesDirOfThe32BitView) {
    // A 32-bit program reads the 32-bit view of the registry.
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine,
                                 "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                 "ProgramFilesDir", RegistryAccess::Full),
              "C:\\Program Files (x86)");
}

} // namespace
