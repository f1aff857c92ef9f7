#pragma once
// The diagnostic log an administrator asks for with /LOG=FILE: what the run
// found and did, a line at a time, each with the time of day, in UTF-8. Each
// line reaches the file at once, so that a run that ends abruptly still
// leaves everything up to that point. Without a file, nothing is written.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class FileStream;
}

namespace setup {

class TDiagnosticLog {
public:
    // A log that writes nothing.
    TDiagnosticLog();
    // Creates (or empties) the file; false from IsOpen when it cannot be.
    explicit TDiagnosticLog(std::string_view path);
    ~TDiagnosticLog();
    TDiagnosticLog(const TDiagnosticLog&) = delete;
    TDiagnosticLog& operator=(const TDiagnosticLog&) = delete;

    // The log of a run that asked for none: it writes nothing.
    static TDiagnosticLog& None();

    bool IsOpen() const { return file_ != nullptr; }
    // One line; the text is CP1251 and may hold "\r\n" (written as "\r\n"
    // followed by an indented continuation).
    void Line(std::string_view text);

private:
    std::unique_ptr<platform::FileStream> file_;
};

struct TSetupProfile;

// The paths and the settings in effect, a line each.
void LogProfile(const TSetupProfile& profile, TDiagnosticLog& log);

} // namespace setup
