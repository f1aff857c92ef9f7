#include "engine/FormsUnzipHost.h"

#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "forms/Text.h"
#include "platform/Files.h"

#include <vector>

namespace engine {
using namespace forms::literals;

namespace {

forms::MsgKind KindOf(TUnzipHost::TBoxKind kind) {
    switch (kind) {
    case TUnzipHost::TBoxKind::Information:
        return forms::MsgKind::Information;
    case TUnzipHost::TBoxKind::Warning:
        return forms::MsgKind::Warning;
    case TUnzipHost::TBoxKind::Error:
        return forms::MsgKind::Error;
    case TUnzipHost::TBoxKind::Confirmation:
        return forms::MsgKind::Confirmation;
    }
    return forms::MsgKind::Information;
}

std::vector<forms::MsgButton> ButtonsOf(TUnzipHost::TBoxButtons buttons) {
    switch (buttons) {
    case TUnzipHost::TBoxButtons::Ok:
        return {forms::MsgButton::Ok};
    case TUnzipHost::TBoxButtons::OkCancel:
        return {forms::MsgButton::Ok, forms::MsgButton::Cancel};
    case TUnzipHost::TBoxButtons::YesNo:
        return {forms::MsgButton::Yes, forms::MsgButton::No};
    }
    return {forms::MsgButton::Ok};
}

TUnzipHost::TBoxAnswer AnswerOf(forms::ModalResult result, TUnzipHost::TBoxButtons buttons) {
    using TBoxAnswer = TUnzipHost::TBoxAnswer;
    using TBoxButtons = TUnzipHost::TBoxButtons;
    switch (buttons) {
    case TBoxButtons::Ok:
        return TBoxAnswer::Ok;
    case TBoxButtons::OkCancel:
        return result == forms::ModalResult::Ok ? TBoxAnswer::Ok : TBoxAnswer::Cancel;
    case TBoxButtons::YesNo:
        return result == forms::ModalResult::Yes ? TBoxAnswer::Yes : TBoxAnswer::No;
    }
    return TBoxAnswer::Cancel;
}

} // namespace

TUnzipHost::TBoxAnswer TFormsUnzipHost::ShowMessageBox(TBoxKind kind, std::string_view caption,
                                                       std::string_view text, TBoxButtons buttons) {
    const forms::MsgKind msgKind = KindOf(kind);
    const std::string shownCaption =
        caption.empty() ? forms::KindCaption(msgKind) : std::string(caption);
    return AnswerOf(forms::MessageDlgWithCaption(shownCaption, text, msgKind, ButtonsOf(buttons)),
                    buttons);
}

void TFormsUnzipHost::ProcessMessages() {
    if (!forms::Application::Exists()) {
        return;
    }
    // The component asks after every 16000-byte block, thousands of times a
    // second; looking for messages costs a round trip to the window system
    // each time, while a window that gets to them 50 times a second stays
    // as responsive as one that never waits.
    const auto now = std::chrono::steady_clock::now();
    if (lastProcessed_ && now - *lastProcessed_ < kMessageInterval) {
        return;
    }
    lastProcessed_ = now;
    forms::Application::Instance().ProcessMessages();
}

void TFormsUnzipHost::SetWaitCursor(bool wait) {
    if (!wait) {
        waitCursor_.reset();
    } else if (!waitCursor_) {
        waitCursor_.emplace();
    }
}

std::optional<std::string> TFormsUnzipHost::OpenFileDialog(std::string_view title,
                                                           std::string_view filter,
                                                           std::string_view initialDir) {
    return forms::OpenFileDialog(forms::OpenFileRequest{std::string(title), std::string(filter),
                                                        std::string(initialDir), std::string()});
}

std::optional<std::string> TFormsUnzipHost::ChooseDirectory(std::string_view startDir) {
    std::optional<std::string> chosen = forms::ChooseDirectory(startDir);
    if (!chosen || platform::DirExists(*chosen)) {
        return chosen;
    }
    if (!platform::ForceDirs(*chosen)) {
        forms::MessageDlg("Невозможно создать каталог \""_cp + *chosen + "\".",
                          forms::MsgKind::Error, {forms::MsgButton::Ok});
        return std::nullopt;
    }
    return chosen;
}

} // namespace engine
