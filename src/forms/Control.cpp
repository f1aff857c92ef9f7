#include "forms/Control.h"

#include "forms/Application.h"
#include "forms/CommonControls.h"
#include "forms/Dpi.h"
#include "forms/Form.h"
#include "forms/Text.h"
#include "forms/WaitCursor.h"
#include "forms/WindowClasses.h"
#include "platform/Errors.h"

#include <algorithm>

namespace forms {
namespace {

constexpr const wchar_t* kControlProperty = L"MirvaleControl";

RECT BoundsInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    if (HWND parent = GetParent(window);
        parent != nullptr && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

} // namespace

Control::Control(WinControl& parent, const Style& style) : parent_(&parent) {
    HWND window = CreateWindowExW(style.exStyle, style.className, L"",
                                  style.style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                  parent.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        throw EGeneralError("cannot create a window");
    }
    // A later control lies above the earlier ones.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Attach(window);
    parent.children_.push_back(this);
    ApplyFont();
}

Control::Control(const Style& style, HWND owner) {
    HWND window = CreateWindowExW(style.exStyle, style.className, L"", style.style, 0, 0, 0, 0,
                                  owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        throw EGeneralError("cannot create a window");
    }
    Attach(window);
}

Control::~Control() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (handle_ != nullptr) {
        HWND window = handle_;
        Detach();
        DestroyWindow(window);
    }
}

void Control::Attach(HWND window) {
    handle_ = window;
    SetPropW(window, kControlProperty, this);
    comctl32::SetWindowSubclass(window, &Control::SubclassProc, 1,
                                reinterpret_cast<DWORD_PTR>(this));
}

void Control::Detach() {
    if (handle_ == nullptr) {
        return;
    }
    comctl32::RemoveWindowSubclass(handle_, &Control::SubclassProc, 1);
    RemovePropW(handle_, kControlProperty);
    if (nameAtom_ != 0) {
        RemovePropW(handle_, kNameProperty);
        GlobalDeleteAtom(nameAtom_);
        nameAtom_ = 0;
    }
    handle_ = nullptr;
}

Control* Control::FromHandle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    return static_cast<Control*>(GetPropW(window, kControlProperty));
}

LRESULT CALLBACK Control::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
    auto* control = reinterpret_cast<Control*>(self);
    if (message == WM_NCDESTROY) {
        control->Detach();
        return comctl32::DefSubclassProc(window, message, wParam, lParam);
    }
    if (message == WM_SETCURSOR && WaitCursor::Active()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
    }
    if (message == WM_SETFOCUS && control->parent_ != nullptr) {
        // The form remembers the focused control as its active control.
        if (Form* form = control->ParentForm()) {
            SendMessageW(form->Handle(), kChildFocusedMessage, reinterpret_cast<WPARAM>(window), 0);
        }
    }
    // No exception may cross the system's window procedure frames: one that
    // escapes an event handler is reported here and the program goes on.
    try {
        return control->WndProc(message, wParam, lParam);
    } catch (...) {
        Application::ReportCurrentException();
        return 0;
    }
}

LRESULT Control::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc(message, wParam, lParam);
}

LRESULT Control::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return comctl32::DefSubclassProc(handle_, message, wParam, lParam);
}

Form* Control::ParentForm() {
    Control* control = this;
    while (control->parent_ != nullptr) {
        control = control->parent_;
    }
    return dynamic_cast<Form*>(control);
}

void Control::SetName(std::string_view name) {
    name_ = std::string(name);
    if (nameAtom_ != 0) {
        RemovePropW(handle_, kNameProperty);
        GlobalDeleteAtom(nameAtom_);
    }
    nameAtom_ = GlobalAddAtomW(ToWide(name_).c_str());
    SetPropW(handle_, kNameProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(nameAtom_)));
}

int Control::Left() const {
    return BoundsInParent(handle_).left;
}
int Control::Top() const {
    return BoundsInParent(handle_).top;
}
int Control::Width() const {
    const RECT rect = BoundsInParent(handle_);
    return rect.right - rect.left;
}
int Control::Height() const {
    const RECT rect = BoundsInParent(handle_);
    return rect.bottom - rect.top;
}

void Control::SetBounds(int left, int top, int width, int height) {
    SetWindowPos(handle_, nullptr, left, top, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetDesignBounds(int left, int top, int width, int height) {
    SetBounds(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

void Control::SetAlign(Align align) {
    align_ = align;
    if (parent_ != nullptr) {
        parent_->Realign();
    }
}

bool Control::Visible() const {
    return (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetVisible(bool visible) {
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
    if (parent_ != nullptr && align_ != Align::None) {
        parent_->Realign();
    }
}

bool Control::Enabled() const {
    return IsWindowEnabled(handle_) != FALSE;
}

void Control::SetEnabled(bool enabled) {
    EnableWindow(handle_, enabled ? TRUE : FALSE);
}

std::string Control::Text() const {
    const int length = GetWindowTextLengthW(handle_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return FromWide(text);
}

void Control::SetText(std::string_view text) {
    SetWindowTextW(handle_, ToWide(text).c_str());
    TextChanged();
}

void Control::SetFont(const FontDesign& design) {
    font_.emplace(design);
    ApplyFont();
    FontChanged();
}

HFONT Control::FontHandle() const {
    if (font_) {
        return font_->get();
    }
    if (parent_ != nullptr) {
        return parent_->FontHandle();
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void Control::ApplyFont() {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
}

void Control::SetStyleBit(DWORD bit, bool on) {
    LONG style = GetWindowLongW(handle_, GWL_STYLE);
    style = on ? (style | static_cast<LONG>(bit)) : (style & ~static_cast<LONG>(bit));
    SetWindowLongW(handle_, GWL_STYLE, style);
}

void Control::SetFocus() {
    ::SetFocus(handle_);
}

bool Control::Focused() const {
    return GetFocus() == handle_;
}

bool Control::CanFocus() const {
    const LONG style = GetWindowLongW(handle_, GWL_STYLE);
    return (style & WS_TABSTOP) != 0 && IsWindowVisible(handle_) && IsWindowEnabled(handle_);
}

void Control::Invalidate() {
    InvalidateRect(handle_, nullptr, TRUE);
}

// --- WinControl ---------------------------------------------------------------

int WinControl::ClientWidth() const {
    RECT rect{};
    GetClientRect(Handle(), &rect);
    return rect.right;
}

int WinControl::ClientHeight() const {
    RECT rect{};
    GetClientRect(Handle(), &rect);
    return rect.bottom;
}

void WinControl::Realign() {
    RECT free{};
    GetClientRect(Handle(), &free);
    for (Control* child : children_) {
        if (!child->Visible()) {
            continue;
        }
        const int height = child->Height();
        switch (child->GetAlign()) {
        case Align::Top:
            // The child may change its height for the new width (StaticText).
            child->SetBounds(free.left, free.top, free.right - free.left, height);
            free.top += child->Height();
            break;
        case Align::Bottom:
            child->SetBounds(free.left, free.bottom - height, free.right - free.left, height);
            free.bottom -= child->Height();
            break;
        default:
            break;
        }
    }
    for (Control* child : children_) {
        if (child->Visible() && child->GetAlign() == Align::Client) {
            child->SetBounds(free.left, free.top, free.right - free.left, free.bottom - free.top);
        }
    }
}

void WinControl::ParentResized() {
    const SIZE size{ClientWidth(), ClientHeight()};
    if (lastClientSize_.cx >= 0) {
        const int dx = size.cx - lastClientSize_.cx;
        if (dx != 0) {
            for (Control* child : children_) {
                if (child->AnchoredRight() && child->GetAlign() == Align::None) {
                    child->SetLeft(child->Left() + dx);
                }
            }
        }
    }
    lastClientSize_ = size;
    Realign();
}

void WinControl::PaintBackground(HDC dc, const RECT& rectInClient) {
    FillRect(dc, &rectInClient, GetSysColorBrush(COLOR_BTNFACE));
}

void WinControl::PaintUnder(const Control& child, HDC dc, const RECT& rect) {
    const RECT childRect = BoundsInParent(child.Handle());
    const POINT toChild{-childRect.left, -childRect.top};
    RECT inClient = rect;
    OffsetRect(&inClient, childRect.left, childRect.top);
    // Paint as the parent: with the parent's coordinates shifted onto the child's.
    POINT oldOrigin{};
    SetViewportOrgEx(dc, toChild.x, toChild.y, &oldOrigin);
    PaintBackground(dc, inClient);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    for (Control* sibling : children_) {
        if (sibling == &child) {
            break;
        }
        if (!sibling->PaintsThrough() || !sibling->Visible()) {
            continue;
        }
        const RECT siblingRect = BoundsInParent(sibling->Handle());
        RECT overlap{};
        if (IntersectRect(&overlap, &siblingRect, &childRect)) {
            sibling->PaintOnto(
                dc, POINT{siblingRect.left - childRect.left, siblingRect.top - childRect.top});
        }
    }
}

void WinControl::CollectTabStops(std::vector<Control*>& out) const {
    for (Control* child : children_) {
        if (auto* container = dynamic_cast<WinControl*>(child)) {
            if (container->Visible() && container->Enabled()) {
                container->CollectTabStops(out);
            }
        } else if (child->CanFocus()) {
            out.push_back(child);
        }
    }
}

LRESULT WinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        ParentResized();
        break;
    case WM_COMMAND:
        if (lParam != 0) {
            if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
                child->Command(HIWORD(wParam));
                return 0;
            }
        }
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (Control* child = FromHandle(item->hwndItem);
            child != nullptr && child->DrawItem(*item)) {
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    default:
        break;
    }
    return Control::WndProc(message, wParam, lParam);
}

} // namespace forms
