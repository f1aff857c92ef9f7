#include "profile/DiagnosticLog.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileStream.h"

#include <chrono>
#include <ctime>

namespace setup {

namespace {

// The local time of day as "HH:MM:SS.mmm".
std::string TimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // Digits by hand: the printf family would add a formatter of every kind
    // of number to each program that keeps a log.
    std::string text;
    const auto digits = [&](int value, int count) {
        for (int divisor = count == 3 ? 100 : 10; divisor > 0; divisor /= 10) {
            text += static_cast<char>('0' + value / divisor % 10);
        }
    };
    digits(local.tm_hour, 2);
    text += ':';
    digits(local.tm_min, 2);
    text += ':';
    digits(local.tm_sec, 2);
    text += '.';
    digits(static_cast<int>(millis), 3);
    return text;
}

} // namespace

TDiagnosticLog::TDiagnosticLog() = default;

TDiagnosticLog::TDiagnosticLog(std::string_view path) {
    try {
        file_ = std::make_unique<platform::FileStream>(path, platform::kOpenCreate);
    } catch (const EGeneralError&) {
        file_.reset();
    }
}

TDiagnosticLog::~TDiagnosticLog() = default;

TDiagnosticLog& TDiagnosticLog::None() {
    static TDiagnosticLog none;
    return none;
}

void TDiagnosticLog::Line(std::string_view text) {
    if (!file_) {
        return;
    }
    std::string line = TimeOfDay() + " ";
    // Continuation lines of a multi-line text are indented under the first.
    for (std::size_t from = 0;;) {
        const auto end = text.find("\r\n", from);
        line += platform::Cp1251ToUtf8(text.substr(from, end - from));
        line += "\r\n";
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 2;
        line += "             ";
    }
    file_->Write(line.data(), static_cast<std::int32_t>(line.size()));
}

} // namespace setup
