#pragma once
// What stops a build of a distribution: one sentence (UTF-8) that names the
// file or folder at fault. The run reports it and ends with status 1.
#include <stdexcept>
#include <string>

namespace mkdist {

class MkdistError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace mkdist
