#pragma once
// The program's dialogs: message dialogs, the directory chooser and the
// file-open dialog. Every one of them goes through the current DialogHook, so
// that a test can answer them and see what was asked.
#include "forms/ModalResult.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

enum class MsgKind { Warning, Error, Information, Confirmation };
enum class MsgButton { Ok, Cancel, Yes, No, Retry, Next };

struct MessageRequest {
    MsgKind kind = MsgKind::Information;
    std::string caption; // CP1251
    std::string text;    // CP1251; "\r\n" breaks the line
    std::vector<MsgButton> buttons;
};

struct DirectoryRequest {
    std::string initialDir; // CP1251; may not exist
};

struct OpenFileRequest {
    std::string title;
    // Pairs of description and pattern separated by '|', for example
    // "Zip archives (*.zip)|*.zip|All files (*.*)|*.*".
    std::string filter;
    std::string initialDir;
    std::string fileName;
};

// The caption of each kind and the text of each button, in CP1251.
std::string KindCaption(MsgKind kind);
std::string ButtonText(MsgButton button);
ModalResult ResultOf(MsgButton button);

// Enter presses the default button: OK, else Yes, else the first one.
// Esc presses the cancelling one: Cancel, else No, else OK; none otherwise.
std::optional<MsgButton> DefaultButtonOf(const std::vector<MsgButton>& buttons);
std::optional<MsgButton> CancelButtonOf(const std::vector<MsgButton>& buttons);

// A message dialog with the caption of its kind.
ModalResult MessageDlg(std::string_view text, MsgKind kind, std::vector<MsgButton> buttons);
// A message dialog with a caption of its own (the zip component's boxes).
ModalResult MessageDlgWithCaption(std::string_view caption, std::string_view text, MsgKind kind,
                                  std::vector<MsgButton> buttons);
// The chosen directory, or nothing when the user cancelled. (With the real
// dialogs, in FileDialogs.cpp: a program that never asks for a folder or a
// file, the uninstaller, links neither dialog.)
std::optional<std::string> ChooseDirectory(std::string_view initialDir);
// The chosen file, or nothing when the user cancelled.
std::optional<std::string> OpenFileDialog(const OpenFileRequest& request);

class DialogHook {
public:
    virtual ~DialogHook() = default;
    virtual ModalResult Message(const MessageRequest& request) = 0;
    virtual std::optional<std::string> ChooseDirectory(const DirectoryRequest& request) = 0;
    virtual std::optional<std::string> OpenFile(const OpenFileRequest& request) = 0;
};

// The real dialogs, shown on the screen.
class ScreenDialogs : public DialogHook {
public:
    ModalResult Message(const MessageRequest& request) override;
    std::optional<std::string> ChooseDirectory(const DirectoryRequest& request) override;
    std::optional<std::string> OpenFile(const OpenFileRequest& request) override;
};

// Replaces the dialogs for its lifetime.
// The hook a ScopedDialogHook put in place, or null: the real dialogs.
DialogHook* InstalledDialogHook();

class ScopedDialogHook {
public:
    explicit ScopedDialogHook(DialogHook& hook);
    ScopedDialogHook(const ScopedDialogHook&) = delete;
    ScopedDialogHook& operator=(const ScopedDialogHook&) = delete;
    ~ScopedDialogHook();

private:
    DialogHook* previous_;
};

} // namespace forms
