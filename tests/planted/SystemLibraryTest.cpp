// System DLLs are loaded from the system directory alone, with their own
// imports: in both ways of loading, and by the restricted search of the whole
// process; the common controls still follow the activation context.
#include "platform/win32/SystemLibrary.h"

#include "planted/Planting.h"
#include "platform/LibrarySearch.h"
#include "platform/ScratchDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
// clang-format on

namespace {

using platform::SystemLibrary;
using platform::SystemLoad;
using testing_support::NativePath;
using testing_support::ScratchDir;

// Each looping test runs once with each way of loading, so every result holds for both.
constexpr SystemLoad kLoads[] = {SystemLoad::SearchFlags, SystemLoad::FullPath};

const char* NameOf(SystemLoad load) {
    return load == SystemLoad::SearchFlags ? "search flags" : "full path";
}

// Paths from GetModuleFileNameW and GetSystemDirectoryW are compared after towlower on each
// character, because the two may differ only in case.
std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), towlower);
    return text;
}

// Passing nullptr gives the running program's own path. The call's result is not checked, and a
// failed call leaves an empty path, which matches no folder.
std::filesystem::path ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    return Lower(path);
}

// The module's parent folder must equal the system folder exactly, so a copy in a subfolder such
// as winsxs does not count.
bool InSystemFolder(HMODULE module) {
    return Lower(ModulePath(module).parent_path().wstring()) == SystemFolder();
}

bool InSideBySideStore(HMODULE module) {
    return Lower(ModulePath(module).wstring()).find(L"\\winsxs\\") != std::wstring::npos;
}

TEST(SystemLibrary, LoadsFromTheSystemDirectoryEitherWay) {
    for (const SystemLoad load : kLoads) {
        for (const wchar_t* name : {L"shell32.dll", L"ole32.dll", L"kernel32.dll"}) {
            // The trace names the program's own path, which is where a planted DLL would be picked
            // up.
            SCOPED_TRACE(testing::Message() << NameOf(load) << ", " << ModulePath(nullptr));
            const SystemLibrary library(name, load);
            ASSERT_TRUE(library.Loaded()) << std::filesystem::path(name);
            EXPECT_TRUE(InSystemFolder(library.Handle())) << ModulePath(library.Handle());
        }
    }
}

TEST(SystemLibrary, FindGivesTheFunctionWithItsDeclaredType) {
    const SystemLibrary ole32(L"ole32.dll");
    // Find is given the declared type of StringFromGUID2, so the pointer it returns can be called
    // below without a cast.
    const auto stringFromGuid = ole32.Find<decltype(::StringFromGUID2)>("StringFromGUID2");
    ASSERT_NE(stringFromGuid, nullptr);
    // The shell link's class identifier.
    const GUID shellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    wchar_t text[40] = {};
    // The 38 characters of the braced GUID plus the terminating null make 39, the count
    // StringFromGUID2 returns.
    EXPECT_EQ(stringFromGuid(shellLink, text, 40), 39);
    EXPECT_STREQ(text, L"{00021401-0000-0000-C000-000000000046}");
}

TEST(SystemLibrary, AMissingLibraryOrFunctionGivesNothing) {
    for (const SystemLoad load : kLoads) {
        SCOPED_TRACE(NameOf(load));
        // A library that is not loaded still answers Find, with nullptr instead of failing.
        // Likewise, a loaded library answers nullptr for a function it lacks.
        const SystemLibrary missing(L"mirvale-no-such-library.dll", load);
        EXPECT_FALSE(missing.Loaded());
        EXPECT_EQ(missing.Find<decltype(::Sleep)>("Sleep"), nullptr);
        const SystemLibrary kernel32(L"kernel32.dll", load);
        EXPECT_EQ(kernel32.Find<decltype(::Sleep)>("MirvaleNoSuchFunction"), nullptr);
    }
}

// A manifest that asks for the common controls, version 6, as the setup's
// own does, active on this thread for the object's lifetime.
class CommonControlsContext {
public:
    // This writes the manifest into the folder, creates an activation context from it, and
    // activates it on this thread. If activation fails, the context is released and marked
    // invalid, so Active() reports false and the destructor does nothing.
    explicit CommonControlsContext(const std::filesystem::path& folder) {
        const std::filesystem::path manifest = folder / "controls.manifest";
        std::ofstream(manifest) << R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
</assembly>
)";
        const std::wstring path = manifest.wstring();
        ACTCTXW request{};
        request.cbSize = sizeof(request);
        request.lpSource = path.c_str();
        context_ = CreateActCtxW(&request);
        if (context_ != INVALID_HANDLE_VALUE && !ActivateActCtx(context_, &cookie_)) {
            ReleaseActCtx(context_);
            context_ = INVALID_HANDLE_VALUE;
        }
    }
    // The context is deactivated with the cookie from activation before it is released.
    ~CommonControlsContext() {
        if (context_ != INVALID_HANDLE_VALUE) {
            DeactivateActCtx(0, cookie_);
            ReleaseActCtx(context_);
        }
    }
    // A copy would deactivate and release the same context a second time.
    CommonControlsContext(const CommonControlsContext&) = delete;
    CommonControlsContext& operator=(const CommonControlsContext&) = delete;

    bool Active() const { return context_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
    ULONG_PTR cookie_ = 0;
};

TEST(SystemLibrary, TheCommonControlsFollowTheActivationContext) {
    const ScratchDir scratch;
    for (const SystemLoad load : kLoads) {
        SCOPED_TRACE(NameOf(load));
        {
            const SystemLibrary plain(L"comctl32.dll", load);
            ASSERT_TRUE(plain.Loaded());
            EXPECT_TRUE(InSystemFolder(plain.Handle())) << ModulePath(plain.Handle());
        }
        const CommonControlsContext context(NativePath(scratch.Path()));
        ASSERT_TRUE(context.Active());
        const SystemLibrary version6(L"comctl32.dll", load);
        ASSERT_TRUE(version6.Loaded());
        // Under the active context, the same name must resolve to the version 6 copy in the
        // side-by-side store. That copy must also export SetWindowSubclass.
        EXPECT_TRUE(InSideBySideStore(version6.Handle())) << ModulePath(version6.Handle());
        EXPECT_NE(version6.Find<decltype(::SetWindowSubclass)>("SetWindowSubclass"), nullptr);
    }
}

// The marker DLL planted under the names of the common dialogs' imports
// beside this test program and in the current directory, which the fixture
// makes a scratch folder; all of it removed afterwards. Nothing in this
// program loads the common dialogs otherwise, so each load below resolves
// their imports afresh.
class PlantedImports : public testing::Test {
protected:
    static constexpr const wchar_t* kImports[] = {L"compstui.dll", L"winspool.drv"};

    // This saves the current directory and makes the scratch folder current. It then copies the
    // marker DLL under both import names into the program's folder and into the scratch folder.
    // copy_file without an error code throws if a copy fails, which fails the test before it runs.
    void SetUp() override {
        wchar_t previous[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, previous);
        previous_ = previous;
        current_ = NativePath(scratch_.Path());
        ASSERT_TRUE(SetCurrentDirectoryW(current_.c_str()));
        for (const std::filesystem::path& folder : Folders()) {
            for (const wchar_t* name : kImports) {
                std::filesystem::copy_file(planted::MarkerDll(), folder / name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }

    // The earlier current directory is restored first, so the scratch folder is no longer current
    // when scratch_ goes. Only the program's folder is cleaned here, because the other copies lie
    // inside scratch_.
    void TearDown() override {
        SetCurrentDirectoryW(previous_.c_str());
        std::error_code ignored;
        for (const wchar_t* name : kImports) {
            std::filesystem::remove(ProgramFolder() / name, ignored);
            std::filesystem::remove(ProgramFolder() / (std::wstring(name) + L".loaded"), ignored);
        }
    }

    static std::filesystem::path ProgramFolder() { return ModulePath(nullptr).parent_path(); }
    std::vector<std::filesystem::path> Folders() const { return {ProgramFolder(), current_}; }

    // The planted names that were loaded, from either folder.
    std::vector<std::wstring> Loaded() const {
        std::vector<std::wstring> loaded;
        for (const std::filesystem::path& folder : Folders()) {
            for (const wchar_t* name : kImports) {
                if (std::filesystem::exists(folder / (std::wstring(name) + L".loaded"))) {
                    loaded.push_back((folder / name).wstring());
                }
            }
        }
        return loaded;
    }

    // Only the marker files are removed, not the planted DLLs, so a later load is seen afresh.
    void ForgetMarkers() const {
        for (const std::filesystem::path& folder : Folders()) {
            for (const wchar_t* name : kImports) {
                std::filesystem::remove(folder / (std::wstring(name) + L".loaded"));
            }
        }
    }

    ScratchDir scratch_;
    std::wstring previous_;
    std::filesystem::path current_;
};

TEST_F(PlantedImports, SystemLibraryLoadsTheSystemsImportsEitherWay) {
    for (const SystemLoad load : kLoads) {
        SCOPED_TRACE(NameOf(load));
        // If comdlg32.dll were already loaded, its imports would already be resolved and nothing
        // new would load. This check must also hold on the second pass, which is why the library
        // is freed at the end of the block.
        ASSERT_EQ(GetModuleHandleW(L"comdlg32.dll"), nullptr) << "already loaded";
        {
            const SystemLibrary dialogs(L"comdlg32.dll", load);
            ASSERT_TRUE(dialogs.Loaded());
            EXPECT_NE(dialogs.Find<decltype(::GetOpenFileNameW)>("GetOpenFileNameW"), nullptr);
        }
        EXPECT_EQ(Loaded(), std::vector<std::wstring>{});
    }
}

TEST_F(PlantedImports, TheRestrictedSearchLoadsTheSystemsImports) {
    // Unrestricted, the plain search takes the planted imports from the
    // program's folder: the plant works.
    ASSERT_EQ(GetModuleHandleW(L"comdlg32.dll"), nullptr) << "already loaded";
    // This is the plain search without restriction. The program's folder comes before the system
    // folder, so the planted copies should be taken from there.
    if (const HMODULE unsafe = LoadLibraryW(L"comdlg32.dll")) {
        FreeLibrary(unsafe);
    }
    ASSERT_FALSE(Loaded().empty()) << "the planted DLLs were not loaded even without restriction";
    // Clearing the markers means any that appear after the restriction must come from the second
    // load.
    ForgetMarkers();

    platform::RestrictLibrarySearchToSystem();
    // This is the same plain call as above. With the search restricted, it must find comdlg32.dll
    // in the system folder, and its imports must come from there too.
    const HMODULE module = LoadLibraryW(L"comdlg32.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(InSystemFolder(module)) << ModulePath(module);
    FreeLibrary(module);
    EXPECT_EQ(Loaded(), std::vector<std::wstring>{});
}

} // namespace
