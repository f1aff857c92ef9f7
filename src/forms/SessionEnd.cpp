#include "forms/SessionEnd.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Text.h"

#include <bit>
#include <windows.h>

namespace forms {

namespace {

int blocks = 0;
// The window the system was given the reason for; null when it was not.
HWND reasonWindow = nullptr;

// user32 is loaded with the program; asking for its handle loads nothing.
template <typename Function> Function* User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr : std::bit_cast<Function*>(GetProcAddress(user32, name));
}

// The window that stands for the application: the main form, else the
// hidden utility window.
HWND ApplicationWindow() {
    if (!Application::Exists()) {
        return nullptr;
    }
    const Application& application = Application::Instance();
    return application.MainForm() != nullptr ? application.MainForm()->Handle()
                                             : application.UtilityWindow();
}

} // namespace

EndSessionBlock::EndSessionBlock(std::string_view reason) {
    if (blocks++ > 0) {
        return;
    }
    static const auto create =
        User32Function<decltype(::ShutdownBlockReasonCreate)>("ShutdownBlockReasonCreate");
    const HWND window = ApplicationWindow();
    if (create != nullptr && window != nullptr && create(window, ToWide(reason).c_str())) {
        reasonWindow = window;
    }
}

EndSessionBlock::~EndSessionBlock() {
    if (--blocks > 0) {
        return;
    }
    static const auto destroy =
        User32Function<decltype(::ShutdownBlockReasonDestroy)>("ShutdownBlockReasonDestroy");
    if (destroy != nullptr && reasonWindow != nullptr && IsWindow(reasonWindow)) {
        destroy(reasonWindow);
    }
    reasonWindow = nullptr;
}

bool EndSessionBlocked() {
    return blocks > 0;
}

} // namespace forms
