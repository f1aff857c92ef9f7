#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string LastSystemErrorText() {
    return errno == 0 ? std::string() : std::string(std::strerror(errno));
}

} // namespace platform
