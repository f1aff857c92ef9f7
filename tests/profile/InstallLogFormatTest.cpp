// The installation log's format, shared by the setup that writes it and the
// uninstaller that reads it: lines and their breaks, the header's four texts.
#include "profile/InstallLogFormat.h"

#include "profile/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Cp1251;
using testing_support::SetupDir;

TEST(InstallLogFormat, LinesSplitAtEveryKindOfBreakAndJoinWithCrLf) {
    EXPECT_EQ(setup::SplitLines("a\r\nb\nc\rd\r\n"),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(setup::SplitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(setup::SplitLines("").empty());
    EXPECT_EQ(setup::JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(InstallLogFormat, TheProductsHeaderReadsBackAsItsFourTexts) {
    const setup::TSetupProfile profile = SetupDir().Build();
    const std::string header = setup::UninstallHeader(profile);
    EXPECT_EQ(header,
              Cp1251(u8"Удаление Mirvale|Удалить задачник Mirvale и связанные с ним компоненты?|"
                     u8"Задачник Mirvale полностью удален.|Задачник Mirvale удален, за "
                     u8"исключением следующих файлов:|"));
    const auto texts = setup::ParseUninstallHeader(header);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->title, profile.UninstallTitle);
    EXPECT_EQ(texts->question, profile.UninstallPrompt);
    EXPECT_EQ(texts->doneText, profile.UninstallDoneText);
    EXPECT_EQ(texts->partialText, profile.UninstallPartialText);
}

TEST(InstallLogFormat, AHeaderIsExactlyFourTextsEachFollowedByABar) {
    const struct {
        const char* line;
        bool valid;
    } cases[] = {
        {"T|Q|D|P|", true},    {"T|Q|D|P", false},        // the last text without its bar
        {"T|Q|D|", false},                                // three texts
        {"T|Q|D|P|E|", false},                            // five texts
        {"T||D|P|", false},                               // an empty text
        {"|Q|D|P|", false},                               // an empty title
        {"T|Q|D|P| ", false},                             // something after the last bar
        {"", false},           {"C:\\QX4\\a.txt", false}, // a path where the header belongs
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::ParseUninstallHeader(c.line).has_value(), c.valid) << c.line;
    }
}

} // namespace
