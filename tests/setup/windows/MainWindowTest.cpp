// The main window as the program creates it: its texts, the places and fonts
// of its controls, the missing-archive stop, the viewer buttons without their
// files, F1, Esc and the exit question.
#include "WindowsFixture.h"
#include "engine/ProgressWindow.h"
#include "forms/Dpi.h"
#include "forms/Handles.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "setup/ComponentChooser.h"
#include "setup/TextViewer.h"

namespace testing_support {
namespace {
using forms::Scaled;
using forms::literals::operator""_cp;

LOGFONTW FontOf(const forms::Control& control) {
    LOGFONTW font{};
    GetObjectW(control.FontHandle(), sizeof(font), &font);
    return font;
}

using MainWindowTest = WindowsTest;

TEST_F(MainWindowTest, ShowsTheProductTextsAndTheDefaultTarget) {
    // 5 March 2017, 12:00: the version line shows the archive's date.
    const std::uint32_t dos = ((2017u - 1980u) << 25) | (3u << 21) | (5u << 16) | (12u << 11);
    ASSERT_TRUE(platform::SetFileDosDateTime(dist / "setup.dat", dos));
    setup::TInstF1& main = CreateMain();
    const setup::TSetupProfile& profile = main.Profile();

    EXPECT_FALSE(app.Terminated());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(main.Text(), "Mirvale Install - Программа установки"_cp);
    EXPECT_EQ(app.Title(), "Mirvale Install");
    EXPECT_EQ(main.Label1.Text(), "Mirvale");
    EXPECT_EQ(main.Label2.Text(), "Mirvale");
    EXPECT_EQ(main.Label3.Text(), profile.ProductSubtitle);
    EXPECT_EQ(main.Label4.Text(), profile.AuthorLine);
    EXPECT_EQ(main.Label6.Text(), "Версия 2.2 от 05.03.2017"_cp);
    EXPECT_EQ(main.Label5.Text(), "Задачник будет установлен в следующем каталоге:"_cp);
    EXPECT_EQ(main.Edit1.Text(), profile.ProgramFilesDir + "\\QX4");
    EXPECT_EQ(main.Button1.Text(), "Обзор..."_cp);
    EXPECT_EQ(main.Button2.Text(), "Описание задачника"_cp);
    EXPECT_EQ(main.Button3.Text(), "Лицензионное соглашение"_cp);
    EXPECT_EQ(main.Button4.Text(), "Установка"_cp);
    EXPECT_EQ(main.Button5.Text(), "Выход"_cp);
    EXPECT_EQ(main.Button2.Tag(), 1);
    EXPECT_EQ(main.Button3.Tag(), 2);
    EXPECT_EQ(main.DefaultButton(), &main.Button4);
    EXPECT_EQ(main.ActiveControl(), &main.Button4);
    EXPECT_FALSE(main.Timer1.Enabled());
    EXPECT_EQ(main.Timer1.Interval(), 200u);
    ASSERT_NE(main.InstF2(), nullptr);
    ASSERT_NE(main.InstF3(), nullptr);
    ASSERT_NE(main.InstF4(), nullptr);
    EXPECT_EQ(main.InstF3()->Label1.Text(), "Копирование файлов"_cp);
    EXPECT_EQ(main.InstF4()->CheckListBox1.Count(), 0);
}

TEST_F(MainWindowTest, PlacesEveryControlAtItsDesignPositionScaled) {
    setup::TInstF1& main = CreateMain();
    EXPECT_EQ(main.ClientWidth(), Scaled(778));
    EXPECT_EQ(main.ClientHeight(), Scaled(305));
    EXPECT_EQ(GetWindowLongW(main.Handle(), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(main.KeyPreview());

    const struct {
        const forms::Control& control;
        int left, top, width, height;
    } places[] = {
        {main.Label2, 27, 22, 731, 40},    {main.Label1, 25, 21, 731, 39},
        {main.Label3, 25, 73, 744, 28},    {main.Label6, 25, 118, 731, 24},
        {main.Label4, 25, 119, 731, 24},   {main.Bevel1, 10, 156, 758, 11},
        {main.Button1, 667, 186, 92, 31},  {main.Bevel2, 10, 226, 758, 12},
        {main.Button2, 18, 256, 220, 31},  {main.Button3, 255, 256, 219, 31},
        {main.Button4, 522, 256, 109, 31}, {main.Button5, 650, 256, 109, 31},
    };
    for (const auto& p : places) {
        EXPECT_EQ(p.control.Left(), Scaled(p.left)) << p.control.Name();
        EXPECT_EQ(p.control.Top(), Scaled(p.top)) << p.control.Name();
        EXPECT_EQ(p.control.Width(), Scaled(p.width)) << p.control.Name();
        EXPECT_EQ(p.control.Height(), Scaled(p.height)) << p.control.Name();
    }
    // The prompt takes the size of its text; the edit box starts 20 design
    // pixels after the end of the text, measured here with the label's font,
    // and keeps its right edge.
    EXPECT_EQ(main.Label5.Left(), Scaled(25));
    EXPECT_EQ(main.Label5.Top(), Scaled(192));
    EXPECT_GT(main.Label5.Width(), Scaled(200));
    const std::u16string prompt = platform::Cp1251ToUtf16(main.Label5.Text());
    const forms::WindowDc dc(main.Label5.Handle());
    const forms::SelectedObject font(dc.get(), main.Label5.FontHandle());
    SIZE text{};
    GetTextExtentPoint32W(dc.get(), reinterpret_cast<const wchar_t*>(prompt.c_str()),
                          static_cast<int>(prompt.size()), &text);
    EXPECT_GT(text.cx, Scaled(200));
    EXPECT_LE(text.cx, main.Label5.Width());
    EXPECT_NEAR(main.Edit1.Left(), main.Label5.Left() + text.cx + Scaled(20), 1);
    EXPECT_EQ(main.Edit1.Left() + main.Edit1.Width(), Scaled(651));
    EXPECT_EQ(main.Edit1.Top(), Scaled(188));
    EXPECT_EQ(main.Edit1.Height(), Scaled(24));
}

TEST_F(MainWindowTest, TitleLinesUseTheirFontsAndColours) {
    setup::TInstF1& main = CreateMain();
    const struct {
        const forms::Label& label;
        const wchar_t* face;
        int height;
        bool boldItalic;
        COLORREF color;
    } fonts[] = {
        {main.Label2, L"Arial", 33, true, RGB(128, 128, 128)},
        {main.Label1, L"Arial", 33, true, RGB(0, 0, 192)},
        {main.Label3, L"Arial", 23, false, RGB(0, 0, 192)},
        {main.Label6, L"Arial", 20, false, RGB(0, 0, 192)},
        {main.Label4, L"Arial", 17, false, RGB(0, 0, 192)},
        {main.Label5, L"MS Sans Serif", 15, false, GetSysColor(COLOR_BTNTEXT)},
    };
    for (const auto& f : fonts) {
        const LOGFONTW font = FontOf(f.label);
        EXPECT_STREQ(font.lfFaceName, f.face) << f.label.Name();
        EXPECT_EQ(font.lfHeight, -Scaled(f.height)) << f.label.Name();
        EXPECT_EQ(font.lfWeight == FW_BOLD, f.boldItalic) << f.label.Name();
        EXPECT_EQ(font.lfItalic != 0, f.boldItalic) << f.label.Name();
        EXPECT_EQ(f.label.Color(), f.color) << f.label.Name();
    }
    const LOGFONTW formFont = FontOf(main.Edit1);
    EXPECT_STREQ(formFont.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(formFont.lfHeight, -Scaled(14));
}

TEST_F(MainWindowTest, AMissingArchiveEndsTheProgramBeforeTheWindowIsUsable) {
    platform::EraseFile(dist / "setup.dat");
    setup::TInstF1& main = CreateMain();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, forms::MsgKind::Error);
    EXPECT_EQ(dialogs.messages[0].text,
              "Не найден файл setup.dat.\r\nВыполнить установку задачника Mirvale невозможно."_cp);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(main.InstF2(), nullptr);
    EXPECT_EQ(main.InstF3(), nullptr);
    EXPECT_EQ(main.InstF4(), nullptr);
    app.Run(); // returns at once, the window never shown
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
}

TEST(MainWindowFiles, ViewerButtonsAndF1FollowTheFilesBesideTheSetup) {
    struct Case {
        bool readme;
        bool license;
        bool button2Visible;
        bool button3Visible;
        int button3Left;         // design
        const char* captionOnF1; // null: F1 shows nothing
    };
    const Case cases[] = {
        {true, true, true, true, 255, "Описание задачника [файл readme.txt]"},
        {false, true, false, true, 18, "Лицензионное соглашение [файл license.txt]"},
        {true, false, true, false, 255, "Описание задачника [файл readme.txt]"},
        {false, false, false, false, 18, nullptr},
    };
    for (const Case& c : cases) {
        SetupDir own;
        WriteBytes(own / "setup.dat", "PK\x05\x06" + std::string(18, '\0'));
        if (c.readme) {
            WriteBytes(own / "readme.txt", "readme\r\n");
        }
        if (c.license) {
            WriteBytes(own / "license.txt", "license\r\n");
        }
        testing_forms::RecordingDialogs dialogs;
        forms::Application application;
        auto& main = application.CreateForm<setup::TInstF1>(own.ExePath());
        EXPECT_EQ(main.Button2.Visible(), c.button2Visible);
        EXPECT_EQ(main.Button3.Visible(), c.button3Visible);
        EXPECT_EQ(main.Button3.Left(), Scaled(c.button3Left));

        main.Show();
        std::string shown;
        PostMessageW(main.Handle(), WM_KEYDOWN, VK_F1, 0);
        application.Queue([&] {
            if (IsWindowVisible(main.InstF2()->Handle())) {
                shown = main.InstF2()->Text();
                main.InstF2()->Close();
            }
        });
        application.ProcessMessages();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(shown, c.captionOnF1 ? platform::Utf8ToCp1251(c.captionOnF1) : "")
            << c.readme << c.license;
    }
}

TEST_F(MainWindowTest, LeavingAsksFirstAndOnlyYesCloses) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    // Esc, the exit button and the close box each ask; "Нет" keeps the window.
    dialogs.answers = {forms::ModalResult::No, forms::ModalResult::No, forms::ModalResult::No};
    PostMessageW(main.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    app.ProcessMessages();
    SendMessageW(main.Button5.Handle(), BM_CLICK, 0, 0);
    SendMessageW(main.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    app.ProcessMessages();
    ASSERT_EQ(dialogs.messages.size(), 3u);
    for (const forms::MessageRequest& question : dialogs.messages) {
        EXPECT_EQ(question.kind, forms::MsgKind::Confirmation);
        EXPECT_EQ(question.text,
                  "Вы хотите выйти из программы,\r\nне выполнив установку задачника?"_cp);
        EXPECT_EQ(question.buttons,
                  (std::vector<forms::MsgButton>{forms::MsgButton::Yes, forms::MsgButton::No}));
    }
    EXPECT_FALSE(app.Terminated());
    EXPECT_TRUE(IsWindowVisible(main.Handle()));

    dialogs.answers = {forms::ModalResult::Yes};
    PostMessageW(main.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    app.ProcessMessages();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(dialogs.messages.size(), 4u);
}

TEST_F(MainWindowTest, TheBrowseButtonStartsFromTheTypedDirectoryWhenItExists) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    dialogs.chooseDirectory = [](const forms::DirectoryRequest&) {
        return std::optional<std::string>("D:\\Games\\QX4");
    };
    main.Edit1.SetText(dist.Path());
    SendMessageW(main.Button1.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(main.Edit1.Text(), "D:\\Games\\QX4");

    // A typed directory that is not there: the chooser starts in Program
    // Files; cancelling it leaves the text alone.
    dialogs.chooseDirectory = nullptr;
    main.Edit1.SetText(dist / "missing");
    SendMessageW(main.Button1.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(main.Edit1.Text(), dist / "missing");
    ASSERT_EQ(dialogs.directoryRequests.size(), 2u);
    EXPECT_EQ(dialogs.directoryRequests[0].initialDir, dist.Path());
    EXPECT_EQ(dialogs.directoryRequests[1].initialDir, main.Profile().ProgramFilesDir);
}

} // namespace
} // namespace testing_support
