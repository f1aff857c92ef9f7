// The file system's floor for an extraction: creates the files of a listing
// with their names and sizes through CreateFileW, WriteFile (16000-byte
// blocks, as the component writes) and CloseHandle, and the folders they lie
// in, once each, through CreateDirectoryW; nothing else. scripts/bench times
// it against `zipextract.exe extract` of the archive the listing describes.
//
//     fs_floor.exe LISTING OUTPUT-FOLDER
//
// LISTING holds one "SIZE NAME" per line (UTF-8, "/" between folders; a
// name ending in "/" is a folder), as `unzip -Zl` prints its fields 4 and 10.
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr DWORD kBlock = 16000;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

std::wstring WideFromUtf8(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    for (wchar_t& c : wide) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return wide;
}

// Creates the folder and its missing parents, each once in the run.
void MakeFolders(const std::wstring& folder, std::set<std::wstring>& made) {
    if (folder.empty() || made.contains(folder)) {
        return;
    }
    const auto slash = folder.find_last_of(L'\\');
    if (slash != std::wstring::npos && slash > 2) {
        MakeFolders(folder.substr(0, slash), made);
    }
    CreateDirectoryW(folder.c_str(), nullptr);
    made.insert(folder);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fs_floor LISTING OUTPUT-FOLDER\n");
        return 2;
    }
    std::ifstream listing(argv[1]);
    if (!listing) {
        std::fprintf(stderr, "cannot read the listing\n");
        return 1;
    }
    const std::wstring root = argv[2];
    std::set<std::wstring> made;
    MakeFolders(root, made);
    const std::vector<char> zeros(kBlock, '\0');
    long files = 0;
    long long bytes = 0;
    std::string line;
    while (std::getline(listing, line)) {
        std::istringstream fields(line);
        long long size = 0;
        std::string name;
        if (!(fields >> size >> name)) {
            continue;
        }
        const std::wstring path = root + L"\\" + WideFromUtf8(name);
        if (path.back() == L'\\') {
            MakeFolders(path.substr(0, path.size() - 1), made);
            continue;
        }
        MakeFolders(path.substr(0, path.find_last_of(L'\\')), made);
        const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "cannot create %s\n", name.c_str());
            return 1;
        }
        for (long long left = size; left > 0;) {
            const DWORD n = left < kBlock ? static_cast<DWORD>(left) : kBlock;
            DWORD written = 0;
            if (!WriteFile(file.get(), zeros.data(), n, &written, nullptr) || written != n) {
                std::fprintf(stderr, "cannot write %s\n", name.c_str());
                return 1;
            }
            left -= n;
        }
        ++files;
        bytes += size;
    }
    std::printf("%ld files, %lld bytes\n", files, bytes);
    return 0;
}
