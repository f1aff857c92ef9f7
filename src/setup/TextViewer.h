#pragma once
// The text viewer (InstF2): the product description or the licence agreement
// beside the setup, its hard-wrapped lines joined into paragraphs so that the
// viewer wraps them to its own width.
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "profile/SetupProfile.h"

namespace setup {

class TInstF2 : public forms::Form {
public:
    explicit TInstF2(const TSetupProfile& profile);

    // Kind 1: readme.txt, kind 2: license.txt. A file that is not there shows
    // nothing; one that cannot be read raises an error and shows nothing.
    void ShowTextFile(int kind);

    forms::Panel Panel1;
    forms::Button Button1;
    forms::Memo Memo1;

private:
    void FormShow();
    void FormKeyPress(char& key);

    const TSetupProfile& profile_;
};

} // namespace setup
