#pragma once
// What the mkdist tests share: a console that records what the tool prints,
// a way to run it in-process, and file helpers over native (UTF-8) paths.
#include "Console.h"
#include "Mkdist.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mkdist_testing {

namespace fs = std::filesystem;

class RecordingConsole final : public mkdist::Console {
public:
    void Out(std::string_view text) override { out += text; }
    void Err(std::string_view text) override { err += text; }
    bool StderrIsTerminal() const override { return terminal; }

    std::string out;
    std::string err;
    bool terminal = false;
};

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// A UTF-8 literal as a path.
inline fs::path U8(std::u8string_view text) {
    return fs::path(text);
}

// A path as the tool's arguments and messages spell it (UTF-8).
inline std::string Arg(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteWholeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A stand-in for setup.exe: the tool only checks the "MZ" of a Windows
// program and copies the bytes.
inline std::string FakeSetupExe() {
    return std::string("MZ\x90\0\3\0\0\0fake setup program", 26);
}

// A stand-in for the uninstaller dravelko.exe, likewise.
inline std::string FakeUninstaller() {
    return std::string("MZ\x90\0\3\0\0\0fake uninstaller", 24);
}

inline RunResult RunTool(const std::vector<std::string>& args, const std::string& defaultSetup,
                         unsigned threads = 0, const std::string& defaultUninstaller = "unused") {
    RecordingConsole console;
    mkdist::Settings settings;
    settings.defaultSetup = defaultSetup;
    settings.defaultUninstaller = defaultUninstaller;
    settings.threads = threads;
    const int status = mkdist::RunMkdist(args, console, settings);
    return {status, console.out, console.err};
}

// Every entry below a folder, as "relative/path" (UTF-8, "/"; folders end in
// "/"), sorted.
inline std::vector<std::string> EntriesBelow(const fs::path& root) {
    std::vector<std::string> entries;
    if (!fs::exists(root)) {
        return entries;
    }
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        std::string rel = Arg(fs::relative(item.path(), root));
        if (item.is_directory()) {
            rel += '/';
        }
        entries.push_back(rel);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A fixed time zone for one test (a POSIX zone such as "MSK-3"), so that
// local time differs from UTC whatever the machine's zone is.
class FixedTimeZone {
public:
    explicit FixedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// A path or text quoted for the shell.
inline std::string Quote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline std::string QuotePath(const fs::path& path) {
    return Quote(std::string_view(path.native()));
}

// Runs a shell command; its exit status.
inline int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program started with its standard output and error going to files;
// Wait gives its wait status and the resources it used.
class ChildProgram {
public:
    ChildProgram(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t Pid() const { return pid_; }

    // The wait status; -1 when the program could not be started.
    int Wait(rusage* usage = nullptr) {
        if (pid_ <= 0) {
            return -1;
        }
        int status = 0;
        rusage ignored{};
        wait4(pid_, &status, 0, usage ? usage : &ignored);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
};

// Sets a file's modification time to a local date and time.
inline void SetLocalTime(const fs::path& path, int year, int month, int day, int hour, int minute,
                         int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const auto system = std::chrono::system_clock::from_time_t(std::mktime(&local));
    fs::last_write_time(path, std::chrono::file_clock::from_sys(system));
}

inline std::time_t ModificationTime(const fs::path& path) {
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(fs::last_write_time(path))));
}

} // namespace mkdist_testing
