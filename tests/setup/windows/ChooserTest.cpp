// The component chooser: OK follows the check marks (unless the handler is
// detached), Esc cancels, its height leaves the list the requested room.
#include "WindowsFixture.h"
#include "forms/Dpi.h"
#include "setup/ComponentChooser.h"

namespace testing_support {
namespace {

// Toggles an item as a click on its box does.
void ClickBox(setup::TInstF4& chooser, int item) {
    RECT rect{};
    SendMessageW(chooser.CheckListBox1.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM(rect.left + 2, rect.top + 2);
    SendMessageW(chooser.CheckListBox1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(chooser.CheckListBox1.Handle(), WM_LBUTTONUP, 0, at);
}

void Fill(setup::TInstF4& chooser) {
    chooser.StaticText1.SetText("Choose the components to install:");
    for (const char* name : {"Teacher's part", "Student's part", "Extras"}) {
        chooser.CheckListBox1.AddItem(name);
    }
}

class ChooserTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        Fill(chooser);
    }
    void ClickBox(int item) { testing_support::ClickBox(chooser, item); }

    setup::TInstF4 chooser;
};

TEST_F(ChooserTest, OkIsEnabledOnlyWhileSomethingIsChecked) {
    chooser.CheckListBox1.SetChecked(0, true);
    bool okAtStart = false;
    std::vector<bool> okAfterClicks;
    app.Queue([&] {
        okAtStart = chooser.Button1.Enabled();
        EXPECT_TRUE(chooser.CheckListBox1.Focused());
        ClickBox(0); // nothing checked
        okAfterClicks.push_back(chooser.Button1.Enabled());
        ClickBox(2);
        okAfterClicks.push_back(chooser.Button1.Enabled());
        PostMessageW(chooser.CheckListBox1.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(chooser.ShowModal(), forms::ModalResult::Ok);
    EXPECT_TRUE(okAtStart);
    EXPECT_EQ(okAfterClicks, (std::vector<bool>{false, true}));
    EXPECT_FALSE(chooser.CheckListBox1.Checked(0));
    EXPECT_TRUE(chooser.CheckListBox1.Checked(2));
}

TEST_F(ChooserTest, NothingCheckedWhenShownDisablesOkUnlessTheHandlerIsDetached) {
    for (const bool detached : {false, true}) {
        setup::TInstF4 own;
        Fill(own);
        if (detached) {
            own.DetachCheckHandler();
        }
        bool okAtStart = !detached;
        bool okAfterClick = !detached;
        app.Queue([&] {
            okAtStart = own.Button1.Enabled();
            testing_support::ClickBox(own, 1);
            testing_support::ClickBox(own, 1);
            okAfterClick = own.Button1.Enabled();
            PostMessageW(own.CheckListBox1.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
        EXPECT_EQ(own.ShowModal(), forms::ModalResult::Cancel) << detached;
        EXPECT_EQ(okAtStart, detached);
        EXPECT_EQ(okAfterClick, detached);
    }
}

TEST_F(ChooserTest, TheListGetsTheRequestedHeightBelowThePrompt) {
    chooser.FitListHeight(185);
    EXPECT_GT(chooser.StaticText1.Height(), 0);
    EXPECT_EQ(chooser.ClientHeight(),
              chooser.Panel1.Height() + chooser.StaticText1.Height() + forms::Scaled(185));
    EXPECT_EQ(chooser.Panel1.Height(), forms::Scaled(46));
    EXPECT_EQ(chooser.CheckListBox1.Top(), chooser.StaticText1.Height());
    // Only whole items are shown: the list ends on an item boundary.
    RECT client{};
    GetClientRect(chooser.CheckListBox1.Handle(), &client);
    EXPECT_EQ(client.bottom % forms::Scaled(13), 0);
    EXPECT_LE(chooser.CheckListBox1.Height(), forms::Scaled(185));
}

} // namespace
} // namespace testing_support
