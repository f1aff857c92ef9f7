#pragma once
// The fixture of the scenarios: builds a distribution, starts its setup.exe and
// reads and answers the setup's windows.
#include "e2e/driver/Process.h"
#include "e2e/driver/Screenshot.h"
#include "e2e/driver/Windows.h"
#include "e2e/scenarios/Distribution.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// The first start in a fresh Wine prefix is slow; later ones take well under a
// second.
inline constexpr Milliseconds kStartTimeout = 30s;
inline constexpr Milliseconds kTimeout = 5s;
// How long a window that must not appear is given to show up anyway.
inline constexpr Milliseconds kAbsenceWait = 1500ms;

// A message dialog: its caption, message and buttons from left to right.
struct Dialog {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
};

class SetupTest : public testing::Test {
protected:
    // The program, its archive, readme.txt and license.txt.
    static DistributionContent StandardContent();

    // Starts the distribution's setup in the given working directory, by
    // default the distribution's folder, with the given command-line
    // arguments, and without standard handles, as Explorer starts it.
    void Start(const DistributionContent& content = StandardContent(),
               const std::optional<std::string>& workingDirectory = std::nullopt,
               const std::string& arguments = {});
    // A visible top-level window of the setup; null when none appears within
    // the timeout or the setup ends first.
    HWND WaitForSetupWindow(const std::string& caption, Milliseconds timeout);
    // The same for the window to which the framework gave this name.
    HWND WaitForNamedWindow(const std::string& name, Milliseconds timeout = kTimeout);
    // The main window once it is visible; null (and a failure) when it is not.
    HWND WaitForMainWindow();

    std::optional<Dialog> WaitForDialog(const std::string& caption,
                                        Milliseconds timeout = kTimeout);
    // Presses the dialog's button and waits until the dialog is gone.
    bool Answer(const Dialog& dialog, const std::string& button);
    // The control with this framework name; a failure when there is none.
    ControlInfo ControlOf(HWND window, const std::string& name);
    // Visible top-level windows of the setup with this caption.
    std::size_t WindowCount(const std::string& caption);
    // The window as the screen shows it, once it has had time to paint.
    Image Picture(HWND window);
    // Saves the window's picture as <build>/e2e-screenshots/<name>.bmp.
    void SaveScreenshot(HWND window, const std::string& name);

    Process& Program() { return *process_; }
    const Distribution& Dist() { return *distribution_; }

private:
    template <typename Find> HWND WaitWhileRunning(Milliseconds timeout, Find find);

    std::optional<Distribution> distribution_;
    std::optional<Process> process_;
};

} // namespace e2e
