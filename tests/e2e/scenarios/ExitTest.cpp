// Leaving the setup without installing: every way of closing the main window
// asks first, "Нет" keeps the window and "Да" ends the program.
#include "e2e/driver/Input.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"

#include <functional>

namespace e2e {
namespace {

class ExitTest : public SetupTest {};

struct CloseWay {
    const char* name;
    std::function<void(HWND)> ask;
};

const CloseWay kCloseWays[] = {
    {"Esc", [](HWND main) { PressKey(main, VK_ESCAPE); }},
    {"exit button", [](HWND main) { ClickButton(main, texts::kExitButton); }},
    {"close box", [](HWND main) { RequestClose(main); }},
};

TEST_F(ExitTest, EveryWayOfClosingAsksAndNoKeepsTheWindow) {
    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    for (const CloseWay& way : kCloseWays) {
        SCOPED_TRACE(way.name);
        way.ask(main);
        const std::optional<Dialog> question = WaitForDialog(texts::kConfirmation);
        ASSERT_TRUE(question) << "no exit question";
        EXPECT_EQ(question->text, texts::kExitQuestion);
        EXPECT_EQ(question->buttons, (std::vector<std::string>{texts::kYes, texts::kNo}));
        EXPECT_EQ(WindowCount(texts::kConfirmation), 1u);
        if (&way == &kCloseWays[0]) {
            SaveScreenshot(question->window, "exit-question");
        }
        ASSERT_TRUE(Answer(*question, texts::kNo));
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_TRUE(Program().Running());
    }
    EXPECT_FALSE(WaitForDialog(texts::kConfirmation, kAbsenceWait)) << "asked twice";
    EXPECT_EQ(FindTopLevelWindow(Program().Id(), Caption{texts::kMainCaption}), main);
}

TEST_F(ExitTest, YesEndsTheProgram) {
    for (const CloseWay& way : kCloseWays) {
        SCOPED_TRACE(way.name);
        Start();
        HWND main = WaitForMainWindow();
        ASSERT_NE(main, nullptr);
        way.ask(main);
        const std::optional<Dialog> question = WaitForDialog(texts::kConfirmation);
        ASSERT_TRUE(question) << "no exit question";
        ASSERT_TRUE(Answer(*question, texts::kYes));
        EXPECT_EQ(Program().WaitForExit(kTimeout), 2u); // nothing installed
    }
}

} // namespace
} // namespace e2e
