#include "forms/Timer.h"

#include "forms/Application.h"
#include "forms/CommonControls.h"
#include "forms/WindowClasses.h"
#include "platform/Errors.h"

namespace forms {
namespace {
constexpr UINT_PTR kTimerId = 1;
}

Timer::Timer() {
    window_.reset(CreateWindowExW(0, RegisteredClass(WindowClass::Utility), L"", 0, 0, 0, 0, 0,
                                  HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!window_) {
        throw EGeneralError("cannot create a timer window");
    }
    comctl32::SetWindowSubclass(window_.get(), &Timer::Proc, 1, reinterpret_cast<DWORD_PTR>(this));
}

Timer::~Timer() {
    KillTimer(window_.get(), kTimerId);
    comctl32::RemoveWindowSubclass(window_.get(), &Timer::Proc, 1);
}

void Timer::SetInterval(unsigned milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void Timer::Restart() {
    KillTimer(window_.get(), kTimerId);
    if (enabled_ && interval_ > 0) {
        SetTimer(window_.get(), kTimerId, interval_, nullptr);
    }
}

LRESULT CALLBACK Timer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR self) {
    if (message == WM_TIMER && wParam == kTimerId) {
        auto* timer = reinterpret_cast<Timer*>(self);
        // A tick left in the queue after the timer was disabled is dropped.
        if (timer->enabled_ && timer->OnTimer) {
            try {
                timer->OnTimer(*timer);
            } catch (...) {
                Application::ReportCurrentException();
            }
        }
        return 0;
    }
    return comctl32::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace forms
