#include "setup/TextReflow.h"

#include "platform/Errors.h"
#include "profile/SetupFixture.h"
#include "setup/TextViewerSource.h"

#include <gtest/gtest.h>

namespace {

using setup::JoinParagraphs;
using setup::SplitTextLines;
using testing_support::Cp1251;
using testing_support::SetupDir;
using testing_support::WriteBytes;
using Lines = std::vector<std::string>;

TEST(TextReflow, SplitsAtLineFeeds) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"\n\r\n", {"", ""}},
        {"a\rb\r\r\n", {"a\rb\r"}},
        {"\r", {"\r"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(TextReflow, JoinsParagraphs) {
    const struct {
        const char* name;
        Lines file;
        Lines memo;
    } cases[] = {
        {"two paragraphs",
         {"first line", "second line", "third line", "", "fourth", "fifth"},
         {"first line second line third line", "", "fourth fifth"}},
        {"list items",
         {"- item one", "   continued  ", "* item two"},
         {"- item one continued", "* item two"}},
        {"items after leading blanks", {"text", "  -a", "\t*b"}, {"text", "  -a", "\t*b"}},
        {"copyright in any case",
         {"Mirvale", "  CopyRight 2017 Mirvale", "copyright", "COPYRIGHTS", "copyrigh t"},
         {"Mirvale", "  CopyRight 2017 Mirvale", "copyright", "COPYRIGHTS copyrigh t"}},
        {"short word is not copyright", {"text", "copy"}, {"text copy"}},
        {"empty file", {}, {}},
        {"only empty lines", {"", ""}, {"", ""}},
        {"leading blanks of the first line stay",
         {"    Indented", "   next  "},
         {"    Indented next"}},
        {"trailing blanks of the first line stay", {"a  ", "b"}, {"a   b"}},
        {"blank line continues the paragraph", {"a", "   ", "b"}, {"a  b"}},
        {"blank line opens a paragraph", {"   ", "b"}, {"    b"}},
        {"empty line after an item", {"- item", "", "text"}, {"- item", "", "text"}},
        {"empty line at the end", {"a", ""}, {"a", ""}},
        {"Cyrillic",
         {Cp1251(u8"Задачник Mirvale"), Cp1251(u8"  для Tarnel."), Cp1251(u8"* Состав:")},
         {Cp1251(u8"Задачник Mirvale для Tarnel."), Cp1251(u8"* Состав:")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinParagraphs(c.file), c.memo) << c.name;
    }
}

TEST(TextReflow, ReadsAFile) {
    const SetupDir dir;
    WriteBytes(dir / "readme.txt", Cp1251(u8"Описание\r\nзадачника.\r\n\r\n- пункт\nдалее\r\n"));
    EXPECT_EQ(setup::ReadParagraphs(dir / "readme.txt"),
              (Lines{Cp1251(u8"Описание задачника."), "", Cp1251(u8"- пункт далее")}));
    WriteBytes(dir / "empty.txt", "");
    EXPECT_EQ(setup::ReadParagraphs(dir / "empty.txt"), Lines{});
}

TEST(TextReflow, UnreadableFileRaises) {
    const SetupDir dir;
    EXPECT_THROW(setup::ReadParagraphs(dir / "missing.txt"), EStreamError);
    EXPECT_THROW(setup::ReadParagraphs(dir.Path()), EStreamError);
}

TEST(TextViewerSource, Kinds) {
    const SetupDir dir;
    const setup::TSetupProfile p = dir.Build();

    const auto readme = setup::ViewerSourceFor(p, 1);
    ASSERT_TRUE(readme.has_value());
    EXPECT_EQ(readme->caption, Cp1251(u8"Описание задачника [файл readme.txt]"));
    EXPECT_EQ(readme->fileName, dir / "readme.txt");

    const auto license = setup::ViewerSourceFor(p, 2);
    ASSERT_TRUE(license.has_value());
    EXPECT_EQ(license->caption, Cp1251(u8"Лицензионное соглашение [файл license.txt]"));
    EXPECT_EQ(license->fileName, dir / "license.txt");

    EXPECT_FALSE(setup::ViewerSourceFor(p, 0).has_value());
    EXPECT_FALSE(setup::ViewerSourceFor(p, 3).has_value());
}

} // namespace
