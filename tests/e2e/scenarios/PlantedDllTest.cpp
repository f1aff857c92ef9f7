// No DLL from the distribution's folder or the current directory is loaded
// into the setup: the marker DLL, planted beside the program and in its
// working directory under the names of every DLL the setup loads, stays
// untouched while the setup shows its main window, the viewer, the directory
// chooser and the exit question; the common controls still come in version 6.
//
// The markers are what counts, not the paths Wine reports: Wine looks up the
// program's imports, and the DLLs its own built-in DLLs load later, in the
// program's folder as well, and where it finds one of its built-in DLLs'
// names there it maps the built-in DLL under the planted file's path. No
// planted code runs then, and no marker appears.
#include "e2e/driver/Input.h"
#include "e2e/driver/Text.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"
#include "planted/Planting.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <psapi.h>

namespace e2e {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The full path of the common controls' DLL mapped into a process, lower
// case; empty when there is none.
std::wstring CommonControlsOf(DWORD processId) {
    UniqueHandle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!process || !K32EnumProcessModules(process.get(), modules, sizeof modules, &bytes)) {
        return {};
    }
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < std::size(modules); ++i) {
        wchar_t path[MAX_PATH] = {};
        if (K32GetModuleFileNameExW(process.get(), modules[i], path, MAX_PATH) > 0) {
            std::wstring lower(path);
            for (wchar_t& c : lower) {
                c = towlower(c);
            }
            if (lower.ends_with(L"\\comctl32.dll")) {
                return lower;
            }
        }
    }
    return {};
}

class PlantedDllTest : public SetupTest {};

TEST_F(PlantedDllTest, NoneIsLoadedFromTheDistributionOrTheWorkingDirectory) {
    DistributionContent content = StandardContent();
    const std::string marker = FileBytes(planted::MarkerDll());
    ASSERT_FALSE(marker.empty());
    for (const std::wstring& name : planted::LibraryNames()) {
        content.otherFiles.emplace_back(Utf8(name), marker);
    }
    const TempFolder work;
    planted::PlantMarkers(Wide(work.Path()));
    Start(content, work.Path());
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);

    Click(ControlOf(main, "Button2").handle);
    HWND viewer = WaitForSetupWindow(texts::kReadmeViewerCaption, kTimeout);
    ASSERT_NE(viewer, nullptr) << "no viewer";
    ASSERT_TRUE(ClickButton(viewer, texts::kOk));
    EXPECT_TRUE(WaitForWindowGone(viewer, kTimeout));

    Click(ControlOf(main, "Button1").handle);
    HWND chooser = WaitForNamedWindow("DirectoryChooser");
    ASSERT_NE(chooser, nullptr) << "no directory chooser";
    ASSERT_TRUE(ClickButton(chooser, "Отмена"));
    EXPECT_TRUE(WaitForWindowGone(chooser, kTimeout));

    // The manifest's common controls, version 6, from the side-by-side store.
    const std::wstring controls = CommonControlsOf(Program().Id());
    EXPECT_NE(controls.find(L"\\winsxs\\"), std::wstring::npos) << Utf8(controls);

    RequestClose(main);
    std::optional<Dialog> question = WaitForDialog(texts::kConfirmation);
    ASSERT_TRUE(question) << "no question about leaving";
    ASSERT_TRUE(Answer(*question, texts::kYes));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 2u); // left without installing

    EXPECT_EQ(planted::LoadedMarkers(Wide(Dist().Folder())), std::vector<std::wstring>{});
    EXPECT_EQ(planted::LoadedMarkers(Wide(work.Path())), std::vector<std::wstring>{});
}

} // namespace
} // namespace e2e
