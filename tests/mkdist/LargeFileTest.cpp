// A product with a file of 2.25 GB: more than a signed 32-bit size holds, so
// the installer's component must read sizes and offsets as unsigned. The file
// is zeros, made sparse (no disk space); mkdist runs as a program, packs it in
// a stream, reads the archive back with the component, and its peak memory
// stays far below the file's size.
#include "MkdistTestSupport.h"
#include "platform/ScratchDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace mkdist_testing;

TEST(MkdistLargeFile, AFileOver2GbPacksAndReadsBackInBoundedMemory) {
    constexpr std::uint64_t kLarge = 0x90000000u; // 2.25 GB
    testing_support::ScratchDir scratch;
    const fs::path base = testing_support::NativePath(scratch.Path());
    const fs::path product = base / "product";
    WriteWholeFile(product / "data" / "zeros.bin", "");
    fs::resize_file(product / "data" / "zeros.bin", kLarge);
    WriteWholeFile(product / "zz" / "after.txt", "after the large member");
    WriteWholeFile(base / "setup.exe", FakeSetupExe());
    const fs::path out = base / "dist";

    ChildProgram mkdist({MKDIST_PROGRAM, "--setup", Arg(base / "setup.exe"), "--no-uninstaller",
                         Arg(product), Arg(out)},
                        base / "out.txt", base / "err.txt");
    rusage usage{};
    const int status = mkdist.Wait(&usage);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << ReadWholeFile(base / "err.txt");
    EXPECT_NE(ReadWholeFile(base / "out.txt").find("every member verified"), std::string::npos);
    // Held whole, the file alone would take 2.25 GB, twice over.
    EXPECT_LT(usage.ru_maxrss, 1024 * 1024) << "peak resident memory in KB";

    // Deflated: the zeros take a few MB.
    EXPECT_LT(fs::file_size(out / "setup.dat"), 16u << 20);
    if (Shell("python3 -c 'import zipfile' >/dev/null 2>&1") == 0) {
        // Another reader sees the sizes as written.
        const fs::path script = base / "sizes.py";
        WriteWholeFile(script, "import sys, zipfile\n"
                               "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                               "    print(i.filename, i.file_size)\n");
        const fs::path listing = base / "sizes.txt";
        ASSERT_EQ(Shell("python3 " + QuotePath(script) + " " + QuotePath(out / "setup.dat") + " >" +
                        QuotePath(listing)),
                  0);
        EXPECT_EQ(ReadWholeFile(listing),
                  "data/zeros.bin " + std::to_string(kLarge) + "\nzz/after.txt 22\n");
    }
}

} // namespace
