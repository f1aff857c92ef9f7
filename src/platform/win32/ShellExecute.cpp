#include "platform/ShellExecute.h"

#include "platform/win32/Com.h"
#include "platform/win32/Shell32.h"
#include "platform/win32/Wide.h"

#include <shellapi.h>
#include <windows.h>

namespace platform {

bool ShellExecuteFile(std::string_view file, std::string_view parameters,
                      std::string_view directory) {
    // The shell may hand the request to extensions that need the object
    // library on this thread.
    const ComApartment apartment;
    const std::wstring wideParameters = Wide(parameters);
    const std::wstring wideDirectory = Wide(directory);
    // No verb: the file type's default action. The result is an instance
    // handle only in name; values above 32 mean success.
    const auto result = reinterpret_cast<INT_PTR>(
        shell32::ShellExecuteW(nullptr, nullptr, Wide(file).c_str(),
                               wideParameters.empty() ? nullptr : wideParameters.c_str(),
                               wideDirectory.empty() ? nullptr : wideDirectory.c_str(), SW_SHOW));
    return result > 32;
}

} // namespace platform
