#include "e2e/scenarios/SetupFixture.h"

#include "e2e/WindowsPath.h"
#include "e2e/driver/Input.h"
#include "e2e/driver/Screenshot.h"
#include "e2e/driver/Text.h"
#include "e2e/scenarios/SampleTexts.h"
#include "e2e/scenarios/Texts.h"

#include <algorithm>

namespace e2e {

DistributionContent SetupTest::StandardContent() {
    DistributionContent content;
    content.readme = samples::kReadme;
    content.license = samples::kLicense;
    return content;
}

void SetupTest::Start(const DistributionContent& content,
                      const std::optional<std::string>& workingDirectory,
                      const std::string& arguments) {
    process_.reset();
    distribution_.emplace(content);
    // As from Explorer: no standard output and no console to write to.
    process_.emplace(Process::Start(Dist().Program(), workingDirectory.value_or(Dist().Folder()),
                                    arguments, StandardHandles::None));
}

template <typename Find> HWND SetupTest::WaitWhileRunning(Milliseconds timeout, Find find) {
    HWND found = nullptr;
    WaitUntil(timeout, [&] {
        found = find();
        return found != nullptr || !Program().Running();
    });
    return found;
}

HWND SetupTest::WaitForSetupWindow(const std::string& caption, Milliseconds timeout) {
    return WaitWhileRunning(timeout,
                            [&] { return FindTopLevelWindow(Program().Id(), Caption{caption}); });
}

HWND SetupTest::WaitForNamedWindow(const std::string& name, Milliseconds timeout) {
    return WaitWhileRunning(timeout, [&] { return FindNamedWindow(Program().Id(), name); });
}

HWND SetupTest::WaitForMainWindow() {
    HWND window = WaitForSetupWindow(texts::kMainCaption, kStartTimeout);
    EXPECT_NE(window, nullptr) << "the main window did not appear"
                               << (Program().Running() ? "" : "; the setup has ended");
    return window;
}

std::optional<Dialog> SetupTest::WaitForDialog(const std::string& caption, Milliseconds timeout) {
    HWND window = WaitForSetupWindow(caption, timeout);
    if (window == nullptr) {
        return std::nullopt;
    }
    Dialog dialog{window, caption, {}, {}};
    std::vector<ControlInfo> buttons;
    for (const ControlInfo& control : Controls(window)) {
        if (!control.visible || control.text.empty()) {
            continue;
        }
        if (CompareStringOrdinal(L"Button", -1, Wide(control.className).c_str(), -1, TRUE) ==
            CSTR_EQUAL) {
            buttons.push_back(control);
        } else if (dialog.text.empty()) {
            dialog.text = control.text;
        }
    }
    std::sort(buttons.begin(), buttons.end(), [](const ControlInfo& a, const ControlInfo& b) {
        return a.bounds.left < b.bounds.left;
    });
    for (const ControlInfo& button : buttons) {
        dialog.buttons.push_back(button.text);
    }
    return dialog;
}

bool SetupTest::Answer(const Dialog& dialog, const std::string& button) {
    if (!ClickButton(dialog.window, button)) {
        ADD_FAILURE() << "no button \"" << button << "\" in \"" << dialog.caption << "\"";
        return false;
    }
    const bool gone = WaitForWindowGone(dialog.window, kTimeout);
    EXPECT_TRUE(gone) << "\"" << dialog.caption << "\" stayed after \"" << button << "\"";
    return gone;
}

ControlInfo SetupTest::ControlOf(HWND window, const std::string& name) {
    auto control = FindControlByName(window, name);
    EXPECT_TRUE(control) << "no control " << name;
    return control.value_or(ControlInfo{});
}

std::size_t SetupTest::WindowCount(const std::string& caption) {
    const std::vector<HWND> windows = TopLevelWindows(Program().Id());
    return static_cast<std::size_t>(std::count_if(windows.begin(), windows.end(), [&](HWND window) {
        return WindowText(window) == caption;
    }));
}

Image SetupTest::Picture(HWND window) {
    Sleep(400);
    return CaptureWindow(window);
}

void SetupTest::SaveScreenshot(HWND window, const std::string& name) {
    const std::string folder = WindowsPath(MIRVALE_E2E_SCREENSHOT_DIR);
    MakeDirectories(folder);
    WriteBmp(Picture(window), folder + "\\" + name + ".bmp");
}

} // namespace e2e
