#include "uninstall/WindowUi.h"

#include "forms/Dialogs.h"

namespace uninstall {

bool WindowUi::Confirm(const std::string& title, const std::string& question) {
    return forms::MessageDlgWithCaption(title, question, forms::MsgKind::Confirmation,
                                        {forms::MsgButton::Yes, forms::MsgButton::No}) ==
           forms::ResultOf(forms::MsgButton::Yes);
}

bool WindowUi::AskRetry(const std::string& text) {
    return forms::MessageDlg(text, forms::MsgKind::Warning,
                             {forms::MsgButton::Retry, forms::MsgButton::Next}) ==
           forms::ResultOf(forms::MsgButton::Retry);
}

void WindowUi::ShowReport(const std::string& text) {
    forms::MessageDlg(text, forms::MsgKind::Information, {forms::MsgButton::Ok});
}

void WindowUi::ShowError(const std::string& text) {
    forms::MessageDlg(text, forms::MsgKind::Error, {forms::MsgButton::Ok});
}

} // namespace uninstall
