// The main window as the setup opens it: caption, texts, default target,
// focus and the placement of its controls.
#include "e2e/driver/Handles.h"
#include "e2e/driver/Input.h"
#include "e2e/driver/Text.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <type_traits>

namespace e2e {
namespace {

class MainWindowTest : public SetupTest {};

TEST_F(MainWindowTest, ShowsTheProductTitleVersionAndDefaultTarget) {
    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);

    const std::pair<const char*, std::string> texts[] = {
        {"Label1", texts::kProductTitle},   {"Label2", texts::kProductTitle},
        {"Label5", texts::kTargetPrompt},   {"Label6", texts::kVersionLine},
        {"Edit1", texts::kDefaultTarget},   {"Button1", texts::kBrowseButton},
        {"Button2", texts::kReadmeButton},  {"Button3", texts::kLicenseButton},
        {"Button4", texts::kInstallButton}, {"Button5", texts::kExitButton},
    };
    for (const auto& [name, text] : texts) {
        const ControlInfo control = ControlOf(main, name);
        EXPECT_EQ(control.text, text) << name;
        EXPECT_TRUE(control.visible) << name;
    }
    // Subtitle and author line are the product's own wording; they must be there.
    EXPECT_FALSE(ControlOf(main, "Label3").text.empty());
    EXPECT_FALSE(ControlOf(main, "Label4").text.empty());

    EXPECT_EQ(FocusedControl(main), ControlOf(main, "Button4").handle)
        << "the install button has the focus at start";
    SaveScreenshot(main, "main-window");
}

// How many pixels of the colour lie in a horizontal part (from and to are
// fractions of the width) of a control of the window's picture.
int CountColor(const Image& picture, HWND window, HWND control, double from, double to,
               std::uint32_t color) {
    const Bounds frame = ScreenBounds(window);
    const Bounds bounds = ScreenBounds(control);
    const int left = bounds.left - frame.left + static_cast<int>(bounds.width * from);
    const int right = bounds.left - frame.left + static_cast<int>(bounds.width * to);
    const int top = bounds.top - frame.top;
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(top + bounds.height, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x) {
            count += picture.At(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

TEST_F(MainWindowTest, DrawsTheTitleLinesInDarkBlueOverAGreyShadow) {
    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    const Image picture = Picture(main);
    constexpr std::uint32_t kDarkBlue = 0x0000C0;
    constexpr std::uint32_t kGrey = 0x808080;
    struct Part {
        const char* name;
        double from;
        double to;
        std::uint32_t color;
        bool drawn;
    };
    // The version line is on the left of its line, the author line on the right.
    const Part parts[] = {
        {"Label1", 0, 1, kDarkBlue, true},   {"Label2", 0, 1, kGrey, true},
        {"Label3", 0, 1, kDarkBlue, true},   {"Label6", 0, 0.5, kDarkBlue, true},
        {"Label4", 0.5, 1, kDarkBlue, true}, {"Label5", 0, 1, kDarkBlue, false},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        const int count = CountColor(picture, main, ControlOf(main, part.name).handle, part.from,
                                     part.to, part.color);
        if (part.drawn) {
            EXPECT_GT(count, 20);
        } else {
            EXPECT_EQ(count, 0);
        }
    }
}

// Design coordinates are given at 120 dots per inch; the screen has 96.
int Scaled(int design) {
    return static_cast<int>(std::lround(design * 96.0 / 120.0));
}

// The width of the prompt's text in the prompt's font ("MS Sans Serif" of 15
// design pixels, Cyrillic), as the system measures it.
int PromptTextWidth(const std::string& utf8) {
    LOGFONTW logFont{};
    logFont.lfHeight = -Scaled(15);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = RUSSIAN_CHARSET;
    std::wcscpy(logFont.lfFaceName, L"MS Sans Serif");
    const std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter> font(
        CreateFontIndirectW(&logFont));
    const WindowDc dc(nullptr);
    const SelectedObject selected(dc.get(), font.get());
    const std::wstring text = Wide(utf8);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

TEST_F(MainWindowTest, PlacesItsControlsAsDesigned) {
    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);

    // A fixed-size window in the middle of the screen.
    EXPECT_EQ(GetWindowLongW(main, GWL_STYLE) & WS_THICKFRAME, 0);
    const Bounds frame = ScreenBounds(main);
    EXPECT_NEAR(frame.left, (GetSystemMetrics(SM_CXSCREEN) - frame.width) / 2, 1);
    EXPECT_NEAR(frame.top, (GetSystemMetrics(SM_CYSCREEN) - frame.height) / 2, 1);

    const Bounds client = ClientBounds(main);
    EXPECT_NEAR(client.width, Scaled(778), 1);
    EXPECT_NEAR(client.height, Scaled(305), 1);

    struct Place {
        const char* name;
        Bounds design;
    };
    const Place places[] = {
        {"Label2", {27, 22, 731, 40}},    {"Label1", {25, 21, 731, 39}},
        {"Label3", {25, 73, 744, 28}},    {"Label6", {25, 118, 731, 24}},
        {"Label4", {25, 119, 731, 24}},   {"Bevel1", {10, 156, 758, 11}},
        {"Button1", {667, 186, 92, 31}},  {"Bevel2", {10, 226, 758, 12}},
        {"Button2", {18, 256, 220, 31}},  {"Button3", {255, 256, 219, 31}},
        {"Button4", {522, 256, 109, 31}}, {"Button5", {650, 256, 109, 31}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const Bounds bounds = ControlOf(main, place.name).bounds;
        EXPECT_NEAR(bounds.left, Scaled(place.design.left), 1);
        EXPECT_NEAR(bounds.top, Scaled(place.design.top), 1);
        EXPECT_NEAR(bounds.width, Scaled(place.design.width), 1);
        EXPECT_NEAR(bounds.height, Scaled(place.design.height), 1);
    }

    // The prompt is as wide as its text; the edit box starts 20 design pixels
    // after the end of the text and ends at 651.
    const Bounds prompt = ControlOf(main, "Label5").bounds;
    const Bounds edit = ControlOf(main, "Edit1").bounds;
    EXPECT_NEAR(prompt.left, Scaled(25), 1);
    EXPECT_NEAR(prompt.top, Scaled(192), 1);
    EXPECT_GT(prompt.width, 0);
    EXPECT_LT(prompt.left + prompt.width, edit.left);
    // Where the text ends: its width measured here with the prompt's font
    // (the label itself is a little wider than its text).
    EXPECT_NEAR(edit.left,
                prompt.left + PromptTextWidth(ControlOf(main, "Label5").text) + Scaled(20), 1);
    EXPECT_NEAR(edit.left + edit.width, Scaled(651), 1);
    EXPECT_NEAR(edit.top, Scaled(188), 1);
    EXPECT_NEAR(edit.height, Scaled(24), 1);
}

} // namespace
} // namespace e2e
