// zipextract loads no DLL from its own folder, the archive's folder or the
// current directory: a copy of it runs every command among the marker DLL
// planted under the names of the DLLs our programs load.
#include "e2e/driver/Process.h"
#include "e2e/driver/Text.h"
#include "planted/Planting.h"
#include "platform/ScratchDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;
using testing_support::NativePath;
using testing_support::ScratchDir;

TEST(PlantedDlls, ZipextractLoadsNoneOfThem) {
    const ScratchDir programDir;
    const ScratchDir workDir;
    const std::filesystem::path program = NativePath(programDir.Path()) / L"zipextract.exe";
    const std::filesystem::path work = NativePath(workDir.Path());
    std::filesystem::copy_file(MIRVALE_ZIPEXTRACT_EXE, program);
    std::filesystem::copy_file(MIRVALE_FIXTURES_DIR "/zip/legacy/implode-pkzip.zip",
                               work / L"archive.zip");
    planted::PlantMarkers(program.parent_path());
    planted::PlantMarkers(work);

    const char* const commands[] = {"list archive.zip", "test archive.zip",
                                    "extract archive.zip -d out"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        const e2e::Process run =
            e2e::Process::Start(e2e::Utf8(program.wstring()), e2e::Utf8(work.wstring()), command);
        EXPECT_EQ(run.WaitForExit(60s), 0u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(work / L"out"));
    EXPECT_EQ(planted::LoadedMarkers(program.parent_path()), std::vector<std::wstring>{});
    EXPECT_EQ(planted::LoadedMarkers(work), std::vector<std::wstring>{});
}

} // namespace
