#include "forms/Label.h"

#include "forms/SelfPaint.h"
#include "forms/Text.h"
#include "forms/WindowClasses.h"

namespace forms {

Label::Label(WinControl& parent)
    : Control(parent, Style{RegisteredClass(WindowClass::Label), WS_VISIBLE}),
      color_(GetSysColor(COLOR_BTNTEXT)) {}

void Label::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Changed();
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Changed();
}

void Label::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    Changed();
}

void Label::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Changed();
}

void Label::SetColor(COLORREF color) {
    color_ = color;
    Changed();
}

void Label::TextChanged() {
    const std::string text = Text();
    text_ = ToWide(text);
    Changed();
}

void Label::FontChanged() {
    Changed();
}

UINT Label::DrawFlags() const {
    UINT flags = DT_NOPREFIX | DT_EXPANDTABS;
    if (wordWrap_) {
        flags |= DT_WORDBREAK;
    }
    switch (alignment_) {
    case Alignment::Left:
        flags |= DT_LEFT;
        break;
    case Alignment::Right:
        flags |= DT_RIGHT;
        break;
    case Alignment::Center:
        flags |= DT_CENTER;
        break;
    }
    return flags;
}

SIZE Label::MeasuredText() const {
    WindowDc dc(Handle());
    SelectedObject font(dc.get(), FontHandle());
    RECT rect{0, 0, wordWrap_ ? Width() : 0, 0};
    // An empty text still takes the height of a line, as it does when drawn.
    const std::wstring measured = text_.empty() ? std::wstring(L" ") : text_;
    DrawTextW(dc.get(), measured.c_str(), static_cast<int>(measured.size()), &rect,
              DrawFlags() | DT_CALCRECT);
    return SIZE{text_.empty() ? 0 : rect.right - rect.left, rect.bottom - rect.top};
}

SIZE Label::TextExtent() const {
    // Glyphs may be drawn up to about one per cent wider than the system
    // measures them (seen with Wine's font rendering), so the measured width
    // gets an allowance that keeps the last letters from being cut off.
    const SIZE measured = MeasuredText();
    const int width = measured.cx;
    return SIZE{text_.empty() ? 0 : width + width / 50 + 2, measured.cy};
}

int Label::TextWidth() const {
    return MeasuredText().cx;
}

void Label::Changed() {
    if (autoSize_) {
        const SIZE extent = TextExtent();
        if (wordWrap_) {
            SetHeight(extent.cy);
        } else {
            const int right = Left() + Width();
            const int left = alignment_ == Alignment::Right ? right - extent.cx : Left();
            SetBounds(left, Top(), extent.cx, extent.cy);
        }
    }
    Invalidate();
    // Transparent labels above this one show it through.
    if (WinControl* parent = Parent()) {
        RECT mine{};
        GetWindowRect(Handle(), &mine);
        bool above = false;
        for (Control* sibling : parent->Children()) {
            if (sibling == this) {
                above = true;
                continue;
            }
            RECT theirs{};
            RECT overlap{};
            GetWindowRect(sibling->Handle(), &theirs);
            if (above && IntersectRect(&overlap, &mine, &theirs)) {
                sibling->Invalidate();
            }
        }
    }
}

void Label::PaintOnto(HDC dc, POINT offset) {
    RECT rect{offset.x, offset.y, offset.x + Width(), offset.y + Height()};
    if (!transparent_) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    }
    SelectedObject font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Enabled() ? color_ : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &rect, DrawFlags());
}

void Label::Paint(HDC target) {
    RECT client{};
    GetClientRect(Handle(), &client);
    if (client.right <= 0 || client.bottom <= 0) {
        return;
    }
    // Drawn off screen first, so that the background and the text underneath
    // never flicker through.
    UniqueMemoryDc dc(CreateCompatibleDC(target));
    UniqueBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
    SelectedObject selected(dc.get(), bitmap.get());
    if (transparent_ && Parent() != nullptr) {
        Parent()->PaintUnder(*this, dc.get(), client);
    }
    PaintOnto(dc.get(), POINT{0, 0});
    BitBlt(target, 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

LRESULT Label::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto result = HandleSelfPaint(Handle(), message, wParam, [this](HDC dc) { Paint(dc); })) {
        return *result;
    }
    return Control::WndProc(message, wParam, lParam);
}

} // namespace forms
