#pragma once
// What went wrong during an installation without stopping it. Each of the
// three lists holds entries of the form "path", (a quotation mark, the path,
// a quotation mark, a comma and a blank); the group failure is one sentence
// or nothing. They are reported together at the end.
#include <string>
#include <string_view>

namespace engine {

struct TInstallFailures {
    std::string UpdateFailures; // files that could not replace their old version
    std::string CreateFailures; // files that could not be created
    std::string LinkFailures;   // shortcuts that could not be created
    std::string GroupFailure;   // the program group could not be created

    bool Any() const {
        return !UpdateFailures.empty() || !CreateFailures.empty() || !LinkFailures.empty() ||
               !GroupFailure.empty();
    }
};

// Appends one entry to a failure list.
inline void AppendFailure(std::string& list, std::string_view path) {
    list.append("\"").append(path).append("\", ");
}

} // namespace engine
