// The host's dialogs on the screen: a component's box carries its English
// caption and the program's buttons; the system file-open dialog offers the
// component's filter and starts in the given directory; the program's own
// chooser, with the host behind it, creates a typed directory only once the
// user has agreed to it.
#include "engine/FormsUnzipHost.h"
#include "forms/Application.h"
#include "forms/DirectoryChooser.h"
#include "forms/RecordingDialogs.h"
#include "forms/Text.h"
#include "platform/Files.h"
#include "platform/ScratchDir.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
// clang-format off
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
// clang-format on

namespace engine {
namespace {
using namespace forms::literals;
using forms::ModalResult;

std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

HWND ChildOfClass(HWND parent, const wchar_t* className, const wchar_t* text = nullptr) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (lstrcmpiW(name, className) == 0 && (text == nullptr || WindowText(child) == text)) {
            return child;
        }
    }
    return nullptr;
}

class ScreenDialogsTest : public ::testing::Test {
protected:
    // Runs `act` from the message loop once a window with this caption is
    // visible; gives up after a few seconds.
    void WhenShown(const wchar_t* caption, std::function<void(HWND)> act, int triesLeft = 500) {
        app.Queue([this, caption, act, triesLeft] {
            HWND window = FindWindowW(nullptr, caption);
            if (window != nullptr && IsWindowVisible(window)) {
                act(window);
                CloseIfStillShown(window);
            } else if (triesLeft > 0) {
                Sleep(10);
                WhenShown(caption, act, triesLeft - 1);
            }
        });
    }

    // A dialog that an action failed to end is closed after a while, so that
    // a fault fails the test instead of hanging it.
    void CloseIfStillShown(HWND window, int triesLeft = 300) {
        app.Queue([this, window, triesLeft] {
            if (!IsWindow(window) || !IsWindowVisible(window)) {
                return;
            }
            if (triesLeft == 0) {
                PostMessageW(window, WM_CLOSE, 0, 0);
                return;
            }
            Sleep(10);
            CloseIfStillShown(window, triesLeft - 1);
        });
    }

    forms::Application app;
    TFormsUnzipHost host;
    testing_support::ScratchDir scratch;
};

TEST_F(ScreenDialogsTest, AComponentBoxShowsItsEnglishCaptionWithTheProgramsButtons) {
    std::wstring text;
    std::vector<std::wstring> buttons;
    WhenShown(L"File Exists Alert", [&](HWND box) {
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            if (lstrcmpiW(name, L"Button") == 0) {
                buttons.push_back(WindowText(child));
            } else if (WindowText(child).size() > text.size()) {
                text = WindowText(child);
            }
        }
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(host.ShowMessageBox(TUnzipHost::TBoxKind::Confirmation, "File Exists Alert",
                                  "Replace existing file readme.txt?",
                                  TUnzipHost::TBoxButtons::YesNo),
              TUnzipHost::TBoxAnswer::No);
    EXPECT_EQ(text, L"Replace existing file readme.txt?");
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Да", L"Нет"}));
}

TEST_F(ScreenDialogsTest, TheSystemOpenDialogOffersTheFilterAndStartsInTheGivenDirectory) {
    std::ofstream(testing_support::NativePath(scratch / "setup.dat")) << "PK";
    std::vector<std::wstring> filters;
    std::wstring folder;
    WhenShown(L"Open a Zip File", [&](HWND dialog) {
        HWND types = GetDlgItem(dialog, cmb1);
        const auto count = SendMessageW(types, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
            filters.push_back(text);
        }
        wchar_t path[MAX_PATH] = {};
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
        folder = path;
        // A bare name is looked for in the directory the dialog shows.
        const bool inScratch = lstrcmpiW(path, forms::ToWide(scratch.Path()).c_str()) == 0;
        SetDlgItemTextW(dialog, cmb13, L"setup.dat");
        const int button = inScratch ? IDOK : IDCANCEL;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    });
    const auto chosen =
        host.OpenFileDialog("Open a Zip File",
                            "Zip Files (*.ZIP)|*.zip|SFX Files (*.EXE)|*.exe|Jar Files "
                            "(*.JAR)|*.jar|All Files (*.*)|*.*",
                            scratch.Path());
    EXPECT_EQ(filters, (std::vector<std::wstring>{L"Zip Files (*.ZIP)", L"SFX Files (*.EXE)",
                                                  L"Jar Files (*.JAR)", L"All Files (*.*)"}));
    EXPECT_EQ(lstrcmpiW(folder.c_str(), forms::ToWide(scratch.Path()).c_str()), 0)
        << forms::FromWide(folder);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(
        lstrcmpiW(forms::ToWide(*chosen).c_str(), forms::ToWide(scratch / "setup.dat").c_str()), 0)
        << *chosen;
}

TEST_F(ScreenDialogsTest, CancellingTheOpenDialogChoosesNothing) {
    WhenShown(L"Open a Zip File", [](HWND dialog) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    });
    EXPECT_EQ(host.OpenFileDialog("Open a Zip File", "All Files (*.*)|*.*", scratch.Path()),
              std::nullopt);
}

// Message dialogs from a script, the chooser itself on the screen.
class ScreenChooser : public testing_forms::RecordingDialogs {
public:
    std::optional<std::string> ChooseDirectory(const forms::DirectoryRequest& request) override {
        directoryRequests.push_back(request);
        return forms::RunDirectoryChooser(request);
    }
};

TEST_F(ScreenDialogsTest, TheChooserCreatesATypedDirectoryOnlyAfterTheUserAgrees) {
    ScreenChooser dialogs;
    dialogs.answers = {ModalResult::No, ModalResult::Yes};
    const std::string missing = scratch / "Новый\\QX4"_cp;
    bool existedAfterNo = true;
    bool existedBeforeReturn = true;
    WhenShown(L"Выбор каталога", [&](HWND chooser) {
        SetWindowTextW(ChildOfClass(chooser, L"Edit"), forms::ToWide(missing).c_str());
        HWND ok = ChildOfClass(chooser, L"Button", L"OK");
        SendMessageW(ok, BM_CLICK, 0, 0); // "Нет"
        existedAfterNo = platform::DirExists(missing);
        SendMessageW(ok, BM_CLICK, 0, 0); // "Да"
        existedBeforeReturn = platform::DirExists(missing);
    });
    EXPECT_EQ(host.ChooseDirectory(scratch.Path()), missing);
    EXPECT_FALSE(existedAfterNo);
    EXPECT_FALSE(existedBeforeReturn);
    EXPECT_TRUE(platform::DirExists(missing));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Указанный каталог не существует. Создать его?"_cp);
}

} // namespace
} // namespace engine
