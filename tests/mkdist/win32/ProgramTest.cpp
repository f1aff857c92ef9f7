// mkdist.exe under Windows (Wine): whole builds from a product tree with
// Cyrillic names, in folders with Cyrillic names, read back by zipextract.exe
// (the installer's component): every name and every byte as in the tree, the
// uninstaller of the build tree added as SYSTEM\dravelko.exe by default, kept
// from the tree or left out on request, and a name the installer cannot take
// refused with a message in UTF-8; the staging folder of a run that did not
// finish removed by the next once its lock is free.
#include "engine/ArchivePassword.h"
#include "platform/ScratchDir.h"
#include "support/DirectoryLink.h"
#include "support/RandomBytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using testing_support::RandomBytes;

namespace fs = std::filesystem;

std::string S(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

fs::path P(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A program of this build, as CMake names it ("Z:/..." under Wine).
fs::path BuiltProgram(const char* path) {
    std::string windows = path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return fs::path(windows);
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWholeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Text(std::size_t size) {
    std::string s;
    for (int i = 0; s.size() < size; ++i) {
        s += S(u8"строка ") + std::to_string(i) + " of the sample text\n";
    }
    s.resize(size);
    return s;
}

struct ProgramRun {
    DWORD status = 0xFFFFFFFF;
    std::string out; // UTF-8, "\r" taken out
    std::string err;
};

std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// Runs a program with the arguments (UTF-8), its standard output and error
// going to files in folder.
ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& args,
                      const fs::path& folder) {
    const fs::path outFile = folder / "stdout.txt";
    const fs::path errFile = folder / "stderr.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE out = CreateFileW(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                   CREATE_ALWAYS, 0, nullptr);
    const HANDLE err = CreateFileW(errFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                   CREATE_ALWAYS, 0, nullptr);
    ProgramRun run;
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create the output files";
        return run;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = err;
    // No argument here holds a quote or ends in a backslash.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    for (const std::string& arg : args) {
        commandLine += L" \"" + P(arg).wstring() + L"\"";
    }
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 99);
            ADD_FAILURE() << Utf8(program) << " did not end";
        }
        GetExitCodeProcess(process.hProcess, &run.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << Utf8(program);
    }
    CloseHandle(out);
    CloseHandle(err);
    run.out = WithoutCarriageReturns(ReadWholeFile(outFile));
    run.err = WithoutCarriageReturns(ReadWholeFile(errFile));
    return run;
}

// Every entry below a folder as "relative/path" (UTF-8, "/"; folders end in
// "/"), sorted.
std::vector<std::string> EntriesBelow(const fs::path& root) {
    std::vector<std::string> entries;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        std::string rel = Utf8(fs::relative(item.path(), root));
        std::replace(rel.begin(), rel.end(), '\\', '/');
        entries.push_back(item.is_directory() ? rel + "/" : rel);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

const std::string kFakeSetup = std::string("MZ\x90\0\3\0\0\0fake setup program", 26);

class MkdistExe : public testing::Test {
protected:
    void SetUp() override {
        base_ = testing_support::NativePath(scratch_.Path());
        product_ = base_ / P(S(u8"Продукт"));
        out_ = base_ / P(S(u8"Дистрибутив"));
        files_ = {
            {"Mirvale/readme.txt", "Mirvale 2.2\r\n"},
            {"Mirvale/Mirvale.chm", RandomBytes(3000, 1)},
            {S(u8"Документы/Пример.txt"), Text(200000)},
            {S(u8"Документы/Вложенная/ёлка № 1.txt"), Text(700)},
            {S(u8"Данные/пусто.dat"), ""},
            {S(u8"SYSTEM/Библиотека.dll"), RandomBytes(20000, 2)},
            {"noise.bin", RandomBytes(100000, 3)},
        };
        for (const auto& [name, bytes] : files_) {
            WriteWholeFile(product_ / P(name), bytes);
        }
        fs::create_directories(product_ / P(S(u8"Пустая папка")));
        setup_ = base_ / "setup-stand-in.exe";
        WriteWholeFile(setup_, kFakeSetup);
    }

    ProgramRun Mkdist(std::vector<std::string> options) {
        options.insert(options.end(), {"--setup", Utf8(setup_), Utf8(product_), Utf8(out_)});
        return RunProgram(BuiltProgram(MIRVALE_MKDIST_EXE), options, base_);
    }

    // The archive extracted by zipextract.exe.
    fs::path Extracted() {
        const fs::path to = base_ / P(S(u8"Извлечено"));
        fs::remove_all(to);
        const ProgramRun run = RunProgram(
            BuiltProgram(MIRVALE_ZIPEXTRACT_EXE),
            {"extract", "-p", engine::kArchivePassword, "-d", Utf8(to), Utf8(out_ / "setup.dat")},
            base_);
        EXPECT_EQ(run.status, 0u) << run.out << run.err;
        return to;
    }

    // What the tree's files give back, with the uninstaller's name (UTF-8,
    // "/") when one is packed.
    std::vector<std::string> ExpectedEntries(const std::string& uninstaller) const {
        std::vector<std::string> entries = {"Mirvale/",        "SYSTEM/",
                                            S(u8"Документы/"), S(u8"Документы/Вложенная/"),
                                            S(u8"Данные/"),    S(u8"Пустая папка/")};
        for (const auto& file : files_) {
            entries.push_back(file.first);
        }
        if (!uninstaller.empty()) {
            entries.push_back(uninstaller);
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    testing_support::ScratchDir scratch_;
    fs::path base_;
    fs::path product_;
    fs::path out_;
    fs::path setup_;
    std::vector<std::pair<std::string, std::string>> files_;
};

TEST_F(MkdistExe, ATreeWithCyrillicNamesReadsBackWholeWithTheBuildsUninstaller) {
    const fs::path readme = base_ / "readme-source.txt";
    WriteWholeFile(readme, S(u8"Описание продукта\nВторая строка\n"));
    const ProgramRun run = Mkdist({"--readme", Utf8(readme)});
    ASSERT_EQ(run.status, 0u) << run.err;
    EXPECT_NE(run.out.find("setup.dat: 8 files (2 for the system directory) and 1 empty folder"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("every member verified"), std::string::npos) << run.out;
    // The one warning: the empty folder, named by its path in UTF-8.
    EXPECT_EQ(run.err, "mkdist: warning: " + Utf8(product_ / P(S(u8"Пустая папка"))) +
                           ": an empty folder; the archive holds it, but the installer makes "
                           "folders only for the files it places\n");

    EXPECT_EQ(EntriesBelow(out_),
              (std::vector<std::string>{"readme.txt", "setup.dat", "setup.exe"}));
    EXPECT_EQ(ReadWholeFile(out_ / "setup.exe"), kFakeSetup);
    // CP1251 with CRLF line ends, as the setup program reads it.
    EXPECT_EQ(ReadWholeFile(out_ / "readme.txt"),
              "\xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5 \xEF\xF0\xEE\xE4\xF3\xEA\xF2\xE0\r\n"
              "\xC2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0\r\n");

    const fs::path to = Extracted();
    EXPECT_EQ(EntriesBelow(to), ExpectedEntries("SYSTEM/dravelko.exe"));
    for (const auto& [name, bytes] : files_) {
        EXPECT_TRUE(ReadWholeFile(to / P(name)) == bytes) << name;
    }
    // The build tree's own uninstaller, byte for byte.
    const std::string uninstaller = ReadWholeFile(BuiltProgram(MIRVALE_DRAVELKO_EXE));
    ASSERT_TRUE(uninstaller.starts_with("MZ"));
    EXPECT_TRUE(ReadWholeFile(to / "SYSTEM" / "dravelko.exe") == uninstaller);
    // Stored to two seconds in local time and set back so.
    const auto product = fs::last_write_time(product_ / P(S(u8"Документы/Пример.txt")));
    const auto extracted = fs::last_write_time(to / P(S(u8"Документы/Пример.txt")));
    EXPECT_LE(std::chrono::abs(product - extracted), std::chrono::seconds(2));
}

TEST_F(MkdistExe, TheUninstallerKeptFromTheTreeOrLeftOut) {
    const std::string own = "MZ the product's own uninstaller";
    const struct {
        const char* what;
        bool ownInTree;
        std::vector<std::string> options;
        std::string warning; // a line of standard error; empty: none at all
    } cases[] = {
        {"the tree's own kept",
         true,
         {},
         "mkdist: warning: " + Utf8(product_ / "SYSTEM" / "dravelko.exe") +
             ": the product's own uninstaller, packed in place of "},
        {"left out",
         false,
         {"--no-uninstaller"},
         "mkdist: warning: the product's shortcuts 'MirvaleUninstall' and 'Mirvale Uninstall' "
         "open dravelko.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(product_ / "SYSTEM" / "dravelko.exe");
        if (c.ownInTree) {
            WriteWholeFile(product_ / "SYSTEM" / "dravelko.exe", own);
        }
        const ProgramRun run = Mkdist(c.options);
        ASSERT_EQ(run.status, 0u) << run.err;
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
        const fs::path to = Extracted();
        if (c.ownInTree) {
            files_.emplace_back("SYSTEM/dravelko.exe", own);
            EXPECT_EQ(EntriesBelow(to), ExpectedEntries(""));
            files_.pop_back();
            EXPECT_EQ(ReadWholeFile(to / "SYSTEM" / "dravelko.exe"), own);
        } else {
            EXPECT_EQ(EntriesBelow(to), ExpectedEntries(""));
        }
    }
}

TEST_F(MkdistExe, ANameTheInstallerCannotReadIsRefusedAndOutDirStaysAsItWas) {
    WriteWholeFile(out_ / "setup.dat", "earlier archive");
    const fs::path bad = product_ / P(S(u8"Документы")) / P(S(u8"a—b.txt"));
    WriteWholeFile(bad, "x");
    const ProgramRun run = Mkdist({"--no-uninstaller"});
    EXPECT_EQ(run.status, 1u);
    EXPECT_EQ(run.err, "mkdist: error: " + Utf8(bad) + ": its name holds '" + S(u8"—") +
                           "', which the installer's code page 866 cannot store\n");
    EXPECT_EQ(EntriesBelow(out_), (std::vector<std::string>{"setup.dat"}));
    EXPECT_EQ(ReadWholeFile(out_ / "setup.dat"), "earlier archive");
}

// A run that was ended outright leaves its staging folder; the next removes
// it when no process has its PID (an odd one: Windows numbers processes in
// fours) and its lock file is not held open. One held open stays.
TEST_F(MkdistExe, AnAbandonedStagingFolderIsRemovedOneInUseIsNot) {
    const fs::path abandoned = out_ / ".mkdist-999999";
    const fs::path inUse = out_ / ".mkdist-999997";
    WriteWholeFile(abandoned / "setup.dat", "half an archive");
    WriteWholeFile(abandoned / ".lock", "");
    WriteWholeFile(inUse / "setup.dat", "half an archive");
    const HANDLE lock = CreateFileW((inUse / ".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const ProgramRun run = Mkdist({"--no-uninstaller"});
    CloseHandle(lock);
    ASSERT_EQ(run.status, 0u) << run.err;
    EXPECT_NE(run.err.find("mkdist: removed " + Utf8(abandoned) +
                           ", the staging folder of an earlier run that did not finish\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find(Utf8(inUse)), std::string::npos) << run.err;
    EXPECT_EQ(EntriesBelow(out_),
              (std::vector<std::string>{".mkdist-999997/", ".mkdist-999997/.lock",
                                        ".mkdist-999997/setup.dat", "setup.dat", "setup.exe"}));
}

// Whoever can write in OUT_DIR may put a link into an abandoned staging
// folder, or name a link like one: the link goes or stays, and what it leads
// to is never touched (the standard library alone would take a junction for a
// folder and empty it). ASCII names: Wine's link helper hands them to ln.
TEST_F(MkdistExe, ALinkInOrAsAStagingFolderIsNeverFollowed) {
    out_ = base_ / "dist";
    const fs::path outside = base_ / "outside";
    WriteWholeFile(outside / "kept.txt", "not mkdist's");
    const fs::path abandoned = out_ / ".mkdist-999999";
    WriteWholeFile(abandoned / ".lock", "");
    ASSERT_TRUE(
        testing_support::MakeDirectoryLink((abandoned / "linked").wstring(), outside.wstring()));
    const fs::path namedLikeOne = out_ / ".mkdist-999995";
    ASSERT_TRUE(testing_support::MakeDirectoryLink(namedLikeOne.wstring(), outside.wstring()));
    const ProgramRun run = Mkdist({"--no-uninstaller"});
    ASSERT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(ReadWholeFile(outside / "kept.txt"), "not mkdist's");
    EXPECT_TRUE(fs::exists(namedLikeOne));
    EXPECT_EQ(run.err.find(".mkdist-999995"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(out_ / "setup.dat"));
}

} // namespace
