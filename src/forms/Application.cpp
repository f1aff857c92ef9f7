#include "forms/Application.h"

#include "forms/CommonControls.h"
#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "forms/SessionEnd.h"
#include "forms/Text.h"
#include "forms/WindowClasses.h"
#include "platform/Errors.h"

#include <exception>

namespace forms {
using namespace literals;

namespace {

Application* current = nullptr;

// Posted to the utility window; lParam owns a std::function<void()>.
constexpr UINT kQueuedWorkMessage = WM_APP + 0x102;

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR;
}

} // namespace

Application::Application() {
    if (current != nullptr) {
        throw EProgramFault("there is already an application");
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    comctl32::InitCommonControlsEx(&controls);
    utility_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, RegisteredClass(WindowClass::Utility), L"",
                                   WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    SetWindowLongPtrW(utility_.get(), GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&Application::UtilityProc));
    current = this;
}

Application::~Application() {
    // Forms go in the reverse order of their creation.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    MSG message;
    while (
        PeekMessageW(&message, utility_.get(), kQueuedWorkMessage, kQueuedWorkMessage, PM_REMOVE)) {
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
    }
    // A quit message left over from Terminate must not end the next loop.
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    current = nullptr;
}

Application& Application::Instance() {
    if (current == nullptr) {
        throw EProgramFault("no application");
    }
    return *current;
}

bool Application::Exists() {
    return current != nullptr;
}

void Application::SetTitle(std::string title) {
    title_ = std::move(title);
    SetWindowTextW(utility_.get(), ToWide(title_).c_str());
}

void Application::Adopt(std::unique_ptr<Form> form) {
    Form& adopted = *form;
    forms_.push_back(std::move(form));
    if (mainForm_ == nullptr) {
        mainForm_ = &adopted;
        // The main form stands for the program on the taskbar.
        SetWindowLongW(adopted.Handle(), GWL_EXSTYLE,
                       GetWindowLongW(adopted.Handle(), GWL_EXSTYLE) | WS_EX_APPWINDOW);
    }
    adopted.DoCreate();
}

void Application::Run() {
    if (terminated_) {
        return;
    }
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    while (!terminated_) {
        HandleMessage();
    }
}

void Application::HandleMessage() {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        terminated_ = true;
        return;
    }
    Dispatch(message);
}

void Application::ProcessMessages() {
    MSG message;
    while (!terminated_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        Dispatch(message);
    }
}

void Application::Dispatch(MSG& message) {
    if (IsKeyMessage(message.message) && message.hwnd != nullptr) {
        auto* form = dynamic_cast<Form*>(Control::FromHandle(GetAncestor(message.hwnd, GA_ROOT)));
        if (form != nullptr) {
            try {
                if (form->PreviewKey(message)) {
                    return;
                }
            } catch (...) {
                ReportCurrentException();
                return;
            }
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Application::Terminate() {
    if (!terminated_) {
        terminated_ = true;
        PostQuitMessage(0);
    }
}

void Application::Queue(std::function<void()> work) {
    auto* owned = new std::function<void()>(std::move(work));
    if (!PostMessageW(utility_.get(), kQueuedWorkMessage, 0, reinterpret_cast<LPARAM>(owned))) {
        delete owned;
    }
}

LRESULT CALLBACK Application::UtilityProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kQueuedWorkMessage) {
        std::unique_ptr<std::function<void()>> work(
            reinterpret_cast<std::function<void()>*>(lParam));
        try {
            (*work)();
        } catch (...) {
            ReportCurrentException();
        }
        return 0;
    }
    if (message == WM_QUERYENDSESSION && EndSessionBlocked()) {
        return FALSE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Application::ReportCurrentException() {
    std::string text;
    try {
        throw;
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
        text = "Непредвиденная ошибка."_cp;
    }
    // The error box is the last line of defence: nothing may leave it.
    static bool reporting = false;
    if (reporting) {
        return;
    }
    reporting = true;
    try {
        MessageDlg(text, MsgKind::Error, {MsgButton::Ok});
    } catch (...) {
    }
    reporting = false;
}

} // namespace forms
