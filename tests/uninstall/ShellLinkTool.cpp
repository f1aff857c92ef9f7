// shell_link_tool: reads a shortcut (.lnk) back through the shell and runs its
// command exactly as the shell would, for scripts/demo. A link path without a
// drive is taken below the current user's Start menu programs folder.
//   shell_link_tool show LINK    its target, arguments and working directory
//   shell_link_tool start LINK   starts its command and returns at once
//   shell_link_tool run LINK     starts its command and waits; its exit status
#include "e2e/driver/Process.h"
#include "e2e/driver/Text.h"
#include "platform/CodePage.h"
#include "platform/ShellLink.h"
#include "platform/SystemPaths.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

void Print(const std::string& cp1251) {
    const std::string line = platform::Cp1251ToUtf8(cp1251) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

int Usage() {
    std::puts("usage: shell_link_tool show|start|run LINK");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return Usage();
    }
    const std::string command = e2e::Utf8(argv[1]);
    const std::wstring_view given = argv[2];
    std::string link = platform::Utf16ToCp1251(std::u16string(given.begin(), given.end()));
    if (link.size() < 2 || link[1] != ':') {
        link = platform::SpecialFolderPath(platform::SpecialFolder::Programs) + "\\" + link;
    }
    const auto data = platform::ReadShellLink(link);
    if (!data) {
        Print("shell_link_tool: cannot read " + link);
        return 1;
    }
    if (command == "show") {
        Print("shortcut:          " + link);
        Print("target:            " + data->target);
        Print("arguments:         " + data->arguments);
        Print("working directory: " + data->workDir);
        return 0;
    }
    if (command != "start" && command != "run") {
        return Usage();
    }
    try {
        e2e::Process process = e2e::Process::Start(platform::Cp1251ToUtf8(data->target),
                                                   platform::Cp1251ToUtf8(data->workDir),
                                                   platform::Cp1251ToUtf8(data->arguments));
        if (command == "start") {
            process.Release();
            return 0;
        }
        const auto status = process.WaitForExit(std::chrono::hours(1));
        return status ? static_cast<int>(*status) : 1;
    } catch (const std::exception& error) {
        Print(std::string("shell_link_tool: ") + error.what());
        return 1;
    }
}
