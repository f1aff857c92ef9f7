#pragma once
// The system's own words for why an operation failed, to name the cause in a
// message to the user.
#include <string>

namespace platform {

// The description of the error that the last failed system call of this
// thread left (Windows' text for GetLastError, elsewhere strerror of errno),
// without a trailing full stop or line break; empty when there is none.
std::string LastSystemErrorText();

} // namespace platform
