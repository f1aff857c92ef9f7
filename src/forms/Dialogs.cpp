#include "forms/Dialogs.h"

#include "forms/MessageDialog.h"
#include "forms/Text.h"

#include <algorithm>

namespace forms {
using namespace literals;

namespace {

DialogHook*& HookSlot() {
    static DialogHook* hook = nullptr;
    return hook;
}

bool Has(const std::vector<MsgButton>& buttons, MsgButton button) {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

} // namespace

std::string KindCaption(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return "Предупреждение"_cp;
    case MsgKind::Error:
        return "Ошибка"_cp;
    case MsgKind::Information:
        return "Информация"_cp;
    case MsgKind::Confirmation:
        return "Подтверждение"_cp;
    }
    return {};
}

std::string ButtonText(MsgButton button) {
    switch (button) {
    case MsgButton::Ok:
        return "OK";
    case MsgButton::Cancel:
        return "Отмена"_cp;
    case MsgButton::Yes:
        return "Да"_cp;
    case MsgButton::No:
        return "Нет"_cp;
    case MsgButton::Retry:
        return "Повтор"_cp;
    case MsgButton::Next:
        return "Далее"_cp;
    }
    return {};
}

ModalResult ResultOf(MsgButton button) {
    switch (button) {
    case MsgButton::Ok:
        return ModalResult::Ok;
    case MsgButton::Cancel:
        return ModalResult::Cancel;
    case MsgButton::Yes:
        return ModalResult::Yes;
    case MsgButton::No:
        return ModalResult::No;
    case MsgButton::Retry:
        return ModalResult::Retry;
    case MsgButton::Next:
        return ModalResult::Next;
    }
    return ModalResult::None;
}

std::optional<MsgButton> DefaultButtonOf(const std::vector<MsgButton>& buttons) {
    for (MsgButton preferred : {MsgButton::Ok, MsgButton::Yes}) {
        if (Has(buttons, preferred)) {
            return preferred;
        }
    }
    if (buttons.empty()) {
        return std::nullopt;
    }
    return buttons.front();
}

std::optional<MsgButton> CancelButtonOf(const std::vector<MsgButton>& buttons) {
    for (MsgButton preferred : {MsgButton::Cancel, MsgButton::No, MsgButton::Ok}) {
        if (Has(buttons, preferred)) {
            return preferred;
        }
    }
    return std::nullopt;
}

ModalResult MessageDlg(std::string_view text, MsgKind kind, std::vector<MsgButton> buttons) {
    return MessageDlgWithCaption(KindCaption(kind), text, kind, std::move(buttons));
}

ModalResult MessageDlgWithCaption(std::string_view caption, std::string_view text, MsgKind kind,
                                  std::vector<MsgButton> buttons) {
    if (buttons.empty()) {
        buttons.push_back(MsgButton::Ok);
    }
    MessageRequest request{kind, std::string(caption), std::string(text), std::move(buttons)};
    DialogHook* hook = HookSlot();
    return hook != nullptr ? hook->Message(request) : ShowMessageDialog(request);
}

DialogHook* InstalledDialogHook() {
    return HookSlot();
}

ScopedDialogHook::ScopedDialogHook(DialogHook& hook) : previous_(HookSlot()) {
    HookSlot() = &hook;
}

ScopedDialogHook::~ScopedDialogHook() {
    HookSlot() = previous_;
}

} // namespace forms
