#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Dpi.h"
#include "forms/SessionEnd.h"
#include "forms/Text.h"
#include "forms/WindowClasses.h"
#include "platform/Errors.h"

#include <algorithm>

namespace forms {
namespace {

// Posted to the form when it has been activated, so that OnActivate runs from
// the message loop once the activation itself is complete.
constexpr UINT kActivatedMessage = WM_APP + 0x101;

struct WindowStyles {
    DWORD style;
    DWORD exStyle;
};

WindowStyles StylesFor(BorderStyle border, const BorderIcons& icons, bool appWindow) {
    WindowStyles styles{WS_CLIPCHILDREN, appWindow ? static_cast<DWORD>(WS_EX_APPWINDOW) : 0u};
    switch (border) {
    case BorderStyle::None:
        styles.style |= WS_POPUP;
        return styles;
    case BorderStyle::Single:
        styles.style |= WS_POPUP | WS_CAPTION | WS_BORDER;
        break;
    case BorderStyle::Sizeable:
        styles.style |= WS_POPUP | WS_CAPTION | WS_THICKFRAME;
        break;
    case BorderStyle::Dialog:
        styles.style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        styles.exStyle |= WS_EX_DLGMODALFRAME;
        if (icons.systemMenu) {
            styles.style |= WS_SYSMENU;
        }
        return styles;
    }
    if (icons.systemMenu) {
        styles.style |= WS_SYSMENU;
        if (icons.minimize) {
            styles.style |= WS_MINIMIZEBOX;
        }
        if (icons.maximize) {
            styles.style |= WS_MAXIMIZEBOX;
        }
    }
    return styles;
}

// Every enabled top-level window of the thread except one is disabled for the
// life of this object: what a modal window does to the others.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND keep) : keep_(keep) {
        EnumThreadWindows(GetCurrentThreadId(), &OtherWindowsDisabled::Visit,
                          reinterpret_cast<LPARAM>(this));
        for (HWND window : disabled_) {
            EnableWindow(window, FALSE);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;
    ~OtherWindowsDisabled() { Restore(); }

    void Restore() {
        for (HWND window : disabled_) {
            if (IsWindow(window)) {
                EnableWindow(window, TRUE);
            }
        }
        disabled_.clear();
    }

private:
    static BOOL CALLBACK Visit(HWND window, LPARAM self) {
        auto* me = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != me->keep_ && IsWindowEnabled(window) && IsWindowVisible(window)) {
            me->disabled_.push_back(window);
        }
        return TRUE;
    }
    HWND keep_;
    std::vector<HWND> disabled_;
};

} // namespace

ShiftState CurrentShiftState() {
    return ShiftState{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                      GetKeyState(VK_MENU) < 0};
}

Form::Form()
    : WinControl(Style{RegisteredClass(WindowClass::Form),
                       StylesFor(BorderStyle::Sizeable, BorderIcons{}, false).style, 0},
                 Application::Instance().UtilityWindow()) {
    SetClientSize(Scaled(400), Scaled(300));
}

Form::~Form() {
    if (Application::Exists() && Application::Instance().MainForm() == this) {
        Application::Instance().SetMainForm(nullptr);
    }
}

void Form::SetBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    SetBorderIcons(borderIcons_);
}

void Form::SetBorderIcons(const BorderIcons& icons) {
    borderIcons_ = icons;
    const int width = ClientWidth();
    const int height = ClientHeight();
    const bool isMain = Application::Exists() && Application::Instance().MainForm() == this;
    const WindowStyles styles = StylesFor(borderStyle_, icons, isMain);
    const DWORD kept = GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE;
    SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>(styles.style | kept));
    SetWindowLongW(Handle(), GWL_EXSTYLE, static_cast<LONG>(styles.exStyle));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetClientSize(width, height);
}

void Form::SetClientSize(int width, int height) {
    RECT rect{0, 0, width, height};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)));
    SetWindowPos(Handle(), nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetDesignClientSize(int width, int height) {
    SetClientSize(Scaled(width), Scaled(height));
}

void Form::SetDesignSize(int width, int height) {
    SetWindowPos(Handle(), nullptr, 0, 0, Scaled(width), Scaled(height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetMinSize(int width, int height) {
    minSize_ = SIZE{width, height};
}

void Form::SetDesignMinSize(int width, int height) {
    SetMinSize(Scaled(width), Scaled(height));
}

void Form::SetActiveControl(Control* control) {
    activeWindow_ = control != nullptr ? control->Handle() : nullptr;
    if (control != nullptr && IsWindowVisible(Handle()) && GetActiveWindow() == Handle()) {
        control->SetFocus();
    }
}

Control* Form::ActiveControl() const {
    if (activeWindow_ == nullptr || !IsChild(Handle(), activeWindow_)) {
        return nullptr;
    }
    return FromHandle(activeWindow_);
}

void Form::SetDefaultButton(Button* button, bool isDefault) {
    if (isDefault) {
        defaultButton_ = button;
    } else if (defaultButton_ == button) {
        defaultButton_ = nullptr;
    }
}

void Form::SetCancelButton(Button* button, bool isCancel) {
    if (isCancel) {
        cancelButton_ = button;
    } else if (cancelButton_ == button) {
        cancelButton_ = nullptr;
    }
}

void Form::ApplyPosition() {
    if (position_ == Position::Designed) {
        return;
    }
    RECT area{};
    if (position_ == Position::ScreenCenter) {
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    } else {
        area.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        area.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        area.right = area.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        area.bottom = area.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    }
    const int width = Width();
    const int height = Height();
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(Handle(), nullptr, std::max<int>(left, area.left), std::max<int>(top, area.top), 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
    if (IsWindowVisible(Handle())) {
        SetForegroundWindow(Handle());
        return;
    }
    ApplyPosition();
    if (minimizeOnShow_) {
        ShowWindow(Handle(), SW_SHOWMINIMIZED);
    } else {
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
    }
    FocusActiveControl();
    if (OnShow) {
        OnShow(*this);
    }
}

void Form::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

void Form::Minimize() {
    if (IsWindowVisible(Handle())) {
        ShowWindow(Handle(), SW_MINIMIZE);
    } else {
        minimizeOnShow_ = true;
    }
}

void Form::DoCreate() {
    if (!OnCreate) {
        return;
    }
    try {
        OnCreate(*this);
    } catch (...) {
        Application::ReportCurrentException();
    }
}

bool Form::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(*this, canClose);
    }
    return canClose;
}

void Form::Close() {
    if (modal_) {
        // The modal loop asks OnCloseQuery and OnClose when it sees the result.
        modalResult_ = ModalResult::Cancel;
        return;
    }
    if (!CloseQuery()) {
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (OnClose) {
        OnClose(*this, action);
    }
    if (action == CloseAction::None) {
        return;
    }
    auto& application = Application::Instance();
    if (application.MainForm() == this) {
        Hide();
        application.Terminate();
    } else if (action == CloseAction::Minimize) {
        Minimize();
    } else {
        Hide();
    }
}

bool Form::CloseModal() {
    if (!CloseQuery()) {
        modalResult_ = ModalResult::None;
        return false;
    }
    CloseAction action = CloseAction::Hide;
    if (OnClose) {
        OnClose(*this, action);
    }
    if (action == CloseAction::None) {
        modalResult_ = ModalResult::None;
        return false;
    }
    return true;
}

ModalResult Form::ShowModal() {
    auto& application = Application::Instance();
    if (modal_ || IsWindowVisible(Handle())) {
        throw EProgramFault("a visible window cannot be shown modally");
    }
    // However the loop is left (an exception from OnShow included), the other
    // windows are enabled again before this one disappears, so that the
    // system gives the activation back to one of them and not to another
    // program.
    struct ModalScope {
        Form& form;
        HWND previous = GetActiveWindow();
        OtherWindowsDisabled disabled{form.Handle()};
        ~ModalScope() {
            disabled.Restore();
            form.Hide();
            if (previous != nullptr && IsWindow(previous) && IsWindowVisible(previous)) {
                SetActiveWindow(previous);
            }
            form.modal_ = false;
            form.modalResult_ = ModalResult::None;
        }
    } scope{*this};
    modal_ = true;
    modalResult_ = ModalResult::None;

    Show();
    while (!application.Terminated()) {
        if (modalResult_ != ModalResult::None && CloseModal()) {
            break;
        }
        application.HandleMessage();
    }
    return application.Terminated() && modalResult_ == ModalResult::None ? ModalResult::None
                                                                         : modalResult_;
}

void Form::FocusActiveControl() {
    if (Control* active = ActiveControl(); active != nullptr && active->CanFocus()) {
        active->SetFocus();
        return;
    }
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(Handle(), focus)) {
        return;
    }
    std::vector<Control*> stops;
    CollectTabStops(stops);
    if (!stops.empty()) {
        stops.front()->SetFocus();
    }
}

void Form::SelectNext(Control* from, bool forward) {
    std::vector<Control*> stops;
    CollectTabStops(stops);
    if (stops.empty()) {
        return;
    }
    auto at = std::find(stops.begin(), stops.end(), from);
    std::size_t index = 0;
    if (at == stops.end()) {
        index = forward ? 0 : stops.size() - 1;
    } else {
        const std::size_t current = static_cast<std::size_t>(at - stops.begin());
        index =
            forward ? (current + 1) % stops.size() : (current + stops.size() - 1) % stops.size();
    }
    stops[index]->SetFocus();
}

bool Form::DialogKey(int key, ShiftState shift) {
    Control* focused = FromHandle(GetFocus());
    if (focused != nullptr && focused->ParentForm() != this) {
        focused = nullptr;
    }
    switch (key) {
    case VK_TAB:
        if (shift.ctrl || shift.alt) {
            return false;
        }
        SelectNext(focused, !shift.shift);
        return true;
    case VK_RETURN:
        if (auto* button = dynamic_cast<Button*>(focused)) {
            button->Click();
            return true;
        }
        if (defaultButton_ != nullptr && defaultButton_->Visible() && defaultButton_->Enabled()) {
            defaultButton_->Click();
            return true;
        }
        return false;
    case VK_ESCAPE:
        if (cancelButton_ != nullptr && cancelButton_->Visible() && cancelButton_->Enabled()) {
            cancelButton_->Click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool Form::PreviewKey(MSG& message) {
    if (!IsWindowEnabled(Handle())) {
        return false;
    }
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        int key = static_cast<int>(message.wParam);
        const ShiftState shift = CurrentShiftState();
        if (keyPreview_ && OnKeyDown) {
            OnKeyDown(*this, key, shift);
            if (key == 0) {
                return true;
            }
            message.wParam = static_cast<WPARAM>(key);
        }
        return message.message == WM_KEYDOWN && DialogKey(key, shift);
    }
    case WM_CHAR: {
        if (!keyPreview_ || !OnKeyPress) {
            return false;
        }
        const wchar_t typed[1] = {static_cast<wchar_t>(message.wParam)};
        std::string narrow = FromWide(std::wstring_view(typed, 1));
        char key = narrow.empty() ? '\0' : narrow[0];
        const char before = key;
        OnKeyPress(*this, key);
        if (key == 0) {
            return true;
        }
        if (key != before) {
            const std::wstring wide = ToWide(std::string_view(&key, 1));
            message.wParam = wide.empty() ? 0 : static_cast<WPARAM>(wide[0]);
        }
        return false;
    }
    default:
        return false;
    }
}

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_QUERYENDSESSION:
        if (EndSessionBlocked()) {
            return FALSE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(Handle(), focus)) {
                activeWindow_ = focus;
            }
        } else {
            PostMessageW(Handle(), kActivatedMessage, 0, 0);
        }
        break;
    case WM_SETFOCUS:
        FocusActiveControl();
        return 0;
    case kChildFocusedMessage:
        activeWindow_ = reinterpret_cast<HWND>(wParam);
        return 0;
    case kActivatedMessage:
        if (IsWindowVisible(Handle())) {
            if (OnActivate) {
                OnActivate(*this);
            }
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minSize_.cx);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minSize_.cy);
        return 0;
    }
    default:
        break;
    }
    return WinControl::WndProc(message, wParam, lParam);
}

} // namespace forms
