// The text viewer: paragraphs joined from the file, its caption per kind,
// Esc and OK, a file that vanished, a file that cannot be read.
#include "WindowsFixture.h"
#include "forms/Dpi.h"
#include "platform/Files.h"
#include "setup/TextViewer.h"

namespace testing_support {
namespace {
using forms::literals::operator""_cp;

class ViewerTest : public WindowsTest {
protected:
    // Shows the viewer for a kind; `look` runs while it is up and closes it.
    void Show(setup::TInstF2& viewer, int kind, std::function<void()> look) {
        app.Queue([&viewer, look] {
            if (IsWindowVisible(viewer.Handle())) {
                look();
            }
        });
        viewer.ShowTextFile(kind);
    }
};

TEST_F(ViewerTest, ShowsTheReadmeAsParagraphsWithTheTopInView) {
    WriteBytes(dist / "readme.txt", "Задачник Mirvale\r\nпредназначен для\r\nизучения.\r\n\r\n"
                                    "- пункт\r\n  продолжение\r\n* второй\r\n"_cp);
    setup::TInstF1& main = CreateMain();
    setup::TInstF2& viewer = *main.InstF2();
    std::vector<std::string> lines;
    bool memoFocused = false;
    DWORD caret = 1;
    Show(viewer, 1, [&] {
        lines = viewer.Memo1.Lines();
        memoFocused = viewer.Memo1.Focused();
        SendMessageW(viewer.Memo1.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        PostMessageW(viewer.Memo1.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(viewer.Text(), "Описание задачника [файл readme.txt]"_cp);
    EXPECT_EQ(lines, (std::vector<std::string>{"Задачник Mirvale предназначен для изучения."_cp, "",
                                               "- пункт продолжение"_cp, "* второй"_cp}));
    EXPECT_TRUE(memoFocused);
    EXPECT_EQ(caret, 0u);
    EXPECT_FALSE(IsWindowVisible(viewer.Handle()));
}

TEST_F(ViewerTest, TheLicenceClosesWithEnterOnOk) {
    setup::TInstF1& main = CreateMain();
    setup::TInstF2& viewer = *main.InstF2();
    std::vector<std::string> lines;
    Show(viewer, 2, [&] {
        lines = viewer.Memo1.Lines();
        // Enter in the memo presses the default OK button.
        PostMessageW(viewer.Memo1.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(viewer.Text(), "Лицензионное соглашение [файл license.txt]"_cp);
    EXPECT_EQ(lines, std::vector<std::string>{"license"});
    EXPECT_FALSE(IsWindowVisible(viewer.Handle()));
}

TEST_F(ViewerTest, IsResizableDownToItsMinimumWithOkAtTheRightEdge) {
    setup::TInstF1& main = CreateMain();
    setup::TInstF2& viewer = *main.InstF2();
    EXPECT_NE(GetWindowLongW(viewer.Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
    EXPECT_EQ(viewer.Width(), forms::Scaled(696));
    EXPECT_EQ(viewer.Height(), forms::Scaled(490));
    const int margin = viewer.Panel1.Width() - (viewer.Button1.Left() + viewer.Button1.Width());
    MINMAXINFO limits{};
    SendMessageW(viewer.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, forms::Scaled(300));
    EXPECT_EQ(limits.ptMinTrackSize.y, forms::Scaled(300));

    viewer.SetBounds(viewer.Left(), viewer.Top(), forms::Scaled(400), forms::Scaled(350));
    EXPECT_EQ(viewer.Panel1.Top() + viewer.Panel1.Height(), viewer.ClientHeight());
    EXPECT_EQ(viewer.Panel1.Height(), forms::Scaled(57));
    EXPECT_EQ(viewer.Memo1.Height(), viewer.ClientHeight() - viewer.Panel1.Height());
    EXPECT_EQ(viewer.Panel1.Width() - (viewer.Button1.Left() + viewer.Button1.Width()), margin);
}

TEST_F(ViewerTest, AFileThatVanishedShowsNothingAndAnUnreadableOneReportsAnError) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    platform::EraseFile(dist / "readme.txt");
    SendMessageW(main.Button2.Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowVisible(main.InstF2()->Handle()));
    EXPECT_TRUE(dialogs.messages.empty());

    // Held open by another without sharing: it exists but cannot be read.
    const std::wstring license = forms::ToWide(dist / "license.txt");
    HANDLE held = CreateFileW(license.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SendMessageW(main.Button3.Handle(), BM_CLICK, 0, 0);
    CloseHandle(held);
    EXPECT_FALSE(IsWindowVisible(main.InstF2()->Handle()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, forms::MsgKind::Error);
    EXPECT_EQ(dialogs.messages[0].caption, "Ошибка"_cp);
    EXPECT_FALSE(dialogs.messages[0].text.empty());
    EXPECT_FALSE(app.Terminated());
}

} // namespace
} // namespace testing_support
