#include "setup/TextReflow.h"

#include "platform/Errors.h"
#include "platform/FileStream.h"
#include "platform/TextCase.h"
#include "profile/TextTrim.h"

namespace setup {

namespace {

bool StartsBlock(std::string_view line) {
    if (line.empty()) {
        return true;
    }
    const std::string_view trimmed = TrimText(line);
    return trimmed.starts_with('-') || trimmed.starts_with('*') ||
           platform::UpperCaseCp1251(trimmed.substr(0, 9)) == "COPYRIGHT";
}

} // namespace

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        if (feed != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
    return lines;
}

std::vector<std::string> JoinParagraphs(const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    std::string pending;
    for (const std::string& line : lines) {
        if (StartsBlock(line)) {
            if (!pending.empty()) {
                result.push_back(std::move(pending));
            }
            if (line.empty()) {
                result.emplace_back();
            }
            pending = line;
        } else if (pending.empty()) {
            pending = line;
        } else {
            pending.append(" ").append(TrimText(line));
        }
    }
    if (!pending.empty()) {
        result.push_back(std::move(pending));
    }
    return result;
}

std::vector<std::string> ReadParagraphs(std::string_view fileName) {
    platform::FileStream file(fileName, platform::kOpenRead | platform::kShareDenyNone);
    const std::int64_t size = file.Size();
    if (size < 0 || size > 0x7FFFFFFF) {
        throw EStreamError("Cannot read file " + std::string(fileName));
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (file.Read(text.data(), static_cast<std::int32_t>(size)) != size) {
        throw EStreamError("Cannot read file " + std::string(fileName));
    }
    return JoinParagraphs(SplitTextLines(text));
}

} // namespace setup
