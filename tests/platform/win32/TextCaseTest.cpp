#include "platform/TextCase.h"

#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using platform::SameTextCp1251;
using platform::UpperCaseCp1251;
using testing_support::Cp1251;

TEST(TextCase, UpperCaseOfEveryLetterOfTheCodePage) {
    EXPECT_EQ(UpperCaseCp1251(Cp1251(u8"abcxyz абвгдеёжзийклмнопрстуфхцчшщъыьэюя")),
              Cp1251(u8"ABCXYZ АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
    EXPECT_EQ(UpperCaseCp1251(Cp1251(u8"ѓђљњќћџўіґєјѕї")), Cp1251(u8"ЃЂЉЊЌЋЏЎІҐЄЈЅЇ"));
    // Upper-case letters, digits, signs and the unassigned byte stay.
    const std::string others = Cp1251(u8"ABC АЯЁ 0123 %\\:.,-_ №©«»") + "\x98";
    EXPECT_EQ(UpperCaseCp1251(others), others);
}

TEST(TextCase, SameText) {
    EXPECT_TRUE(SameTextCp1251(Cp1251(u8"Teacher\\Ёлка"), Cp1251(u8"TEACHER\\ЁЛКА")));
    EXPECT_TRUE(SameTextCp1251("", ""));
    EXPECT_FALSE(SameTextCp1251("TEACHER", "TEACHERS"));
    EXPECT_FALSE(SameTextCp1251(Cp1251(u8"е"), Cp1251(u8"ё")));
}

} // namespace
