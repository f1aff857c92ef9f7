#pragma once
// The question when a file cannot be changed because a running program holds
// it: the setup asks it for a file it replaces, the uninstaller for a file it
// removes, with the buttons "Повтор" (try again) and "Далее" (leave the file).
#include <string>
#include <string_view>

namespace setup {

enum class TFileChange {
    Update,  // an old file that a new one replaces
    Removal, // a file to be removed
};

// The question for the file at path. program names the running program as the
// text needs it after "кроме" (genitive): "программы установки Mirvale".
std::string FileInUseMessage(TFileChange change, std::string_view path, std::string_view program);

} // namespace setup
