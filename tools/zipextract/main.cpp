// zipextract: list, test and extract zip archives with the installer's own
// extraction component. Arguments become CP1251 texts here: from UTF-16 on
// Windows (wmain), from UTF-8 elsewhere.
#include "Zipextract.h"
#include "platform/CodePage.h"
#ifdef _WIN32
#include "platform/LibrarySearch.h"
#endif

#include <string>
#include <vector>

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    // Before anything loads a DLL: none may come from the archive's folder, the
    // program's folder or the current directory.
    platform::RestrictLibrarySearchToSystem();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view wide(argv[i]);
        args.push_back(platform::Utf16ToCp1251(std::u16string(wide.begin(), wide.end())));
    }
    const auto console = zipextract::MakeSystemConsole();
    return zipextract::RunZipextract(args, *console);
}
#else
int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(platform::Utf8ToCp1251(argv[i]));
    }
    const auto console = zipextract::MakeSystemConsole();
    return zipextract::RunZipextract(args, *console);
}
#endif
