#pragma once
// What a test does from outside the program's view of the file system: a
// link to a directory, and, under Wine, changes made with the host's own
// tools, which Windows' sharing of a file held open does not stop (as a
// failing disk or a file server would change a file behind the program).
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A symbolic link to a directory, made for a test and removed with the object
// (itself alone). Under Wine it is a Unix one, which Wine shows as a directory
// with the reparse-point bit, as Windows shows a junction (which any user may
// make, without a privilege); Wine has no junctions. Wine cannot remove such a
// link without acting on what it leads to, nor can the standard library's
// removal of a test's folder there: the host removes it.
class DirectoryLink {
public:
    DirectoryLink(std::string link, const std::string& target);
    ~DirectoryLink();
    DirectoryLink(const DirectoryLink&) = delete;
    DirectoryLink& operator=(const DirectoryLink&) = delete;

    // False when it could not be made.
    bool Made() const { return made_; }

private:
    std::string link_;
    bool made_;
};

#ifdef _WIN32
// The host's (Unix) path of a path under Wine, in UTF-8; nothing elsewhere.
std::optional<std::string> HostPath(const std::string& path);
// Under Wine, runs a program of the host (named by its host path) with these
// arguments, in UTF-8, and waits for it; true when it exits with status 0.
// False elsewhere.
bool RunOnHost(const std::vector<std::string>& arguments);
#endif

} // namespace testing_support
