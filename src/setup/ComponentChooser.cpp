#include "setup/ComponentChooser.h"

#include "forms/Dpi.h"
#include "profile/RussianText.h"

namespace setup {

TInstF4::TInstF4()
    : StaticText1(*this), Panel1(*this), Button1(Panel1), Button2(Panel1), CheckListBox1(*this) {
    SetName("InstF4");
    SetBorderStyle(forms::BorderStyle::Dialog);
    SetPosition(forms::Position::ScreenCenter);
    SetFont(forms::FontDesign{"MS Sans Serif", 11});
    SetDesignClientSize(359, 366);

    StaticText1.SetName("StaticText1");
    StaticText1.SetAlign(forms::Align::Top);
    Panel1.SetName("Panel1");
    Panel1.SetHeight(forms::Scaled(46));
    Panel1.SetAlign(forms::Align::Bottom);
    Button1.SetName("Button1");
    Button1.SetText("OK");
    Button1.SetDesignBounds(180, 11, 75, 25);
    Button1.SetDefault(true);
    Button1.SetModalResult(forms::ModalResult::Ok);
    Button2.SetName("Button2");
    Button2.SetText(Ru(u8"Отмена"));
    Button2.SetDesignBounds(268, 11, 75, 25);
    Button2.SetCancel(true);
    Button2.SetModalResult(forms::ModalResult::Cancel);
    CheckListBox1.SetName("CheckListBox1");
    CheckListBox1.SetDesignItemHeight(13);
    CheckListBox1.SetAlign(forms::Align::Client);

    CheckListBox1.OnClickCheck = [this](forms::CheckListBox&) { CheckListBox1Click(); };
    OnShow = [this](Form&) { FormShow(); };
}

void TInstF4::DetachCheckHandler() {
    CheckListBox1.OnClickCheck = nullptr;
}

void TInstF4::FitListHeight(int designListHeight) {
    SetClientHeight(Panel1.Height() + StaticText1.Height() + forms::Scaled(designListHeight));
}

void TInstF4::FormShow() {
    CheckListBox1.SetFocus();
    // The marks may have changed since the user last saw them (the install
    // driver checks the components already installed), so OK starts from the
    // marks as they are, not from how the last showing left it.
    if (CheckListBox1.OnClickCheck) {
        CheckListBox1Click();
    }
}

void TInstF4::CheckListBox1Click() {
    bool any = false;
    for (int i = 0; i < CheckListBox1.Count() && !any; ++i) {
        any = CheckListBox1.Checked(i);
    }
    Button1.SetEnabled(any);
}

} // namespace setup
