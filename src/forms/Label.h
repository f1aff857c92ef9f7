#pragma once
#include "forms/Control.h"

namespace forms {

enum class Alignment { Left, Right, Center };

// A line (or, word-wrapped, a block) of text. The label paints itself; a
// transparent label shows what lies under it (the background and the labels
// created before it), so that a title can carry a shadow drawn by a second
// label below it.
class Label : public Control {
public:
    explicit Label(WinControl& parent);

    void SetTransparent(bool transparent);
    // An auto-sized label takes the size of its text (only its height when it
    // wraps words); a right-aligned one keeps its right edge.
    void SetAutoSize(bool autoSize);
    void SetAlignment(Alignment alignment);
    void SetWordWrap(bool wordWrap);
    void SetColor(COLORREF color);
    COLORREF Color() const { return color_; }

    // The size the text needs with the current font (at the current width
    // when words wrap), with a small allowance for the font's rendering.
    SIZE TextExtent() const;
    // The width of the text as the system measures it, without that
    // allowance: where the text really ends.
    int TextWidth() const;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void TextChanged() override;
    void FontChanged() override;
    bool PaintsThrough() const override { return true; }
    void PaintOnto(HDC dc, POINT offset) override;

private:
    UINT DrawFlags() const;
    SIZE MeasuredText() const;
    void Paint(HDC dc);
    void Changed();

    std::wstring text_;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    Alignment alignment_ = Alignment::Left;
    COLORREF color_;
};

} // namespace forms
