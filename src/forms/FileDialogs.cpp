// The dialogs that choose a folder or a file, apart from the message dialogs:
// each program links only the dialogs it asks for.
#include "forms/Dialogs.h"
#include "forms/DirectoryChooser.h"
#include "forms/MessageDialog.h"
#include "forms/OpenFile.h"

namespace forms {

std::optional<std::string> ChooseDirectory(std::string_view initialDir) {
    const DirectoryRequest request{std::string(initialDir)};
    DialogHook* hook = InstalledDialogHook();
    return hook != nullptr ? hook->ChooseDirectory(request) : RunDirectoryChooser(request);
}

std::optional<std::string> OpenFileDialog(const OpenFileRequest& request) {
    DialogHook* hook = InstalledDialogHook();
    return hook != nullptr ? hook->OpenFile(request) : RunOpenFileDialog(request);
}

ModalResult ScreenDialogs::Message(const MessageRequest& request) {
    return ShowMessageDialog(request);
}

std::optional<std::string> ScreenDialogs::ChooseDirectory(const DirectoryRequest& request) {
    return RunDirectoryChooser(request);
}

std::optional<std::string> ScreenDialogs::OpenFile(const OpenFileRequest& request) {
    return RunOpenFileDialog(request);
}

} // namespace forms
