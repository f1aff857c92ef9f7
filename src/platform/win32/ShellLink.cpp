#include "platform/ShellLink.h"

#include "platform/win32/Com.h"
#include "platform/win32/Ole32.h"
#include "platform/win32/Shell32.h"
#include "platform/win32/Wide.h"

#include <memory>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

namespace platform {

namespace {

ComRef<IShellLinkW> NewShellLink() {
    ComRef<IShellLinkW> link;
    if (FAILED(ole32::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IShellLinkW, link.Out()))) {
        link.Reset();
    }
    return link;
}

ComRef<IPersistFile> PersistFileOf(const ComRef<IShellLinkW>& link) {
    ComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) {
        file.Reset();
    }
    return file;
}

struct IdListFreer {
    void operator()(ITEMIDLIST* list) const { ole32::CoTaskMemFree(list); }
};

// The target as the link's item list names it. Wine keeps the plain path of a
// loaded link in the system's ANSI code page, which loses Cyrillic names under
// an English locale; the item list holds them in full.
bool TargetFromIdList(const ComRef<IShellLinkW>& link, wchar_t (&target)[MAX_PATH]) {
    ITEMIDLIST* raw = nullptr;
    if (link->GetIDList(&raw) != S_OK || raw == nullptr) {
        return false;
    }
    const std::unique_ptr<ITEMIDLIST, IdListFreer> list(raw);
    return shell32::SHGetPathFromIDListW(list.get(), target) != FALSE;
}

} // namespace

bool CreateShellLink(const ShellLinkData& data, std::string_view linkPath) {
    const ComApartment apartment;
    const ComRef<IShellLinkW> link = NewShellLink();
    if (!link || FAILED(link->SetPath(Wide(data.target).c_str())) ||
        FAILED(link->SetArguments(Wide(data.arguments).c_str())) ||
        FAILED(link->SetWorkingDirectory(Wide(data.workDir).c_str()))) {
        return false;
    }
    const ComRef<IPersistFile> file = PersistFileOf(link);
    return file && SUCCEEDED(file->Save(Wide(linkPath).c_str(), TRUE));
}

std::optional<ShellLinkData> ReadShellLink(std::string_view linkPath) {
    const ComApartment apartment;
    const ComRef<IShellLinkW> link = NewShellLink();
    if (!link) {
        return std::nullopt;
    }
    const ComRef<IPersistFile> file = PersistFileOf(link);
    if (!file || FAILED(file->Load(Wide(linkPath).c_str(), STGM_READ))) {
        return std::nullopt;
    }
    // INFOTIPSIZE (1024) is the documented bound of a link's argument text;
    // paths are bounded by MAX_PATH.
    wchar_t target[MAX_PATH] = {};
    wchar_t arguments[INFOTIPSIZE] = {};
    wchar_t workDir[MAX_PATH] = {};
    if (!TargetFromIdList(link, target) &&
        FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) {
        return std::nullopt;
    }
    if (FAILED(link->GetArguments(arguments, INFOTIPSIZE)) ||
        FAILED(link->GetWorkingDirectory(workDir, MAX_PATH))) {
        return std::nullopt;
    }
    return ShellLinkData{Narrow(target), Narrow(arguments), Narrow(workDir)};
}

} // namespace platform
